#include "DriverHarness.hpp"

#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

ModelRequest askingFor(std::string purpose, std::string prompt = "What is it?") {
  return {std::move(purpose), "Be brief.", std::move(prompt), std::nullopt, {}};
}

// Runs body on another thread once the condition holds (polled briefly).
std::jthread whenReady(std::function<bool()> ready, std::function<void()> body) {
  return std::jthread([ready = std::move(ready), body = std::move(body)] {
    while (!ready()) std::this_thread::sleep_for(1ms);
    body();
  });
}

TEST(RunEvents, AreNumberedFromZeroWithoutGapsAndNoneFollowsTheEnd) {
  DriverHarness run;
  auto& driver = run.driver();
  driver.emit(Lane::intake, {Kind::RunStarted{"hello"}});
  driver.enterPhase(Phase::intake, Lane::intake);
  driver.enterPhase(Phase::intake, Lane::intake);  // the phase it is in sends nothing
  driver.isFinished = true;
  driver.emit(Lane::composer, {Kind::AnswerDelta{"late"}});
  const auto events = run.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].seq, 0);
  EXPECT_EQ(events[1].seq, 1);
  EXPECT_EQ(events[0].run, driver.id);
  EXPECT_EQ(driver.seq, 2);
}

TEST(RunSpeech, EntersComposeOnceAndSeparatesWhatIsSaidByABlankLine) {
  DriverHarness run;
  auto& driver = run.driver();
  driver.say("First.");
  driver.say("Second.");
  driver.say("");
  driver.appendAnswer("");
  const auto events = run.events();
  EXPECT_EQ(kindNames(events), (std::vector<std::string>{"phaseEntered", "answerDelta", "answerDelta", "answerDelta"}));
  EXPECT_EQ(events[0].kind.as<Kind::PhaseEntered>()->phase, Phase::compose);
  EXPECT_EQ(events[1].kind.as<Kind::AnswerDelta>()->text, "First.");
  EXPECT_EQ(events[2].kind.as<Kind::AnswerDelta>()->text, "\n\nSecond.");
  EXPECT_EQ(events[3].kind.as<Kind::AnswerDelta>()->text, "\n\n");
  EXPECT_EQ(driver.spoken, "First.\n\nSecond.\n\n");
}

TEST(RunEvents, AFileCardLeavesItsFilesAndItsNoteForTheNextTurn) {
  DriverHarness run;
  auto& driver = run.driver();
  driver.seenLeftOut = "12 more not shown";
  FilesFound card{{{"/a.pdf", {}, {}, false}, {"/Folder", {}, {}, true}, {"/b.pdf", {}, {}, false}}, 3, std::nullopt};
  driver.emit(Lane::binder, {Kind::RichResult{0, {RichResult::Files{card}}}});
  EXPECT_EQ(driver.seenFiles, (std::vector<std::string>{"/a.pdf", "/b.pdf"}));
  EXPECT_EQ(driver.seenLeftOut, std::nullopt);
  EXPECT_FALSE(driver.showsItsSource);
}

TEST(RunStops, AreSaidAndGiveTheirOutcome) {
  const Change moved{UUID::random(), Change::Kind::moved, "/a", std::nullopt, "Moved a.pdf to Taxes", {}, {}, {}};
  struct Case {
    Stop stop;
    std::vector<Change> changes;
    std::string said;
    Outcome outcome;
  };
  const std::vector<Case> cases{
      {Stop::limit("the limit of steps"), {}, "Stopped at the limit of steps.", Outcome::partial},
      {Stop::declined("You said no."), {}, "You said no.", Outcome::declined},
      {Stop::unable("Ostrin can't do that."), {}, "Ostrin can't do that.", Outcome::unable},
      {Stop::failed("It broke."), {}, "It broke.", Outcome::failed},
      {Stop::failed("It broke."), {moved}, "It broke. Before that: Moved a.pdf to Taxes.", Outcome::partial},
      {Stop::cancelled(), {}, "Stopped.", Outcome::cancelled},
      {Stop::cancelled(),
       {moved, moved, moved, moved, moved},
       "Stopped. Before that: Moved a.pdf to Taxes. Moved a.pdf to Taxes. Moved a.pdf to Taxes, and 2 more.",
       Outcome::cancelled},
  };
  for (const auto& c : cases) {
    DriverHarness run;
    auto& driver = run.driver();
    driver.changes = c.changes;
    EXPECT_EQ(driver.stopped(c.stop), c.outcome) << c.said;
    EXPECT_EQ(driver.spoken, c.said);
  }
}

