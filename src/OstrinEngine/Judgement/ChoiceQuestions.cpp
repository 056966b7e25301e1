#include "OstrinEngine/Judgement/ChoiceQuestions.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinSpec/Decisions/DecisionModel.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

void recordDecision(RunDriver& driver, const std::string& id, const std::string& choice, double confidence,
                    DecisionRecord::Source source, RunDriver::Clock::time_point start,
                    std::map<std::string, std::string>& result) {
  const Verdict verdict = driver.parts.gate.verdict(RiskTier::read, confidence);
  driver.emit(Lane::planner, {EngineEvent::Kind::Decided{
                                 DecisionRecord{id, choice, confidence, source, verdict, driver.millisecondsSince(start)}}});
  if (verdict != Verdict::escalate) result[id] = choice;
}

// The chance of the one answer the language model gives, spread over its options.
double languageModelConfidence(std::size_t options) {
  if (options <= 1) return 1;
  const double share = 1.0 / static_cast<double>(options);
  return std::clamp((0.66 - share) / (1 - share), 0.0, 1.0);
}

std::map<std::string, std::string> askDecisionModel(RunDriver& driver, const std::vector<ChoiceQuestion>& questions,
                                                    const std::string& context, RunDriver::Clock::time_point start) {
  const auto model = driver.parts.decisions;
  std::vector<Question> asked;
  for (const auto& question : questions) asked.push_back(Question{question});
  auto answers = driver.awaitWithinTime<std::map<std::string, Decided>>(
      [model, asked, context](std::stop_token stop) { return model->decide(context, asked, stop); });
  std::map<std::string, std::string> result;
  if (answers.index() == 1) {
    try {
      std::rethrow_exception(driver.rethrowModelError(std::get<1>(answers)));
    } catch (const Stop&) {
      throw;
    } catch (...) {
      // The decision model failed: the caller keeps its own reading.
    }
    driver.checkpoint();
    return result;
  }
  const auto& decided = std::get<0>(answers);
  for (const auto& question : questions) {
    const auto entry = decided.find(question.id);
    if (entry == decided.end()) continue;
    const auto* choice = entry->second.answer.as<ChoiceAnswer>();
    if (!choice) continue;
    if (entry->second.source == DecisionRecord::Source::model) ++driver.modelCalls;
    recordDecision(driver, question.id, choice->choice, choice->confidence, entry->second.source, start, result);
  }
  driver.checkpoint();
  return result;
}

// The first half of the context, cut where a character begins.
std::string shorterContext(const std::string& context) {
  std::size_t cut = context.size() / 2;
  while (cut > 0 && (static_cast<unsigned char>(context[cut]) & 0xC0) == 0x80) --cut;
  return context.substr(0, cut);
}

}  // namespace

ModelRequest decisionPrompt(const ChoiceQuestion& question, const std::string& context) {
  std::string instructions = question.instructions + "\n\nOptions:\n";
  std::vector<std::string> names;
  for (std::size_t i = 0; i < question.options.size(); ++i) {
    instructions += (i == 0 ? "" : "\n") + std::string("- ") + question.options[i].name + ": " +
                    question.options[i].criterion;
    names.push_back(question.options[i].name);
  }
  instructions += "\n\nAnswer with the one option that fits best.";
  ModelRequest request;
  request.purpose = "decide " + question.id;
  request.instructions = instructions;
  request.prompt = context;
  request.schema = Schema::object("Decision", {Schema::Field{question.id, "The one option that fits best",
                                                             Schema::choice(names), false}});
  request.options.greedy = true;
  request.options.maximumResponseTokens = 60;
  return request;
}

JSONValue askOneChoice(RunDriver& driver, const ChoiceQuestion& question, const std::string& context) {
  try {
    try {
      return driver.callModel(decisionPrompt(question, context), Lane::planner);
    } catch (const ModelError& error) {
      if (!error.is<ModelError::ContextExceeded>()) throw;
    }
    driver.emit(Lane::planner, {EngineEvent::Kind::RepairApplied{"The prompt did not fit the model. Sending less context."}});
    return driver.callModel(decisionPrompt(question, shorterContext(context)), Lane::planner);
  } catch (const ModelError& error) {
    throw Stop::failed(modelErrorText(error));
  }
}

std::map<std::string, std::string> askChoiceQuestions(RunDriver& driver, const std::vector<ChoiceQuestion>& questions,
                                                      const std::string& context) {
  if (driver.modelAbsence) return {};
  const auto start = driver.now();
  if (driver.parts.decisions) return askDecisionModel(driver, questions, context, start);
  std::map<std::string, std::string> result;
  for (const auto& question : questions) {
    const JSONValue response = askOneChoice(driver, question, context);
    const JSONValue* value = response.member(question.id);
    const std::string* text = value ? value->stringValue() : nullptr;
    if (!text || std::none_of(question.options.begin(), question.options.end(),
                              [&](const ChoiceQuestion::Option& option) { return option.name == *text; }))
      continue;
    recordDecision(driver, question.id, *text, languageModelConfidence(question.options.size()),
                   DecisionRecord::Source::model, start, result);
  }
  driver.checkpoint();
  return result;
}

}  // namespace ostrin::engine
