#include "OstrinAgentUI/Runs/OstrinActivity.hpp"
#include "OstrinAgentUI/Runs/RunModel.hpp"
#include "OstrinDesign/Surfaces/QuestionCardModel.hpp"
#include "OstrinSpec/Runs/Engine.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"
#include "ModelFixtures.hpp"
#include "RunFixtures.hpp"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ostrin {
namespace {

using namespace fixtures;
using ModelKind = EngineEvent::Kind;

}  // namespace

TEST(RunModel, SendRefusesBlankWordsAndWhileWorking) {
  ModelFixture fixture;
  QSignalSpy working(&fixture.model, &RunModel::isWorkingChanged);
  EXPECT_FALSE(fixture.model.send(" \n\t "));
  EXPECT_TRUE(fixture.engine->starts.empty());
  const auto first = fixture.sendWords();
  EXPECT_EQ(working.count(), 1);
  EXPECT_FALSE(fixture.model.send("another"));
  EXPECT_EQ(fixture.engine->starts.size(), 1U);
  // The run keeps the words the engine took.
  EXPECT_EQ(fixture.model.run(first)->request, "Taken: tidy my desktop");
  EXPECT_EQ(fixture.model.currentID(), first);
  EXPECT_EQ(fixture.model.thread(), std::vector<UUID>{first});
  EXPECT_EQ(fixture.model.count(), 1);
}

TEST(RunModel, AttachedFilesAreCarriedAsDataAndUnsafeNamesDropped) {
  ModelFixture fixture;
  const auto id = fixture.model.send("summarise these",
                                     {"/home/p/a.pdf", "/home/p/b\n/home/p/.ssh/id_rsa", "/home/p/\"c\".pdf",
                                      "/home/p/d.pdf "});
  ASSERT_TRUE(id);
  EXPECT_EQ(fixture.model.run(*id)->files, (std::vector<std::string>{"/home/p/a.pdf", "/home/p/d.pdf "}));
  EXPECT_EQ(fixture.engine->starts[0].request, "Taken: summarise these\n/home/p/a.pdf\n\"/home/p/d.pdf \"");
}

TEST(RunModel, FollowUpInheritsTheLastFinishedRunsContextOnly) {
  ModelFixture fixture;
  const auto first = fixture.sendWords();
  auto receipt = receiptOf(Outcome::answered);
  receipt.context = TurnContext{};
  receipt.context->request = "tidy my desktop";
  fixture.finish(first, receipt);
  ASSERT_FALSE(fixture.model.isWorking());

  ASSERT_TRUE(fixture.model.send("and the downloads", {}, {}, std::nullopt, true));
  EXPECT_EQ(fixture.engine->starts[1].context, receipt.context);
  fixture.engine->end(fixture.model.thread().back());
  EXPECT_TRUE(pumpUntil([&] { return !fixture.model.isWorking(); }));

  // The last run ended without a receipt: nothing to follow.
  ASSERT_TRUE(fixture.model.send("again", {}, {}, std::nullopt, true));
  EXPECT_FALSE(fixture.engine->starts[2].context);
}

TEST(RunModel, DuplicatesOrAttachedTextStartWithoutContext) {
  ModelFixture fixture;
  const auto first = fixture.sendWords();
  auto receipt = receiptOf(Outcome::answered);
  receipt.context = TurnContext{};
  fixture.finish(first, receipt);
  ASSERT_TRUE(fixture.model.send("delete these", {}, {DuplicateGroup{}}, std::nullopt, true));
  EXPECT_FALSE(fixture.engine->starts[1].context);
  fixture.finish(fixture.track(fixture.model.thread().back()), receipt);
  ASSERT_TRUE(fixture.model.send("explain", {}, {}, AttachedText{"selected words", std::nullopt}, true));
  EXPECT_TRUE(fixture.engine->starts[2].attached);
  EXPECT_FALSE(fixture.engine->starts[2].context);
}

