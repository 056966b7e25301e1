#include "OstrinEngine/Kernel/EngineLimits.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::engine::EngineLimits>::operator()(
    const ostrin::engine::EngineLimits& value) const noexcept {
  return ostrin::hashFields(value.planLength, value.replans, value.steps, value.modelCalls, value.wallTime.count(),
                            value.itemsPerStep, value.addressesPerStep);
}
