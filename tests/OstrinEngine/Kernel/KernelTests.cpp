#include "DriverHarness.hpp"

#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"
#include "FinishedRuns.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

// An engine over a made-up home folder, with its journal folder in it.
struct Engine {
  explicit Engine(std::shared_ptr<ModelClient> model, std::vector<std::shared_ptr<Tool>> tools = {},
                  EngineLimits limits = testLimits())
      : replayer(std::make_shared<TestReplayer>()) {
    Parts parts = testParts(home.path(), std::move(model), std::move(tools));
    kernel = std::make_unique<Kernel>(parts.model, nullptr, parts.tools, parts.scope, replayer,
                                      home.path() + "/.ostrin/Undo", nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, std::vector<std::shared_ptr<RequestCompiler>>{},
                                      ConfidenceGate::standard(), limits, Locale{"en_US"});
  }

  TemporaryFolder home;
  std::shared_ptr<TestReplayer> replayer;
  std::unique_ptr<Kernel> kernel;
};

// Every event of the run, until its stream ends.
std::vector<EngineEvent> allEvents(Run& run) {
  std::vector<EngineEvent> events;
  while (auto event = run.events.next()) events.push_back(std::move(*event));
  return events;
}

// Reads the run's events until one of the kind comes, and gives it.
EngineEvent readUntil(Run& run, const std::string& kind) {
  while (auto event = run.events.next()) {
    if (kindName(*event) == kind) return *event;
  }
  ADD_FAILURE() << "the run ended before " << kind;
  return {};
}

TEST(Runs, OfAnEmptyRequestSayThereWasNothingToDoInTheirOrder) {
  Engine engine(std::make_shared<ScriptedModel>());
  auto run = engine.kernel->start(" \n ");
  const auto events = allEvents(run);
  EXPECT_EQ(kindNames(events), (std::vector<std::string>{"runStarted", "phaseEntered", "phaseEntered", "answerDelta",
                                                         "phaseEntered", "runFinished"}));
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].seq, static_cast<std::int64_t>(i));
    EXPECT_EQ(events[i].run, run.id);
  }
  EXPECT_EQ(events[0].kind.as<Kind::RunStarted>()->request, " \n ");
  EXPECT_EQ(events[1].kind.as<Kind::PhaseEntered>()->phase, Phase::intake);
  EXPECT_EQ(events[2].kind.as<Kind::PhaseEntered>()->phase, Phase::compose);
  EXPECT_EQ(events[4].kind.as<Kind::PhaseEntered>()->phase, Phase::done);
  EXPECT_EQ(events[5].lane, Lane::composer);
  const Receipt receipt = receiptOf(events);
  EXPECT_EQ(receipt.outcome, Outcome::answered);
  EXPECT_EQ(receipt.answer, "There was nothing to do: the request was empty.");
  EXPECT_FALSE(receipt.undoable);
  EXPECT_EQ(receipt.modelCalls, 0);
  ASSERT_TRUE(receipt.context.has_value());
  EXPECT_EQ(receipt.context->run, run.id);
  EXPECT_FALSE(receipt.context->canUndo);
}

TEST(Runs, OfALoneQuestionMarkGetTheHelpLineByRule) {
  struct Case {
    std::vector<std::shared_ptr<Tool>> tools;
    std::string answer;
  };
  const std::vector<Case> cases{
      {{}, "What would you like to do?"},
      {{describedTool("find_files", "files", RiskTier::read), describedTool("open_app", "apps", RiskTier::read)},
       "What would you like to do? I can tidy your Desktop or open an app."},
  };
  for (const auto& c : cases) {
    Engine engine(std::make_shared<ScriptedModel>(), c.tools);
    auto run = engine.kernel->start("?");
    const auto events = allEvents(run);
    const Receipt receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, Outcome::answered);
    EXPECT_EQ(receipt.answer, c.answer);
    EXPECT_EQ(receipt.context->intent, "chat");
    const auto decided = std::find_if(events.begin(), events.end(),
                                      [](const EngineEvent& event) { return event.kind.is<Kind::Decided>(); });
    ASSERT_NE(decided, events.end());
    EXPECT_EQ(decided->lane, Lane::router);
    EXPECT_EQ(decided->kind.as<Kind::Decided>()->record,
              (DecisionRecord{"intent", "chat", 1.0, DecisionRecord::Source::rule, Verdict::act, 0}));
  }
}