TEST(RunModel, EventsAreAppliedInOneBatchOnceEach) {
  ModelFixture fixture;
  const auto id = fixture.sendWords();
  QSignalSpy revisions(&fixture.model, &RunModel::revisionChanged);
  std::vector<EngineEvent> seen;
  fixture.model.onEvent = [&](const EngineEvent& event) { seen.push_back(event); };

  fixture.emitEvent(id, ModelKind::AnswerDelta{"Three "});
  const auto second = fixture.emitEvent(id, ModelKind::AnswerDelta{"files."});
  ASSERT_TRUE(pumpUntil([&] { return fixture.model.pendingEvents() == 2; }));
  // The same event over the engine-wide feed as well.
  fixture.engine->feed.send(second);
  ASSERT_TRUE(pumpUntil([&] { return fixture.model.pendingEvents() == 3; }));
  // Nothing is applied before the batch's wait is over, and the batch waits once.
  EXPECT_EQ(fixture.scheduler->delays, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(16)});
  EXPECT_TRUE(fixture.model.run(id)->answer.empty());
  fixture.scheduler->runAll();
  EXPECT_EQ(seen.size(), 3U);
  EXPECT_EQ(fixture.model.run(id)->answer, "Three files.");
  EXPECT_EQ(revisions.count(), 1);

  // The next event waits for a batch of its own.
  fixture.emitEvent(id, ModelKind::AnswerDelta{"!"});
  fixture.deliver(1);
  EXPECT_EQ(fixture.model.run(id)->answer, "Three files.!");
  EXPECT_EQ(fixture.scheduler->delays.size(), 2U);
}

TEST(RunModel, EventsOfRunsItDoesNotHoldOnlyReachOnEvent) {
  ModelFixture fixture;
  std::vector<EngineEvent> seen;
  fixture.model.onEvent = [&](const EngineEvent& event) { seen.push_back(event); };
  EventSequence stranger(UUID::random());
  fixture.engine->feed.send(stranger.next(ModelKind::AnswerDelta{"elsewhere"}));
  fixture.deliver(1);
  EXPECT_EQ(seen.size(), 1U);
  EXPECT_TRUE(fixture.model.runs().empty());
}

TEST(RunModel, CommandsApplyWhatArrivedFirstAndAnswerOnce) {
  ModelFixture fixture;
  const auto id = fixture.sendWords();
  const auto asked = approvalAbout(std::nullopt);
  fixture.emitEvent(id, ModelKind::ApprovalRequested{asked});
  ASSERT_TRUE(pumpUntil([&] { return !fixture.scheduler->works.empty(); }));
  // The answer flushes the queued question before it looks for it.
  QSignalSpy asking(&fixture.model, &RunModel::isAskingChanged);
  fixture.model.answer(asked.id, true);
  ASSERT_EQ(fixture.engine->answers.size(), 1U);
  EXPECT_EQ(fixture.engine->answers[0], std::pair(asked.id, true));
  EXPECT_EQ(fixture.model.run(id)->questions[0].answer,
            RunState::Question::Answer{RunState::Question::Sending{true}});
  // Asking turned on with the flush and off with the answer.
  EXPECT_EQ(asking.count(), 2);
  EXPECT_FALSE(fixture.model.isAsking());
  fixture.model.answer(asked.id, false);
  fixture.model.answer(UUID::random(), true);
  EXPECT_EQ(fixture.engine->answers.size(), 1U);
}

TEST(RunModel, QuestionCardAnswersItsQuestionOnce) {
  ModelFixture fixture;
  const auto id = fixture.sendWords();
  const auto runText = QString::fromStdString(id.text());
  EXPECT_EQ(fixture.model.questionCard(runText), nullptr);
  fixture.emitEvent(id, ModelKind::ApprovalRequested{
                            approvalAbout(std::nullopt, {fileChange(Change::Kind::trashed, "/h/a.pdf", "Trash a.pdf")})});
  fixture.deliver(1);
  auto* card = qobject_cast<QuestionCardModel*>(fixture.model.questionCard(runText));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(fixture.model.questionCard(runText), card);
  EXPECT_EQ(card->detail(), QStringLiteral("It goes to the Trash. You can undo this."));
  card->confirm();
  card->confirm();
  ASSERT_EQ(fixture.engine->answers.size(), 1U);
  EXPECT_TRUE(fixture.engine->answers[0].second);
  EXPECT_EQ(fixture.model.questionCard(runText), nullptr);
}

