#pragma once
// The run's side of a compiler's typed questions: the decision model answers
// when the run has one, else the language model picks one option; every
// answer is recorded with its confidence and the gate's verdict, and only an
// answer the gate does not escalate is handed back. A question never stops
// the run for want of an answer.

#include "OstrinSpec/Decisions/TypedAsking.hpp"

namespace ostrin::engine {

class RunDriver;

// Asked on the run's own thread, while its compiler compiles.
class RunAsking final : public TypedAsking {
 public:
  explicit RunAsking(RunDriver& driver) : driver_(driver) {}

  std::optional<Answer> ask(const Question& question, std::string_view context, RiskTier tier) override;

 private:
  RunDriver& driver_;
};

// The answer, or none: without a model, when nothing answered, or when the
// gate escalates. Throws the run's stops, and Stop failed for a language
// model error.
std::optional<Answer> askTyped(RunDriver& driver, const Question& question, std::string_view context, RiskTier tier);

}  // namespace ostrin::engine
