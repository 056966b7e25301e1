#pragma once
// What became of one compiled step once the run got to it: done with the
// tool's result, skipped, or failed, with a note on why. The engine hands the
// outcomes back to the compiler, which words the final reply from them.

#include "OstrinSpec/Compiling/CompiledStep.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct StepOutcome {
  enum class State { done, skipped, failed };

  CompiledStep step;
  State state = State::done;
  // The tool's result when it ran.
  std::optional<ToolResult> result;
  // Why the step was skipped or failed.
  std::optional<std::string> note;

  bool operator==(const StepOutcome&) const = default;
};

template <>
struct RawValues<StepOutcome::State> {
  static constexpr std::array<std::string_view, 3> texts{"done", "skipped", "failed"};
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::StepOutcome> {
  std::size_t operator()(const ostrin::StepOutcome& value) const noexcept;
};
