// Recognising a chained request and reading it link by link. Every test
// that can decline the request comes before anything is announced, so a
// request that is no chain goes on to routing untouched; once taken, each
// clause is read by its own executor with the words bound to what the
// earlier links make or take, and the run's request words are put back on
// every way out.

#include "OstrinEngine/Chains/Chain.hpp"

#include "OstrinEngine/Chains/ReminderLists.hpp"
#include "OstrinEngine/CompiledRun/Compiling.hpp"
#include "OstrinEngine/Driver/Clarifying.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Judgement/FileRequest.hpp"
#include "OstrinEngine/Reader/Spelling.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

namespace ostrin::engine {
namespace {

using Kind = ChainWords::Kind;

std::string chainIntent(Kind kind) {
  switch (kind) {
    case Kind::mail:
    case Kind::notes:
      return "communicate";
    case Kind::reminders:
    case Kind::calendar:
      return "schedule_or_remind";
    case Kind::settings:
      return "change_setting";
    case Kind::storage:
      return "manage_storage";
    case Kind::load:
      return "balance_load";
    case Kind::files:
    case Kind::zip:
      return "organize_files";
  }
  return "organize_files";
}

// Puts the request words and the chain's hand-over fields back, whatever way
// the chain ends.
class ChainWordsPutBack {
 public:
  explicit ChainWordsPutBack(RunDriver& driver) : driver_(driver), typed_(driver.typed) {}
  ~ChainWordsPutBack() {
    driver_.typed = typed_;
    driver_.carried.reset();
    driver_.planningFiles = false;
  }
  ChainWordsPutBack(const ChainWordsPutBack&) = delete;
  ChainWordsPutBack& operator=(const ChainWordsPutBack&) = delete;

