#pragma once
// How a request compiler puts a typed question to the run while compiling.
// The run supplies it: it asks the decision model (or the language model when
// there is none), records the decision with the confidence gate's verdict,
// and hands the answer back only when the gate lets it act or confirm, so
// compilers never hold a model themselves and always have a rule to fall
// back on.

#include "OstrinSpec/Decisions/Answer.hpp"
#include "OstrinSpec/Decisions/Question.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"

#include <optional>
#include <string_view>

namespace ostrin {

class TypedAsking {
 public:
  virtual ~TypedAsking();

  // The question about the context (what it is asked of, such as the
  // request), judged at the tier of what the answer decides. None when
  // nothing could answer it or the answer is not sure enough. Throws the
  // run's stops.
  virtual std::optional<Answer> ask(const Question& question, std::string_view context, RiskTier tier) = 0;
};

}  // namespace ostrin
