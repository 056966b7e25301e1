#include "OstrinEngine/CompiledRun/RunAsking.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/ChoiceQuestions.hpp"
#include "OstrinSpec/Decisions/DecisionModel.hpp"

#include <cstdio>

namespace ostrin::engine {
namespace {

std::optional<Decided> decidedByModel(RunDriver& driver, const Question& question, const std::string& context) {
  const auto model = driver.parts.decisions;
  const std::vector<Question> asked{question};
  auto answers = driver.awaitWithinTime<std::map<std::string, Decided>>(
      [model, asked, context](std::stop_token stop) { return model->decide(context, asked, stop); });
  if (answers.index() == 1) {
    try {
      std::rethrow_exception(driver.rethrowModelError(std::get<1>(answers)));
    } catch (const Stop&) {
      throw;
    } catch (...) {
      // The decision model failed: the compiler keeps its own rule.
    }
    return std::nullopt;
  }
  const auto& decided = std::get<0>(answers);
  const auto found = decided.find(question.id());
  if (found == decided.end()) return std::nullopt;
  if (found->second.source == DecisionRecord::Source::model) ++driver.modelCalls;
  return found->second;
}

// The one option the language model picks, weighed as a vote of 0.66 for it.
std::optional<Decided> decidedByLanguageModel(RunDriver& driver, const Question& question, const std::string& context) {
  ChoiceQuestion choice;
  if (const auto* asked = question.as<ChoiceQuestion>()) {
    choice = *asked;
  } else if (const auto* noul = question.as<NoulQuestion>()) {
    choice = ChoiceQuestion{noul->id, noul->instructions,
                            {{"yes", noul->yes.value_or("Yes.")}, {"no", noul->no.value_or("No.")}}};
  } else {
    return std::nullopt;
  }
  const JSONValue response = askOneChoice(driver, choice, context);
  const JSONValue* value = response.member(choice.id);
  const std::string* picked = value ? value->stringValue() : nullptr;
  if (!picked) return std::nullopt;
  std::vector<double> probabilities;
  bool named = false;
  const double others = choice.options.size() < 3 ? 1.0 : static_cast<double>(choice.options.size() - 1);
  for (const auto& option : choice.options) {
    named = named || option.name == *picked;
    probabilities.push_back(option.name == *picked ? 0.66 : 0.34 / others);
  }
  if (!named) return std::nullopt;
  std::optional<Decided> decided(std::in_place);
  if (question.is<NoulQuestion>()) {
    decided->answer.value = NoulAnswer(*picked == "yes" ? 0.66 : 0.34);
  } else {
    decided->answer.value = choice.answer(probabilities);
  }
  return decided;
}

}  // namespace

std::optional<Answer> RunAsking::ask(const Question& question, std::string_view context, RiskTier tier) {
  return askTyped(driver_, question, context, tier);
}

std::optional<Answer> askTyped(RunDriver& driver, const Question& question, std::string_view context, RiskTier tier) {
  if (driver.modelAbsence) return std::nullopt;
  const auto start = driver.now();
  const std::string text(context);
  const bool byDecisionModel = driver.parts.decisions != nullptr;
  if (!byDecisionModel && question.is<ScoreQuestion>()) return std::nullopt;
  const std::optional<Decided> decided =
      byDecisionModel ? decidedByModel(driver, question, text) : decidedByLanguageModel(driver, question, text);
  if (!byDecisionModel && !decided) return std::nullopt;
  driver.checkpoint();
  if (!decided) return std::nullopt;

  const Answer& answer = decided->answer;
  const double confidence = answer.confidence();
  const Verdict verdict = driver.parts.gate.verdict(tier, confidence);
  driver.emit(Lane::planner, {EngineEvent::Kind::Decided{{question.id(), answer.text(), confidence, decided->source,
                                                          verdict, driver.millisecondsSince(start)}}});
  if (verdict == Verdict::escalate) return std::nullopt;
  return answer;
}

}  // namespace ostrin::engine
