#pragma once
// One step a run tried, as the run remembers it: the call as written, how it
// ended, what it found, and where its output came from. The run's last
// finding and its report are read from these.

#include "OstrinSpec/Coding/Provenance.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace ostrin::engine {

struct StepRecord {
  enum class State { done, failed, refused, skipped };

  // The call as written ("find_files(query=\"tax\")").
  std::string call;
  State state = State::done;
  std::string note;
  std::optional<std::string> detail;
  Provenance output = Provenance::userTyped;
  // None when nothing checked the step.
  std::optional<bool> verified;
  // The step only looked.
  bool isLook = false;

  bool operator==(const StepRecord&) const = default;
};

}  // namespace ostrin::engine

template <>
struct std::hash<ostrin::engine::StepRecord> {
  std::size_t operator()(const ostrin::engine::StepRecord& value) const noexcept;
};