TEST(RunStops, NameWhatThePersonsDataShowedWhenThePersonSaidNo) {
  const std::string long601(601, 'x');
  struct Case {
    std::vector<StepRecord> records;
    std::string said;
  };
  const auto look = [](std::string note, Provenance output) {
    return StepRecord{"find_files()", StepRecord::State::done, std::move(note), {}, output, {}, true};
  };
  const std::vector<Case> cases{
      {{look("  3 tax files  ", Provenance::personal)}, "You said no. What Ostrin had found by then: 3 tax files"},
      {{look("from the web", Provenance::web)}, "You said no."},
      {{look("older personal", Provenance::personal), look("from the web", Provenance::web)}, "You said no."},
      {{look(long601, Provenance::derived)},
       "You said no. What Ostrin had found by then: " + std::string(600, 'x') + " \u2026(cut)"},
      {{look(std::string(600, 'y'), Provenance::derived)},
       "You said no. What Ostrin had found by then: " + std::string(600, 'y')},
  };
  for (const auto& c : cases) {
    DriverHarness run;
    auto& driver = run.driver();
    driver.saidNo = true;
    driver.records = c.records;
    driver.stopped(Stop::declined("You said no."));
    EXPECT_EQ(driver.spoken, c.said);
  }
}

TEST(ModelCalls, StopAtTheLimitWithoutCountingOrAnnouncingTheRefusedCall) {
  DriverHarness run({ScriptedModel::text("one"), ScriptedModel::text("two"), ScriptedModel::text("three")});
  run.parts.limits.modelCalls = 2;
  auto& driver = run.driver();
  EXPECT_EQ(driver.callModel(askingFor("first"), Lane::planner), JSONValue("one"));
  EXPECT_EQ(driver.callModel(askingFor("second"), Lane::planner), JSONValue("two"));
  try {
    driver.callModel(askingFor("third"), Lane::planner);
    FAIL() << "a third call was made";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::limit("the limit of 2 model calls"));
  }
  EXPECT_EQ(driver.modelCalls, 2);
  EXPECT_EQ(run.model->purposes(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(kindNames(run.events()), (std::vector<std::string>{"modelCallStarted", "modelCallFinished",
                                                               "modelCallStarted", "modelCallFinished"}));
  EXPECT_EQ(driver.usage, (ModelUsage{20, 10}));
}

TEST(ModelCalls, AnnounceTheEstimatedInputAndTheOutputTokens) {
  DriverHarness run({ScriptedModel::text("answer")});
  auto& driver = run.driver();
  driver.callModel({"route", "12345678", "1234", std::nullopt, {}}, Lane::router);
  const auto events = run.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].lane, Lane::router);
  EXPECT_EQ(*events[0].kind.as<Kind::ModelCallStarted>(), (Kind::ModelCallStarted{"route", 3}));
  EXPECT_EQ(events[1].kind.as<Kind::ModelCallFinished>()->outputTokens, 5);
}

