#pragma once
// One step of a plan a domain compiled by code: the tool call, how the person
// reads it, and how its approval behaves (whether it asks, what a "no" does,
// whether it waits when nobody is at the computer).

#include "OstrinSpec/Tools/RiskTier.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct CompiledStep {
  // Changeable after building.
  ToolCall call;
  // The step as the person reads it ("Write Weekly report.pdf on your Desktop").
  std::string sentence;
  // The compiler's tier for the step; the step is treated at the higher of
  // this and its tool's own tier. Steps that send something are outward.
  std::optional<RiskTier> tier;
  // A read or reversible step asks the person before it runs. Steps of a
  // higher tier always ask. Changeable after building.
  bool asks = false;
  // Why the step asks, shown in the approval.
  std::optional<std::string> reason;
  // The full content the approval shows, such as a message to be sent.
  std::optional<std::string> payload;
  // The label of the approval's confirm button ("Send", "Add").
  std::optional<std::string> confirm;
  // A "no" skips only this step and the run goes on; otherwise a "no" stops
  // the compiled run.
  bool noSkips = false;
  // With noSkips, the step is left undone and waits for the person when
  // nobody is at the computer to say yes. Changeable after building.
  bool waitsWhenAlone = false;

  bool operator==(const CompiledStep&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::CompiledStep> {
  std::size_t operator()(const ostrin::CompiledStep& value) const noexcept;
};
