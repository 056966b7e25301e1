#include "OstrinSpec/Compiling/StepOutcome.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::StepOutcome>::operator()(const ostrin::StepOutcome& value) const noexcept {
  return ostrin::hashFields(value.step, value.state, value.result, value.note);
}
