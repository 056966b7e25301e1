#pragma once
// Where one step of a run stands, and the look of a finished run's card: the
// two small enumerations the run display and its words share.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class StepState { pending, running, done, failed, skipped };

template <>
struct RawValues<StepState> {
  static constexpr std::array<std::string_view, 5> texts{"pending", "running", "done", "failed", "skipped"};
};

struct DoneView {
  enum class Outcome { done, partial, failed, question };
};

template <>
struct RawValues<DoneView::Outcome> {
  static constexpr std::array<std::string_view, 4> texts{"done", "partial", "failed", "question"};
};

}  // namespace ostrin