TEST(RunModel, StopActsOnlyOnARunThatHasNotEnded) {
  ModelFixture fixture;
  const auto id = fixture.sendWords();
  fixture.model.stop();
  EXPECT_EQ(fixture.engine->stops, std::vector<UUID>{id});
  EXPECT_TRUE(fixture.model.run(id)->isStopping);
  fixture.finish(id, receiptOf(Outcome::cancelled));
  fixture.model.stop();
  fixture.model.stop(id);
  EXPECT_EQ(fixture.engine->stops.size(), 1U);
  EXPECT_FALSE(fixture.model.isWorking());
}

TEST(RunModel, PutBackRecordsTheEnginesReplyAndRunsOnce) {
  ModelFixture fixture;
  const auto id = fixture.sendWords();
  const auto a = fileChange(Change::Kind::moved, "/h/a");
  const auto b = fileChange(Change::Kind::moved, "/h/b");
  const auto c = fileChange(Change::Kind::moved, "/h/c");
  fixture.finish(id, receiptOf(Outcome::completed, {a, b, c}, true));

  std::vector<Change> filesBack;
  int putBacks = 0;
  fixture.model.onPutBack = [&](const UUID& run, const std::vector<Change>&) { putBacks += run == id; };
  fixture.model.onFilesBack = [&](const std::vector<Change>& changes) { filesBack = changes; };
  fixture.engine->undoing = [&]() -> std::vector<Change> {
    throw UndoError(UndoError::Reason::incomplete, {a, b}, {"c could not be put back."});
  };
  {
    // Held, so the second put-back finds the first still working.
    std::unique_lock hold(fixture.engine->undoLock);
    fixture.model.putBack(id);
    EXPECT_TRUE(fixture.model.run(id)->undo.is<RunState::UndoState::Working>());
    fixture.model.putBack(id);
  }
  ASSERT_TRUE(pumpUntil([&] { return putBacks == 1; }));
  const auto* partly = fixture.model.run(id)->undo.as<RunState::UndoState::PartlyRestored>();
  ASSERT_NE(partly, nullptr);
  EXPECT_EQ(partly->changes, (std::vector<Change>{a, b}));
  EXPECT_EQ(filesBack, (std::vector<Change>{a, b}));

  fixture.engine->undoing = [&]() -> std::vector<Change> { throw std::runtime_error(""); };
  fixture.model.putBack(id);
  EXPECT_EQ(fixture.model.run(id)->putBackBefore, (std::vector<Change>{a, b}));
  ASSERT_TRUE(pumpUntil([&] { return fixture.model.run(id)->undo.is<RunState::UndoState::PartlyRestored>(); }));
  EXPECT_EQ(fixture.model.run(id)->undo.as<RunState::UndoState::PartlyRestored>()->message,
            "Nothing was put back. Try again in a moment.");
  EXPECT_EQ(putBacks, 1);
}

TEST(RunModel, StreamEndingWithoutReceiptEndsTheRun) {
  ModelFixture fixture;
  const auto id = fixture.sendWords();
  fixture.engine->end(id);
  ASSERT_TRUE(pumpUntil([&] { return !fixture.model.isWorking(); }));
  EXPECT_TRUE(fixture.model.run(id)->endedWithoutReceipt);
  EXPECT_EQ(fixture.model.activity(), StageState::Activity::failed);
}