TEST(ModelCalls, AreRefusedWithTheReasonAndAdviceWhenTheModelIsAbsent) {
  DriverHarness run({ScriptedModel::text("never")});
  run.parts.limits.modelCalls = 0;
  auto& driver = run.driver();
  driver.modelAbsence = AgentAvailability::needsAppleSilicon;
  try {
    driver.callModel(askingFor("route"), Lane::router);
    FAIL() << "the absent model was called";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::unable(advice(AgentAvailability::needsAppleSilicon)));
  }
  EXPECT_EQ(driver.modelCalls, 0);
  EXPECT_TRUE(run.events().empty());
  EXPECT_TRUE(run.model->requests().empty());
}

TEST(ModelCalls, EndAtOnceAsCancelledWhenThePersonStopsTheRun) {
  DriverHarness run({ScriptedModel::hanging()});
  auto& driver = run.driver();
  const auto model = run.model;
  const auto control = run.control;
  auto stopper = whenReady([model] { return model->requests().size() == 1; }, [control] { control->cancel(); });
  try {
    driver.callModel(askingFor("plan"), Lane::planner);
    FAIL() << "the call ended without a stop";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::cancelled());
  }
  const auto events = run.events();
  ASSERT_EQ(kindNames(events), (std::vector<std::string>{"modelCallStarted", "modelCallFinished"}));
  EXPECT_EQ(events[1].kind.as<Kind::ModelCallFinished>()->outputTokens, 0);
}

TEST(ModelCalls, EndAtTheTimeLimitWhenTheWallTimeRunsOutDuringTheCall) {
  DriverHarness run({ScriptedModel::hanging()});
  run.parts.limits.wallTime = 40ms;
  auto& driver = run.driver();
  try {
    driver.callModel(askingFor("plan"), Lane::planner);
    FAIL() << "the call outlived the wall time";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::timeLimit());
  }
  EXPECT_EQ(run.events().back().kind.as<Kind::ModelCallFinished>()->outputTokens, 0);
  EXPECT_THROW(driver.checkpoint(), Stop);
}

TEST(ModelCalls, PassModelFailuresOnAsTheyAre) {
  DriverHarness run({ScriptedModel::failing(ModelError::refused("no"))});
  auto& driver = run.driver();
  EXPECT_THROW(driver.callModel(askingFor("plan"), Lane::planner), ModelError);
  EXPECT_EQ(run.events().back().kind.as<Kind::ModelCallFinished>()->outputTokens, 0);
}

TEST(ModelCalls, AskOnceMoreWithHalfTheBudgetWhenThePromptDoesNotFit) {
  DriverHarness run({ScriptedModel::failing(ModelError::contextExceeded(4096, 5000)),
                     ScriptedModel::failing(ModelError::contextExceeded(4096, 4500))});
  auto& driver = run.driver();
  std::vector<Budget> budgets;
  const auto build = [&](const Budget& budget) {
    budgets.push_back(budget);
    return askingFor("plan");
  };
  EXPECT_THROW(driver.askModelFitting(Lane::planner, build), ModelError);
  EXPECT_EQ(budgets, (std::vector<Budget>{{2211, 3684, 1842}, {1105, 1842, 921}}));
  EXPECT_EQ(driver.budget, Budget{});
  const auto events = run.events();
  EXPECT_EQ(kindNames(events), (std::vector<std::string>{"modelCallStarted", "modelCallFinished", "repairApplied",
                                                         "modelCallStarted", "modelCallFinished"}));
  EXPECT_EQ(events[2].kind.as<Kind::RepairApplied>()->note, "The prompt did not fit the model. Sending less context.");
}

TEST(StreamedAnswers, ShowParagraphsCapitalisedWithoutTheModelsAsides) {
  struct Case {
    std::vector<std::string> pieces;
    bool byParagraphs;
    std::string shown;
  };
  const std::vector<Case> cases{
      {{"the sea is ", "calm.\n\nthe sky", " is grey."}, true, "The sea is calm.\n\nthe sky is grey."},
      {{"As an AI, I have no eyes.\n\nwaves ", "roll in."}, true, "Waves roll in."},
      {{"  hello", " there.\n\nAs an AI, I cannot."}, false, "  Hello there.\n\nAs an AI, I cannot."},
  };
  for (const auto& c : cases) {
    DriverHarness run({ScriptedModel::streaming(c.pieces)});
    auto& driver = run.driver();
    driver.streamAnswer(askingFor("answer"), c.byParagraphs);
    EXPECT_EQ(driver.spoken, c.shown);
    EXPECT_EQ(driver.modelCalls, 1);
    EXPECT_EQ(driver.speaking, 2);
  }
}