 private:
  RunDriver& driver_;
  std::string typed_;
};

// No contacts store is part of this copy: no word is taken for a person the
// mail clause could be addressed to.
bool isKnownContact(std::string_view) { return false; }

// The link read from one clause, or the outcome that ends the chain.
std::variant<Link, Outcome> readLink(RunDriver& driver, const ChainWords::Clause& clause, const std::string& bound) {
  if (clause.kind == Kind::files) {
    driver.plannedFiles.reset();
    driver.planningFiles = true;
    const Route route{planFromReading(driver).value_or("organize_files"), false, false, {}, std::nullopt};
    auto outcome = runFilePlan(driver, route);
    if (!outcome) {
      driver.say("Ostrin could not tell which files \u201C" + RequestWords::firstLine(driver.typed) +
                 "\u201D means, so nothing was changed.");
      outcome = Outcome::unable;
    }
    driver.planningFiles = false;
    if (!driver.plannedFiles) return *outcome;
    const auto plan = driver.plannedFiles;
    std::vector<std::string> inputs;
    for (const auto& [task, found] : plan->found) {
      for (const auto& file : found) inputs.push_back(file.path);
    }
    return Link{clause, Link::Files{plan}, madePaths(*plan), std::move(inputs), madeContainer(*plan)};
  }
  if (clause.kind == Kind::zip) {
    const auto reading = chores::Zipping::read(bound);
    if (!reading) {
      driver.say("Ostrin could not tell what to zip in \u201C" + clause.text + "\u201D, so nothing was changed.");
      return Outcome::unable;
    }
    auto planned = chores::zipPlan(driver, *reading, driver.parts.tool("make_zip"));
    if (const auto* ended = std::get_if<Outcome>(&planned)) return *ended;
    chores::ZipPlan plan = std::move(std::get<chores::ZipPlan>(planned));
    std::vector<std::string> made{plan.target};
    std::vector<std::string> inputs = plan.items;
    return Link{clause, Link::Zip{std::move(plan)}, std::move(made), std::move(inputs), std::nullopt};
  }
  const auto compiler = chainCompiler(driver, clause.kind);
  Compiling compiling = compile(driver, *compiler);
  if (const auto* ended = std::get_if<Compiling::Ended>(&compiling.value)) return ended->outcome;
  return Link{clause, Link::ByCompiler{compiler, std::move(std::get<Compiling::Compiled>(compiling.value).compilation)},
              {}, driver.carried.value_or(std::vector<std::string>{}), std::nullopt};
}

}  // namespace

std::optional<Outcome> attemptChain(RunDriver& driver) {
  if (auto outcome = remindersFromList(driver)) return outcome;

  ChainWords::Readers readers;
  for (const auto& compiler : driver.parts.compilers) {
    if (const auto* reader = dynamic_cast<const ReadsClauses*>(compiler.get())) readers.push_back(reader);
  }
  const bool isNew = driver.continuing.is<Continuing::Reading::New>();
  const std::string chainText = RequestWords::firstLine(isNew ? driver.message : driver.request);
  if (driver.attachment || !driver.listedHere.empty() || isRecurringRequest(driver.typed) ||
      ChainWords::mentionsPhotos(driver.typed)) {
    return std::nullopt;
  }
  auto read = ChainWords::clauses(chainText, readers);
  if (!read) return std::nullopt;

  // The announcement quotes the person's own words of each clause.
  std::string quoted;
  for (const auto& clause : *read) quoted += (quoted.empty() ? "" : ", then ") + ("\u201C" + clause.text + "\u201D");
  static const TextPattern gather(
      "(?i)^((?:.*?\\.\\s+)?)(?:gather|collect|round\\s+up|pull\\s+together)\\s+(?:up\\s+)?");
  for (auto& clause : *read) {
    if (clause.kind == Kind::files) clause.text = gather.replacingFirst(clause.text, "$1move ");
    clause.text = Spelling::respellFirstLine(clause.text);
  }
  for (const auto& clause : *read) {
    const bool hasExecutor = clause.kind == Kind::zip     ? driver.parts.tool("make_zip") != nullptr
                             : clause.kind == Kind::files ? driver.parts.files != nullptr
                                                          : chainCompiler(driver, clause.kind) != nullptr;
    if (!hasExecutor) return std::nullopt;
  }

  const ModelInfo info = driver.parts.model->describe();
  if (info.isAvailable) {
    driver.budget = Budget::forContext(info.contextSize);
  } else {
    driver.modelAbsence = info.availability == AgentAvailability::ready ? AgentAvailability::unavailable
                                                                          : info.availability;
  }
  driver.enterPhase(Phase::route, Lane::router);
  const std::string intent = chainIntent(read->front().kind);
  driver.emit(Lane::router, {EngineEvent::Kind::Decided{{"intent", intent, 1.0, DecisionRecord::Source::rule,
                                                         Verdict::act, 0}}});
  driver.emit(Lane::router, {EngineEvent::Kind::Decided{{"needs_web", "no", 1.0, DecisionRecord::Source::rule,
                                                         Verdict::act, 0}}});
  driver.emit(Lane::router, {EngineEvent::Kind::RepairApplied{"Read as " + std::to_string(read->size()) +
                                                              " jobs in one: " + quoted + "."}});
  driver.routedIntent = intent;

  static const TextPattern originals(
      "(?i)\\b(?:the\\s+)?(?:originals?(?:\\s+(?:ones|files|screenshots|photos|pdfs|lists))?|original\\s+\\w+|old\\s+"
      "(?:ones|lists?|files?|copies))\\b");
  static const TextPattern pluralPointer("\\b(?:them|those|these)\\b");
  static const TextPattern archivePointer("\\b(?:it|the\\s+(?:zip|archive))\\b");
  const std::string typedBefore = driver.typed;
  const ChainWordsPutBack putBack(driver);
  std::vector<Link> links;
  for (const auto& clause : *read) {
    driver.checkpoint();
    std::string bound = clause.text;
    std::vector<std::string> earlier;
    bool isBound = false;
    if (!links.empty()) {
      std::vector<std::string> texts;
      for (const auto& link : links) texts.push_back(link.clause.text);
      if (const auto name = ChainWords::personIn(texts, isKnownContact)) bound = ChainWords::addressTo(bound, *name);
      const Link& last = links.back();
      // One archive is never "them": after a ZIP, a plural pointer means what it zipped.
      const bool meansZipped = std::holds_alternative<Link::Zip>(last.body) && pluralPointer.find(lowercased(clause.text)) &&
                               !archivePointer.find(lowercased(clause.text));
      earlier = clause.meansInputs || meansZipped ? last.inputs : (last.made.empty() ? last.inputs : last.made);
      if (clause.kind == Kind::zip && !clause.meansInputs && last.container) earlier = {*last.container};
      isBound = clause.pointsBack || clause.meansInputs || (clause.kind == Kind::mail && !last.made.empty());
    }
    driver.carried = isBound ? earlier : std::vector<std::string>{};
    if (clause.meansInputs && !earlier.empty()) bound = originals.replacingAll(bound, "them");
    if (isBound && !earlier.empty() &&
        (clause.kind == Kind::mail || clause.kind == Kind::notes || clause.kind == Kind::reminders)) {
      for (const auto& path : earlier) bound += "\n" + path;
    }
    driver.typed = bound;
    std::int64_t steps = 0;
    for (const auto& link : links) steps += static_cast<std::int64_t>(chainSteps(driver, link).size());
    driver.stepBase = steps;

    auto link = readLink(driver, clause, bound);
    if (const auto* ended = std::get_if<Outcome>(&link)) {
      if (driver.followUp) driver.followUp->request = chainText;
      return *ended;
    }
    links.push_back(std::move(std::get<Link>(link)));
  }
  driver.typed = typedBefore;
  driver.carried.reset();
  return runChain(driver, links);
}

}  // namespace ostrin::engine
