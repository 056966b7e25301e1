#pragma once
// A run for routing to work on, scripted by the test: its words and what was
// handed over, the tools and compilers it has, a decision model and a
// language model that answer what the test says, the readings of the other
// readers, and a record of every event routing emits and every model ask.

#include "OstrinEngine/Driver/RoutingRun.hpp"
#include "OstrinEngine/Driver/Stop.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Compiling/Compilation.hpp"
#include "OstrinSpec/Decisions/DecisionModel.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "ScriptedReaders.hpp"

#include <deque>
#include <ostream>
#include <set>
#include <stdexcept>

namespace ostrin::engine {

class ScriptedTool final : public Tool {
 public:
  explicit ScriptedTool(ToolSpec spec) : spec_(std::move(spec)) {}
  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall&, const ToolContext&, std::stop_token) override {
    throw std::logic_error("routing never plans a step");
  }
  ToolResult run(const ToolCall&, const ToolContext&, std::stop_token) override {
    throw std::logic_error("routing never runs a step");
  }

 private:
  ToolSpec spec_;
};

inline std::shared_ptr<Tool> tool(std::string name, std::string domain = "files",
                                  std::set<Effect> effects = {Effect::reads}, std::vector<std::string> subjects = {},
                                  std::optional<WebSource> source = std::nullopt) {
  return std::make_shared<ScriptedTool>(ToolSpec(name, std::move(domain), "Does " + name + ".", std::nullopt, {},
                                                 std::move(effects), RiskTier::read, Provenance::derived, false, {},
                                                 std::move(subjects), {}, source));
}

// A compiler whose answers are sets of texts; the refinements it has are
// chosen by which of them the test fills.
class ScriptedCompiler : public RequestCompiler,
                         public ReadsAlone,
                         public ReadsClauses,
                         public HoldsItsReadings {
 public:
  ScriptedCompiler(std::string domain, std::string intent) : domain_(std::move(domain)), intent_(std::move(intent)) {}

  std::set<std::string, std::less<>> claimed;
  std::set<std::string, std::less<>> readAlone_;
  std::set<std::string, std::less<>> clauses;
  std::set<std::string, std::less<>> held;
  // Every claim asked, as "text|intent".
  mutable std::vector<std::string> claimsAsked;

  std::string domain() const override { return domain_; }
  std::string intent() const override { return intent_; }
  bool claims(std::string_view request, std::string_view routedIntent, std::stop_token) override {
    claimsAsked.push_back(std::string(request) + "|" + std::string(routedIntent));
    return claimed.contains(request);
  }
  Compilation compile(std::string_view, const std::set<std::string, std::less<>>&, TypedAsking&,
                      std::stop_token) override {
    throw std::logic_error("routing never compiles");
  }
  std::string follow(const Compilation&, const std::vector<StepOutcome>&, std::stop_token) override {
    throw std::logic_error("routing never follows");
  }
  bool readAlone(std::string_view request, std::stop_token) override { return readAlone_.contains(request); }
  bool readsClause(std::string_view clause) const override { return clauses.contains(clause); }
  bool holds(std::string_view text) const override { return held.contains(text); }

 private:
  std::string domain_;
  std::string intent_;
};

// A compiler that only claims requests.
class ClaimingCompiler final : public RequestCompiler {
 public:
  ClaimingCompiler(std::string domain, std::string intent) : domain_(std::move(domain)), intent_(std::move(intent)) {}
  std::set<std::string, std::less<>> claimed;

  std::string domain() const override { return domain_; }
  std::string intent() const override { return intent_; }
  bool claims(std::string_view request, std::string_view, std::stop_token) override {
    return claimed.contains(request);
  }
  Compilation compile(std::string_view, const std::set<std::string, std::less<>>&, TypedAsking&,
                      std::stop_token) override {
    throw std::logic_error("routing never compiles");
  }
  std::string follow(const Compilation&, const std::vector<StepOutcome>&, std::stop_token) override {
    throw std::logic_error("routing never follows");
  }

 private:
  std::string domain_;
  std::string intent_;
};

// Answers every batch of questions with the same answers, or fails.
class ScriptedDecisionModel final : public DecisionModel {
 public:
  RoutingRun::Decisions answers;
  std::optional<ModelError> failure;
  std::vector<std::string> texts;