TEST(StreamedAnswers, LeaveTheLastParagraphUnshownWhenTheStreamFails) {
  DriverHarness run({ScriptedModel::streaming({"first part.\n\nunfinished"}, ModelError::other("broken"))});
  auto& driver = run.driver();
  EXPECT_THROW(driver.streamAnswer(askingFor("answer"), true), ModelError);
  EXPECT_EQ(driver.spoken, "First part.");
}

TEST(StreamedAnswers, EndAsCancelledWhenThePersonStopsTheRun) {
  DriverHarness run({ScriptedModel::hanging()});
  auto& driver = run.driver();
  const auto model = run.model;
  const auto control = run.control;
  auto stopper = whenReady([model] { return model->requests().size() == 1; }, [control] { control->cancel(); });
  EXPECT_THROW(driver.streamAnswer(askingFor("answer"), false), Stop);
  EXPECT_EQ(driver.spoken, "");
}

TEST(StreamedAnswers, CollectedAsTextAreTrimmedAndAFailedOneStillCountsItsInput) {
  DriverHarness run({ScriptedModel::streaming({"  an ", "answer \n"}), ScriptedModel::failing(ModelError::other("x"))});
  auto& driver = run.driver();
  EXPECT_EQ(driver.callModelForText({"answer", "", "12345678", std::nullopt, {}}), "an answer");
  EXPECT_THROW(driver.callModelForText({"answer", "", "12345678", std::nullopt, {}}), ModelError);
  EXPECT_EQ(driver.usage.inputTokens, 4);
  const auto events = run.events();
  EXPECT_EQ(events.back().kind.as<Kind::ModelCallFinished>()->outputTokens, 0);
  EXPECT_EQ(events.back().lane, Lane::composer);
}

TEST(Approvals, GiveTheAnswerGivenEarlyAtOnce) {
  DriverHarness run;
  auto& driver = run.driver();
  const UUID approval = UUID::random();
  run.control->answer(approval, true);
  EXPECT_EQ(driver.awaitReply(approval), RunControl::Reply::granted);
  EXPECT_LT(driver.waited, 100ms);
}

TEST(Approvals, LeaveTheTimeWaitedForThePersonOutOfTheRunsTime) {
  DriverHarness run({ScriptedModel::text("after the wait")});
  // Margins wide enough that a loaded machine, which delays the threads and
  // may stop every process for a second or two, keeps the run's own work
  // well inside its time while the wait outlasts it.
  run.parts.limits.wallTime = 2500ms;
  auto& driver = run.driver();
  const UUID approval = UUID::random();
  const auto control = run.control;
  std::jthread person([control, approval] {
    std::this_thread::sleep_for(3000ms);
    control->answer(approval, false);
  });
  EXPECT_EQ(driver.awaitReply(approval), RunControl::Reply::denied);
  EXPECT_GT(driver.waited, run.parts.limits.wallTime);
  // More than the wall time has passed, but the run has worked for almost none of it.
  EXPECT_NO_THROW(driver.checkpoint());
  EXPECT_EQ(driver.callModel(askingFor("plan"), Lane::planner), JSONValue("after the wait"));
}

TEST(Approvals, EndAsCancelledWhenTheRunIsStoppedWhileItWaits) {
  DriverHarness run;
  auto& driver = run.driver();
  const UUID approval = UUID::random();
  const auto control = run.control;
  std::jthread person([control] {
    std::this_thread::sleep_for(20ms);
    control->cancel();
  });
  EXPECT_EQ(driver.awaitReply(approval), RunControl::Reply::cancelled);
  EXPECT_GE(driver.waited, 10ms);
  EXPECT_THROW(driver.checkpoint(), Stop);
}