TEST(RunModel, AdoptedRunWaitsToBecomeCurrentUntilThePersonsRunEnds) {
  ModelFixture fixture;
  const auto own = fixture.sendWords();
  auto routine = fixture.engine->begin({"water the plants", std::nullopt, std::nullopt});
  const auto adopted = routine.id;
  fixture.sequences.emplace(adopted, EventSequence(adopted));
  // An event of the routine's run went over the feed before it was taken in.
  fixture.engine->feed.send(fixture.emitEvent(adopted, ModelKind::AnswerDelta{"Watered."}));
  fixture.model.adoptRoutineRun(std::move(routine), "Plants");
  fixture.model.adoptRoutineRun(fixture.engine->begin({"again", std::nullopt, std::nullopt}), "Plants");
  EXPECT_EQ(fixture.model.count(), 3);
  // The person's run stays current, so Stop still stops it.
  EXPECT_EQ(fixture.model.currentID(), own);
  fixture.model.stop();
  EXPECT_EQ(fixture.engine->stops, std::vector<UUID>{own});
  fixture.model.stop(adopted);
  EXPECT_EQ(fixture.engine->stops, (std::vector<UUID>{own, adopted}));

  fixture.finish(own, receiptOf(Outcome::cancelled));
  EXPECT_EQ(fixture.model.currentID(), adopted);
  EXPECT_TRUE(fixture.model.isWorking());
  // The event the feed brought too early comes again on the run's own stream.
  EXPECT_TRUE(pumpUntil([&] {
    fixture.scheduler->runAll();
    return fixture.model.run(adopted)->answer == "Watered.";
  }));
  EXPECT_EQ(fixture.model.run(adopted)->routine, "Plants");
}

TEST(RunModel, SharedWorkingFlagIsOnWhileAnyModelWorks) {
  ModelFixture conversation;
  ModelFixture health;
  const auto id = conversation.sendWords();
  EXPECT_TRUE(OstrinActivity::shared().isWorking());
  // The idle model's refresh does not turn off the other's work.
  health.model.refresh();
  EXPECT_TRUE(OstrinActivity::shared().isWorking());
  conversation.finish(id, receiptOf(Outcome::answered));
  EXPECT_FALSE(OstrinActivity::shared().isWorking());
}

TEST(RunModel, ShowRebuildsTheThreadByTimeAndRaisesTheSerial) {
  ModelFixture fixture;
  std::vector<UUID> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(fixture.sendWords("request " + std::to_string(i)));
    fixture.finish(ids.back(), receiptOf(Outcome::answered));
    if (i == 1) fixture.model.newConversation();
  }
  ASSERT_EQ(fixture.model.thread(), (std::vector<UUID>{ids[2], ids[3]}));
  fixture.model.show(ids[0]);
  EXPECT_EQ(fixture.model.thread(), (std::vector<UUID>{ids[0], ids[2], ids[3]}));
  fixture.model.show(ids[1]);
  EXPECT_EQ(fixture.model.thread(), ids);
  QSignalSpy threadChanges(&fixture.model, &RunModel::threadChanged);
  fixture.model.show(ids[2]);
  EXPECT_EQ(threadChanges.count(), 0);
  EXPECT_EQ(fixture.model.revealed()->serial, 3);

  fixture.model.newConversation();
  EXPECT_TRUE(fixture.model.thread().empty());
  EXPECT_FALSE(fixture.model.revealed());
  EXPECT_FALSE(fixture.model.currentID());
  EXPECT_EQ(fixture.model.count(), 4);
  EXPECT_EQ(fixture.model.activity(), StageState::Activity::idle);
}

TEST(RunModel, AttachmentsWaitForTheComposer) {
  ModelFixture fixture;
  QSignalSpy attach(&fixture.model, &RunModel::attachRequestsChanged);
  fixture.model.attach({});
  EXPECT_EQ(attach.count(), 0);
  fixture.model.attach({"/home/p/a.pdf"});
  EXPECT_EQ(fixture.model.attachRequests(), 1);
  EXPECT_EQ(fixture.model.askFocusRequests(), 1);
  EXPECT_EQ(fixture.model.takeAttachments(), std::vector<std::string>{"/home/p/a.pdf"});
  EXPECT_TRUE(fixture.model.takeAttachments().empty());
}

}  // namespace ostrin