  std::string name() const override { return "scripted"; }
  RoutingRun::Decisions decide(std::string_view text, const std::vector<Question>& questions,
                               std::stop_token) override {
    texts.push_back(std::string(text));
    std::vector<std::string> ids;
    for (const auto& question : questions) ids.push_back(question.id());
    if (ids != std::vector<std::string>{"intent", "destructive", "risk"}) throw std::logic_error("not routing's questions");
    if (failure) throw *failure;
    return answers;
  }
};

class ScriptedWebSearch final : public WebSearching {
 public:
  std::optional<std::string> reason;
  std::optional<std::string> unreadyReason(std::stop_token) override { return reason; }
  std::vector<WebResult> search(const std::string&, std::int64_t, const std::optional<UUID>&,
                                std::stop_token) override {
    throw std::logic_error("these runs never search the web");
  }
};

// Lists the files it is given as the inventory of any scope.
class ListedWorld final : public World {
 public:
  std::vector<std::string> files;
  mutable int listings = 0;

  std::string canonicalPath(std::string_view path) const override { return std::string(path); }
  Listing listFolder(const Scope&, std::size_t) const override {
    ++listings;
    Listing listing;
    listing.items.push_back(Item{"/Users/ana/Desktop", true, 0});
    for (const auto& name : files) listing.items.push_back(Item{"/Users/ana/Desktop/" + name, false, 1});
    return listing;
  }
  std::vector<Item> folderEntries(std::string_view) const override { return {}; }
  std::optional<std::set<std::string>> visibleNames(std::string_view) const override { return std::nullopt; }
  bool exists(std::string_view) const override { return false; }
  std::vector<std::string> runningAppNames() const override { return {}; }
};

inline void PrintTo(const Route& route, std::ostream* out) {
  *out << "{" << route.intent << (route.cautious ? ", cautious" : "") << (route.online ? ", online" : "");
  for (const auto source : route.sources) *out << ", " << toString(source);
  if (route.preface) *out << ", \"" << *route.preface << "\"";
  *out << "}";
}

struct RecordedEvent {
  Lane lane;
  EngineEvent::Kind kind;
};

// Marks a wait for the decision model that ran out of the run's time.
struct OutOfTime {};

class ScriptedRun final : public RoutingRun {
 public:
  std::shared_ptr<ListedWorld> world = std::make_shared<ListedWorld>();
  // No model, tools, services or compilers until the test adds them.
  Parts runParts{nullptr,
                 nullptr,
                 {},
                 Scope("/Users/ana", {"/Users/ana/Desktop", "/Users/ana/Documents", "/Users/ana/Downloads"}, {},
                       "/Users/ana/.holding"),
                 nullptr,
                 nullptr,
                 nullptr,
                 nullptr,
                 nullptr,
                 nullptr,
                 nullptr,
                 nullptr,
                 nullptr,
                 nullptr,
                 {},
                 ConfidenceGate::standard(),
                 EngineLimits{},
                 world,
                 Locale{"en_US"},
                 nullptr,
                 nullptr};
  Continuing::Reading reading;
  std::string typedText;
  bool attached = false;
  std::vector<std::string> files;
  std::optional<AgentAvailability> absence;
  std::int64_t modelCalls = 0;
  std::optional<std::vector<std::string>> names;
  ScriptedReaders scriptedReaders;

  bool decisionsRunOutOfTime = false;
  // What the language model answers, one per ask: a value or a failure.
  std::deque<std::variant<JSONValue, ModelError>> sortAnswers;
  std::vector<ModelRequest> asked;

  std::optional<std::string> file;
  std::optional<std::string> research;
  std::vector<WebSource> researchNeeds;
  std::optional<std::string> expense;
  bool batchRename = false;
  bool tidy = false;
  std::optional<std::string> monthsFolder;
  bool documentOfListedFile = false;
  bool bareDelete = false;

  std::vector<RecordedEvent> events;

