#include "OstrinSpec/Model/ModelInfo.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

#include <utility>

namespace ostrin {

ModelInfo::ModelInfo(std::string name, std::int64_t contextSize, bool isAvailable,
                     std::optional<std::string> unavailableReason, std::optional<AgentAvailability> availability)
    : name(std::move(name)),
      contextSize(contextSize),
      isAvailable(isAvailable),
      unavailableReason(std::move(unavailableReason)),
      availability(availability.value_or(isAvailable ? AgentAvailability::ready : AgentAvailability::unavailable)) {
  if (!this->unavailableReason && !isAvailable) this->unavailableReason = message(this->availability);
}

ModelInfo::ModelInfo(AgentAvailability availability)
    : name("none"),
      contextSize(0),
      isAvailable(false),
      unavailableReason(message(availability)),
      availability(availability) {}

}  // namespace ostrin

std::size_t std::hash<ostrin::ModelInfo>::operator()(const ostrin::ModelInfo& value) const noexcept {
  return ostrin::hashFields(value.name, value.contextSize, value.isAvailable, value.unavailableReason,
                            value.availability);
}