TEST(Runs, WithoutAModelEndUnableWithTheReasonAndWhatToDo) {
  Engine engine(std::make_shared<AbsentModelClient>(AgentAvailability::appleIntelligenceOff));
  auto run = engine.kernel->start("write a poem about the sea");
  const Receipt receipt = receiptOf(allEvents(run));
  EXPECT_EQ(receipt.outcome, Outcome::unable);
  EXPECT_EQ(receipt.answer, advice(AgentAvailability::appleIntelligenceOff));
  EXPECT_EQ(receipt.modelCalls, 0);
}

TEST(Runs, StopAtTheirLimitOfModelCalls) {
  EngineLimits limits = testLimits();
  limits.modelCalls = 0;
  Engine engine(std::make_shared<ScriptedModel>(std::vector{ScriptedModel::streaming({"never"})}), {}, limits);
  auto run = engine.kernel->start("write a poem about the sea");
  const auto events = allEvents(run);
  const Receipt receipt = receiptOf(events);
  EXPECT_EQ(receipt.outcome, Outcome::partial);
  EXPECT_EQ(receipt.answer, "Stopped at the limit of 0 model calls.");
  EXPECT_EQ(receipt.modelCalls, 0);
  for (const auto& event : events) EXPECT_FALSE(event.kind.is<Kind::ModelCallStarted>());
}