  const Parts& parts() const override { return runParts; }
  const Continuing::Reading& continuing() const override { return reading; }
  const std::string& typed() const override { return typedText; }
  bool hasAttachment() const override { return attached; }
  const std::vector<std::string>& namedFiles() const override { return files; }
  const std::optional<AgentAvailability>& modelAbsence() const override { return absence; }
  void countModelCalls(std::int64_t calls) override { modelCalls += calls; }
  std::optional<std::vector<std::string>>& listedNames() override { return names; }

  void enterPhase(Phase phase, Lane lane) override {
    if (phase_ == phase) return;
    phase_ = phase;
    events.push_back({lane, {EngineEvent::Kind::PhaseEntered{phase}}});
  }
  void emit(Lane lane, EngineEvent::Kind kind) override { events.push_back({lane, std::move(kind)}); }
  void checkpoint() override {}
  std::variant<Decisions, std::exception_ptr> awaitDecisions(std::function<Decisions(std::stop_token)> work) override {
    if (decisionsRunOutOfTime) return std::make_exception_ptr(OutOfTime{});
    try {
      return work(std::stop_token());
    } catch (...) {
      return std::current_exception();
    }
  }
  std::exception_ptr rethrowModelError(std::exception_ptr failure) override {
    try {
      std::rethrow_exception(failure);
    } catch (const OutOfTime&) {
      return std::make_exception_ptr(Stop::timeLimit());
    } catch (...) {
      return failure;
    }
  }
  JSONValue askModelFitting(Lane lane, const std::function<ModelRequest(const Budget&)>& build) override {
    if (lane != Lane::router) throw std::logic_error("routing asks on the router lane");
    asked.push_back(build(Budget{}));
    if (sortAnswers.empty()) throw std::logic_error("the model was not expected to be asked");
    auto answer = std::move(sortAnswers.front());
    sortAnswers.pop_front();
    if (auto* error = std::get_if<ModelError>(&answer)) throw *error;
    return std::get<JSONValue>(answer);
  }
  Clock::time_point now() const override { return Clock::time_point(); }
  std::int64_t millisecondsSince(Clock::time_point) const override { return 42; }
  std::stop_token stopToken() const override { return {}; }

  const RequestReaders& readers() const override { return scriptedReaders; }
  std::optional<std::string> fileIntent() override { return file; }
  std::optional<std::string> researchIntent() override { return research; }
  std::vector<WebSource> researchSources() override { return researchNeeds; }
  std::optional<std::string> expenseIntent() override { return expense; }
  bool readsBatchRename() override { return batchRename; }
  bool readsTidy() override { return tidy; }
  std::optional<std::string> screenshotMonthsFolder() override { return monthsFolder; }
  bool readsDocumentOfListedFile(const std::string&) override { return documentOfListedFile; }
  bool readsBareDelete() override { return bareDelete; }

  // The decided events, each as "question=answer".
  std::vector<std::string> decisions() const {
    std::vector<std::string> out;
    for (const auto& event : events) {
      if (const auto* decided = event.kind.as<EngineEvent::Kind::Decided>()) {
        out.push_back(decided->record.question + "=" + decided->record.answer);
      }
    }
    return out;
  }
  std::vector<DecisionRecord> records() const {
    std::vector<DecisionRecord> out;
    for (const auto& event : events) {
      if (const auto* decided = event.kind.as<EngineEvent::Kind::Decided>()) out.push_back(decided->record);
    }
    return out;
  }
  std::vector<std::string> repairs() const {
    std::vector<std::string> out;
    for (const auto& event : events) {
      if (const auto* repair = event.kind.as<EngineEvent::Kind::RepairApplied>()) out.push_back(repair->note);
    }
    return out;
  }
  bool enteredRoutePhase() const {
    return std::any_of(events.begin(), events.end(), [](const RecordedEvent& event) {
      const auto* entered = event.kind.as<EngineEvent::Kind::PhaseEntered>();
      return entered && entered->phase == Phase::route;
    });
  }

 private:
  std::optional<Phase> phase_;
};

}  // namespace ostrin::engine

namespace ostrin {

inline void PrintTo(const DecisionRecord& record, std::ostream* out) {
  *out << "{" << record.question << "=" << record.answer << ", " << record.confidence << ", "
       << toString(record.source) << ", " << toString(record.verdict) << ", " << record.milliseconds << " ms}";
}

}  // namespace ostrin
