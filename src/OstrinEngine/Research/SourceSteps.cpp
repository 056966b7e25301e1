#include "OstrinEngine/Research/SourceSteps.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>
#include <cctype>
#include <set>

namespace ostrin::engine {
namespace {

void keepNoteOnce(std::vector<std::string>& notes, const std::string& sentence) {
  if (std::find(notes.begin(), notes.end(), sentence) == notes.end()) notes.push_back(sentence);
}

void meetPage(RunDriver& driver, const std::string& title, const std::string& address) {
  const bool known = std::any_of(driver.webPages.begin(), driver.webPages.end(), [&](const WebPage& seen) {
    return seen.title == title && seen.address == address;
  });
  if (!known) driver.webPages.push_back({title, address});
}

// The secure address of a text's own page, as the pages a search lists are
// taken; none for any other.
std::optional<std::string> secureAddress(std::string_view address) {
  const std::string trimmed(trimmingSpacesAndLineBreaks(address));
  if (!lowercased(trimmed).starts_with("https://")) return std::nullopt;
  if (std::any_of(trimmed.begin(), trimmed.end(), [](unsigned char c) { return std::isspace(c) != 0; })) {
    return std::nullopt;
  }
  return trimmed;
}

void recordSourceStep(RunDriver& driver, const std::string& callText, StepRecord::State state, const std::string& note,
                      std::optional<std::string> detail, const ToolSpec& spec) {
  driver.records.push_back({callText, state, note, std::move(detail), spec.output, std::nullopt,
                            state == StepRecord::State::done && spec.tier == RiskTier::read});
}

}  // namespace

SourceStep runSourceStep(RunDriver& driver, const std::shared_ptr<Tool>& tool, const JSONValue::Object& arguments,
                         std::int64_t index) {
  const ToolSpec spec = tool->spec();
  const ToolCall call{spec.name, arguments};
  const std::string callText = argumentsText(spec.name, arguments, spec);

  std::set<std::string> allowed;
  for (const WebPage& page : driver.webPages) allowed.insert(page.address);
  if (const auto refusal = checkEgressArguments(arguments, spec, driver.typed, allowed)) {
    driver.emit(Lane::door, {EngineEvent::Kind::DoorRefused{std::string(personalDataEgressRule), *refusal}});
    driver.records.push_back(
        {callText, StepRecord::State::refused, *refusal, std::nullopt, spec.output, std::nullopt, false});
    throw Stop::declined(std::string(personalDataEgressText));
  }

  const ToolContext context = toolContext(driver);
  auto preview = previewToolStep(driver, call, tool, context, callText);
  if (const auto* refused = std::get_if<PreviewRefusal>(&preview)) {
    const bool notSetUp = refused->kind == ToolFailure::Kind::unavailable;
    driver.emit(Lane::binder,
                {EngineEvent::Kind::StepSkipped{index, notSetUp ? "Not set up" : "Could not be asked"}});
    if (notSetUp) return {SourceStep::Unavailable{refused->text}};
    return {SourceStep::Failed{refused->text}};
  }

  askWebConsent(driver, spec, call, index);

  driver.emit(Lane::door, {EngineEvent::Kind::StepStarted{index, spec.name, stepSentence(arguments, spec, {}),
                                                          spec.tier}});
  const auto started = driver.now();
  ToolResult result;
  try {
    result = callTool(driver, tool, call, context);
  } catch (const ToolFailure& failure) {
    ++driver.executed;
    driver.collectEgress();
    driver.emit(Lane::door,
                {EngineEvent::Kind::StepFinished{index, false, failure.message, {}, driver.millisecondsSince(started)}});
    recordSourceStep(driver, callText, StepRecord::State::failed, failure.message, std::nullopt, spec);
    if (failure.kind == ToolFailure::Kind::permission) throw Stop::failed(failure.message);
    return {SourceStep::Failed{failure.message}};
  }
  ++driver.executed;
  ++driver.successes;
  if (!result.records.empty()) driver.earlier.push_back({index, spec.name, spec.output, result.records});

  for (const WebResult& page : webResultsForModel(result)) meetPage(driver, page.title, page.address);
  // A text's own page may be read later too: an encyclopedia opening names
  // its article, which no list of search results need hold.
  for (const WebText& text : Research::webTexts(result)) {
    if (const auto address = secureAddress(text.address)) meetPage(driver, text.title, *address);
  }
  if (result.data) {
    if (const JSONValue* attribution = result.data->member("attribution"); attribution && attribution->stringValue()) {
      keepNoteOnce(driver.attributions, *attribution->stringValue());
    }
  }
  driver.collectEgress();
  driver.emit(Lane::door, {EngineEvent::Kind::StepFinished{index, true, result.digest, result.changes,
                                                           driver.millisecondsSince(started)}});
  if (result.rich && !driver.holdsRich) driver.emit(Lane::door, {EngineEvent::Kind::RichResult{index, *result.rich}});
  recordSourceStep(driver, callText, StepRecord::State::done, result.digest, result.detail, spec);
  return {SourceStep::Done{std::move(result)}};
}

namespace Research {

std::vector<WebText> webTexts(const ToolResult& result) {
  std::vector<WebText> texts;
  for (const Records& records : result.records) {
    if (records.kind != webTextLabel) continue;
    for (const JSONValue& item : records.items) {
      if (auto text = WebText::fromJSON(item)) texts.push_back(std::move(*text));
    }
  }
  return texts;
}

std::vector<Candidate> candidates(const ToolResult& result) {
  std::vector<Candidate> made;
  for (WebText& text : webTexts(result)) {
    const bool opens = text.part == WebText::Part::opening;
    made.push_back({std::move(text), opens});
  }
  return made;
}

std::vector<Candidate> tally(const SourceStep& step, std::int64_t& searches, std::vector<std::string>& notes) {
  if (const auto* done = std::get_if<SourceStep::Done>(&step.outcome)) {
    ++searches;
    return candidates(done->result);
  }
  if (const auto* unavailable = std::get_if<SourceStep::Unavailable>(&step.outcome)) {
    keepNoteOnce(notes, unavailable->sentence);
    return {};
  }
  ++searches;
  keepNoteOnce(notes, std::get<SourceStep::Failed>(step.outcome).sentence);
  return {};
}

PlanStep planStep(const Tool& tool, std::string sentence, std::int64_t index) {
  const ToolSpec spec = tool.spec();
  return PlanStep{index, spec.name, spec.domain, std::move(sentence), spec.tier};
}

void appendStep(const Tool& tool, std::string sentence, std::vector<PlanStep>& steps) {
  steps.push_back(planStep(tool, std::move(sentence), static_cast<std::int64_t>(steps.size())));
}

}  // namespace Research

}  // namespace ostrin::engine
