#pragma once
// What a model client says about its model: its name, how much it takes in at
// once, and whether and why it cannot be used.

#include "OstrinSpec/Runs/AgentAvailability.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct ModelInfo {
  // A model as its client reports it. Without an availability it is ready when
  // available and unavailable otherwise; without a reason, a model that is not
  // available gives its availability's message. A given reason stays as given.
  ModelInfo(std::string name, std::int64_t contextSize, bool isAvailable,
            std::optional<std::string> unavailableReason = std::nullopt,
            std::optional<AgentAvailability> availability = std::nullopt);
  // No model at all, for this reason: named "none", taking in nothing.
  explicit ModelInfo(AgentAvailability availability);

  std::string name;
  // Tokens the model takes in at once.
  std::int64_t contextSize;
  bool isAvailable;
  // Why it cannot be used, as a sentence for the person.
  std::optional<std::string> unavailableReason;
  AgentAvailability availability;

  bool operator==(const ModelInfo&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ModelInfo> {
  std::size_t operator()(const ostrin::ModelInfo& value) const noexcept;
};
