#include "OstrinEngine/TaskRun/StepRecord.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::engine::StepRecord>::operator()(const ostrin::engine::StepRecord& value) const noexcept {
  return ostrin::hashFields(value.call, value.state, value.note, value.detail, value.output, value.verified,
                            value.isLook);
}