// The request rides whole in every prompt, so one longer than the budget
// gives it would overflow the model's context: it is refused before any call.
TEST(Runs, WhoseRequestCannotFitTheModelAreRefusedBeforeAnyCall) {
  struct Case {
    std::int64_t contextSize;
    std::size_t characters;
    bool refused;
  };
  const Case cases[] = {
      {4096, 1842, false}, {4096, 1843, true}, {4096, 100'000, true},
      {1000, 921, false},  {1000, 922, true},  {32768, 14745, false}, {32768, 14746, true},
  };
  for (const auto& c : cases) {
    Engine engine(std::make_shared<ScriptedModel>(std::vector{ScriptedModel::streaming({"The tide turns."})},
                                                  c.contextSize));
    std::string request = "write a poem about the sea";
    while (request.size() < c.characters) request += " and the sea";
    request.resize(c.characters);
    request.back() = 'a';  // a trailing space would be trimmed off
    auto run = engine.kernel->start(request);
    const auto events = allEvents(run);
    const Receipt receipt = receiptOf(events);
    const std::string what = std::to_string(c.characters) + " characters, context " + std::to_string(c.contextSize);
    const bool called = std::any_of(events.begin(), events.end(),
                                    [](const EngineEvent& event) { return event.kind.is<Kind::ModelCallStarted>(); });
    EXPECT_EQ(called, !c.refused) << what;
    if (c.refused) {
      EXPECT_EQ(receipt.outcome, Outcome::unable) << what;
      EXPECT_EQ(receipt.modelCalls, 0) << what;
      EXPECT_EQ(receipt.answer, "This request is too long for the on-device model: it has " +
                                    std::to_string(c.characters) + " characters, and the model can take " +
                                    std::to_string(Budget::forContext(c.contextSize).ledger) +
                                    ". Nothing was done. Ask again in fewer words.")
          << what;
    }
  }
}

TEST(Runs, AnsweredByTheModelStreamTheirAnswerAndCountTheCall) {
  Engine engine(std::make_shared<ScriptedModel>(
      std::vector{ScriptedModel::streaming({"waves fold ", "into foam.\n\nThe tide turns."})}));
  auto run = engine.kernel->start("write a poem about the sea");
  const Receipt receipt = receiptOf(allEvents(run));
  EXPECT_EQ(receipt.outcome, Outcome::answered);
  EXPECT_EQ(receipt.answer, "Waves fold into foam.\n\nThe tide turns.");
  EXPECT_EQ(receipt.modelCalls, 1);
  EXPECT_GT(receipt.usage.inputTokens, 0);
}

TEST(Runs, StoppedWhileTheyWaitForTheModelEndCancelled) {
  Engine engine(std::make_shared<ScriptedModel>(std::vector{ScriptedModel::hanging()}));
  auto run = engine.kernel->start("write a poem about the sea");
  readUntil(run, "modelCallStarted");
  engine.kernel->stop(run.id);
  engine.kernel->stop(run.id);
  const auto rest = allEvents(run);
  const Receipt receipt = receiptOf(rest);
  EXPECT_EQ(receipt.outcome, Outcome::cancelled);
  EXPECT_EQ(receipt.answer, "Stopped.");
  // A stop of a run that has finished changes nothing.
  engine.kernel->stop(run.id);
}

TEST(Runs, StopWhenTheirReaderLetsGoOfTheirEvents) {
  Engine engine(std::make_shared<ScriptedModel>(std::vector{ScriptedModel::hanging()}));
  UUID id;
  {
    auto run = engine.kernel->start("write a poem about the sea");
    id = run.id;
    readUntil(run, "modelCallStarted");
  }
  // The run finishes on its own; until then it cannot be put back.
  for (int tries = 0; tries < 2000; ++tries) {
    try {
      EXPECT_TRUE(engine.kernel->undo(id).empty());
      return;
    } catch (const UndoError& error) {
      ASSERT_EQ(error.reason(), UndoError::Reason::runStillActive);
      std::this_thread::sleep_for(1ms);
    }
  }
  FAIL() << "the run went on after its reader let go";
}

TEST(Runs, CannotBePutBackWhileTheyGo) {
  Engine engine(std::make_shared<ScriptedModel>(std::vector{ScriptedModel::hanging()}));
  auto run = engine.kernel->start("write a poem about the sea");
  readUntil(run, "modelCallStarted");
  try {
    engine.kernel->undo(run.id);
    FAIL() << "a run that goes was put back";
  } catch (const UndoError& error) {
    EXPECT_EQ(error.reason(), UndoError::Reason::runStillActive);
    EXPECT_EQ(error.description(), "Ostrin is still working on this request. Stop it, then undo.");
  }
  engine.kernel->stop(run.id);
  EXPECT_EQ(receiptOf(allEvents(run)).outcome, Outcome::cancelled);
}

TEST(Runs, OfARoutineLeaveNoContextForANextTurn) {
  Engine engine(std::make_shared<ScriptedModel>());
  auto run = engine.kernel->startFromOrigin(
      "?", {Initiator{Initiator::Routine{UUID::random(), "Every day"}}, std::nullopt, std::nullopt});
  EXPECT_EQ(receiptOf(allEvents(run)).context, std::nullopt);
}

TEST(Runs, WithTextFromAnotherAppSayThisCopyCannotReadIt) {
  Engine engine(std::make_shared<ScriptedModel>());
  auto run = engine.kernel->startWithSelection("summarize this", {"Some selected text.", "Notes"});
  const Receipt receipt = receiptOf(allEvents(run));
  EXPECT_EQ(receipt.outcome, Outcome::unable);
  EXPECT_EQ(receipt.answer, "This copy of Ostrin cannot read text handed to it from another app, so nothing was done.");
}

TEST(Undo, OfARunFromAnEarlierLaunchIsPutBackOnceAndAnnouncedOnTheFeed) {
  Engine engine(std::make_shared<ScriptedModel>());
  const UUID earlier = UUID::random();
  FileJournal(engine.home.path() + "/.ostrin/Undo").save(earlier, {removing("/a"), removing("/b")});
  auto feed = engine.kernel->events();
  const auto restored = engine.kernel->undo(earlier);
  ASSERT_EQ(restored.size(), 2u);
  const auto event = feed.next();
  EXPECT_EQ(event->run, earlier);
  EXPECT_EQ(event->seq, 0);
  EXPECT_EQ(event->kind.as<Kind::Undone>()->changes, restored);
  EXPECT_TRUE(engine.kernel->undo(earlier).empty());
  EXPECT_THROW(engine.kernel->undo(UUID::random()), UndoError);
}

TEST(EngineFeed, CarriesNoEventOfARunThatGoesOnlyTheUndoneEventsOfRunsPutBack) {
  Engine engine(std::make_shared<ScriptedModel>());
  auto feed = engine.kernel->events();
  auto run = engine.kernel->start("?");
  allEvents(run);
  const UUID earlier = UUID::random();
  FileJournal(engine.home.path() + "/.ostrin/Undo").save(earlier, {removing("/a")});
  engine.kernel->undo(earlier);
  const auto first = feed.next();
  EXPECT_EQ(first->run, earlier);
  EXPECT_TRUE(first->kind.is<Kind::Undone>());
}

TEST(Kernel, IgnoresAnswersAndStopsForWhatItDoesNotKnow) {
  Engine engine(std::make_shared<ScriptedModel>());
  engine.kernel->answerApproval(UUID::random(), true);
  engine.kernel->stop(UUID::random());
  auto run = engine.kernel->start("");
  EXPECT_EQ(receiptOf(allEvents(run)).outcome, Outcome::answered);
}

TEST(Kernel, StopsItsRunsAndJoinsItsThreadsWhenItGoesAway) {
  auto engine = std::make_unique<Engine>(
      std::make_shared<ScriptedModel>(std::vector{ScriptedModel::hanging(), ScriptedModel::hanging()}));
  auto first = engine->kernel->start("write a poem about the sea");
  auto second = engine->kernel->start("write a poem about the moon");
  readUntil(first, "modelCallStarted");
  readUntil(second, "modelCallStarted");
  engine.reset();
  EXPECT_EQ(receiptOf(allEvents(first)).outcome, Outcome::cancelled);
  EXPECT_EQ(receiptOf(allEvents(second)).outcome, Outcome::cancelled);
}

}  // namespace
}  // namespace ostrin::engine

