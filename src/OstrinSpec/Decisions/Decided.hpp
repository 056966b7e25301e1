#pragma once
// One typed question answered, with who answered it and how long it took:
// what the decision model returns per question, and what the engine turns
// into a decision record once the confidence gate has judged it.

#include "OstrinSpec/Decisions/Answer.hpp"
#include "OstrinSpec/Runs/DecisionRecord.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ostrin {

struct Decided {
  Answer answer;
  // rule when code answered, model when the decision model did.
  DecisionRecord::Source source = DecisionRecord::Source::model;
  std::int64_t milliseconds = 0;

  bool operator==(const Decided&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::Decided> {
  std::size_t operator()(const ostrin::Decided& value) const noexcept;
};