TEST(NetworkRecord, ReportsEachRequestOfThisRunOnceWhetherTheWatchOrTheLastReadingSawIt) {
  DriverHarness run({ScriptedModel::hanging()});
  const auto ledger = std::make_shared<MemoryLedger>();
  run.parts.ledger = ledger;
  run.parts.limits.wallTime = 300ms;
  auto& driver = run.driver();
  auto watch = driver.watchEgress();
  ASSERT_TRUE(watch.has_value());
  const auto seen = ledger->entries().size();
  ASSERT_EQ(seen, 0u);
  const LedgerEntry mine = ledgerEntry(driver.id), others = ledgerEntry(UUID::random()), nobodys = ledgerEntry({});
  const LedgerEntry missed = ledgerEntry(driver.id);
  ledger->record(mine);
  ledger->record(others);
  ledger->record(nobodys);
  ledger->record(missed, false);
  // The run takes the watch's reports while it waits; the model call times out.
  EXPECT_THROW(driver.callModel(askingFor("plan"), Lane::planner), Stop);
  watch->request_stop();
  watch->join();
  driver.collectEgress();
  std::vector<UUID> reported;
  for (const auto& event : run.events()) {
    if (const auto* egress = event.kind.as<Kind::Egress>()) reported.push_back(egress->entry.id);
  }
  EXPECT_EQ(reported, (std::vector<UUID>{mine.id, missed.id}));
  EXPECT_EQ(driver.egress.size(), 2u);
}

TEST(NetworkRecord, IsNotWatchedWithoutALedger) {
  DriverHarness run;
  auto& driver = run.driver();
  EXPECT_FALSE(driver.watchEgress().has_value());
  driver.collectEgress();
  EXPECT_TRUE(run.events().empty());
}

RunOrigin routineOrigin(std::optional<Presence> presence) {
  return {Initiator{Initiator::Routine{UUID::random(), "Every Friday at 5"}}, presence, std::nullopt};
}

TEST(UnattendedRuns, LeaveAnApprovalUndoneWhenNobodyIsAtTheMac) {
  DriverHarness run({}, "tidy my downloads", routineOrigin(std::nullopt));
  auto& driver = run.driver();
  ApprovalRequest approval;
  approval.id = UUID::random();
  approval.title = "Move 3 files to Archive?";
  const std::string text =
      "Left undone: nobody was at the Mac to say yes to \u201CMove 3 files to Archive\u201D, so it was not done. It "
      "waits for you.";
  try {
    driver.refuseUnattended(approval);
    FAIL() << "the approval would have been asked";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::declined(text));
  }
  const auto events = run.events();
  ASSERT_EQ(kindNames(events), (std::vector<std::string>{"decided", "doorRefused"}));
  EXPECT_EQ(events[0].lane, Lane::gate);
  EXPECT_EQ(events[0].kind.as<Kind::Decided>()->record,
            (DecisionRecord{"approval", "left undone: nobody at the Mac", 1.0, DecisionRecord::Source::rule,
                            Verdict::escalate, 0}));
  EXPECT_EQ(*events[1].kind.as<Kind::DoorRefused>(), (Kind::DoorRefused{"nobody-there", text}));
}

TEST(UnattendedRuns, AskAsUsualWhenThePersonIsThere) {
  const std::vector<RunOrigin> attended{RunOrigin::byPerson(), routineOrigin(Presence{false, 12})};
  for (const auto& origin : attended) {
    DriverHarness run({}, "tidy my downloads", origin);
    auto& driver = run.driver();
    ApprovalRequest approval;
    approval.title = "Move?";
    EXPECT_NO_THROW(driver.refuseUnattended(approval));
    EXPECT_NO_THROW(driver.refuseUnattendedStep(*describedTool("trash_items", "files", RiskTier::destructive,
                                                               {Effect::deletes}),
                                                "trash_items", {}));
    EXPECT_TRUE(run.events().empty());
  }
}