namespace ostrin::engine {
namespace {

// The decided events of a run as "question=answer (source)".
std::vector<std::string> decisionsOf(const std::vector<EngineEvent>& events) {
  std::vector<std::string> decisions;
  for (const auto& event : events) {
    if (const auto* decided = event.kind.as<Kind::Decided>()) {
      decisions.push_back(decided->record.question + "=" + decided->record.answer + " (" +
                          std::string(toString(decided->record.source)) + ")");
    }
  }
  return decisions;
}

TEST(RoutedRuns, ReachTheirIntentsByRuleOrByTheModel) {
  const auto fileTools = std::vector<std::shared_ptr<Tool>>{
      describedTool("find_files", "files", RiskTier::read), describedTool("mac_status", "system", RiskTier::read),
      describedTool("open_file_with_app", "apps", RiskTier::reversibleWrite, {Effect::controls}),
      describedTool("find_places", "web", RiskTier::read, {Effect::network}, WebSource::places)};
  // Requests routed to a domain's tools go on to the model-planned run,
  // whose planning call the script here leaves unanswered.
  struct Case {
    std::string request;
    std::vector<ScriptedModel::Reply> script;
    std::vector<std::string> decisions;
    Outcome outcome;
  };
  const std::vector<Case> cases{
      {"write a poem about the sea", {ScriptedModel::streaming({"Salt and light."})},
       {"intent=chat (rule)", "needs_web=no (rule)"}, Outcome::answered},
      {"open quarterly-report.pdf", {}, {"intent=find_files (rule)", "needs_web=no (rule)"}, Outcome::failed},
      {"is there a bakery near me", {},
       {"intent=web_research (rule)", "web_source=places (rule)", "needs_web=yes (rule)"}, Outcome::failed},
      {"what is the capital of portugal",
       {ScriptedModel::value(JSONValue::object({{"intent", "chat"}})), ScriptedModel::streaming({"Lisbon."})},
       {"intent=chat (model)", "needs_web=no (rule)"}, Outcome::answered},
  };
  for (const auto& c : cases) {
    Engine engine(std::make_shared<ScriptedModel>(c.script), fileTools);
    auto run = engine.kernel->start(c.request);
    const auto events = allEvents(run);
    EXPECT_EQ(decisionsOf(events), c.decisions) << c.request;
    EXPECT_EQ(receiptOf(events).outcome, c.outcome) << c.request << ": " << receiptOf(events).answer;
  }
}

}  // namespace
}  // namespace ostrin::engine