TEST(UnattendedRuns, RunOnlyStepsThatNeitherDeleteNorSendNorGoOnline) {
  struct Case {
    std::shared_ptr<Tool> tool;
    bool refused;
  };
  const std::vector<Case> cases{
      {describedTool("find_files", "files", RiskTier::read), false},
      {describedTool("move_files", "files", RiskTier::reversibleWrite, {Effect::writes}), false},
      {describedTool("look_up", "web", RiskTier::read, {Effect::reads, Effect::network}), true},
      {describedTool("trash_items", "files", RiskTier::destructive, {Effect::deletes}), true},
      {describedTool("send_mail", "mail", RiskTier::outward, {Effect::sends}), true},
  };
  for (const auto& c : cases) {
    DriverHarness run({}, "tidy my downloads", routineOrigin(Presence{true, 0}));
    auto& driver = run.driver();
    const ToolSpec spec = c.tool->spec();
    const JSONValue::Object arguments{{"path", "~/Downloads"}, {"ignored", 1}};
    if (!c.refused) {
      EXPECT_NO_THROW(driver.refuseUnattendedStep(*c.tool, spec.name, arguments)) << spec.name;
      EXPECT_TRUE(driver.records.empty());
      continue;
    }
    EXPECT_THROW(driver.refuseUnattendedStep(*c.tool, spec.name, arguments), Stop) << spec.name;
    ASSERT_EQ(driver.records.size(), 1u);
    EXPECT_EQ(driver.records[0], (StepRecord{spec.name + "(path=~/Downloads)", StepRecord::State::refused,
                                             "nobody was at the Mac", std::nullopt, Provenance::personal,
                                             std::nullopt, false}));
    EXPECT_EQ(kindNames(run.events()), (std::vector<std::string>{"doorRefused"}));
  }
}

TEST(UnattendedRuns, ReadTimeWordsAgainstTheMomentTheRoutineFellDue) {
  const Date due = std::chrono::system_clock::now() - 5min;
  RunOrigin origin = routineOrigin(std::nullopt);
  origin.due = due;
  DriverHarness late({}, "tidy", origin);
  EXPECT_EQ(late.driver().referenceDate(), due);
  DriverHarness now;
  EXPECT_LT(std::chrono::system_clock::now() - now.driver().referenceDate(), 1min);
}

TEST(RunAttempts, ABareTopicThatWouldGoOnlineIsNotUnderstoodBeforeAnyPlanning) {
  const Route online{"web_research", false, true, {WebSource::openWeb}, std::nullopt};
  const Route offline{"web_research", false, false, {}, std::nullopt};
  struct Case {
    std::string request;
    Route route;
    bool notUnderstood;
  };
  const Case cases[] = {
      {"ancient roman architecture", online, true},
      {"ancient roman architecture", offline, false},
      {"Vienna opera house", online, false},         // names a place
      {"find roman architecture", online, false},    // a verb
  };
  for (const auto& c : cases) {
    DriverHarness run({}, c.request);
    run.parts.tools = {};
    auto& driver = run.driver();
    driver.typed = c.request;
    if (c.notUnderstood) {
      EXPECT_EQ(driver.attemptByIntent(c.route, c.request), Outcome::answered);
      EXPECT_TRUE(driver.spoken.starts_with("I didn't quite follow that. What would you like to do? ")) << driver.spoken;
    } else {
      // Without web tools the request reaches the domain's tools and is refused there.
      EXPECT_THROW(driver.attemptByIntent(c.route, c.request), Stop) << c.request;
    }
    EXPECT_TRUE(run.model->purposes().empty()) << c.request;
  }
}

}  // namespace
}  // namespace ostrin::engine
