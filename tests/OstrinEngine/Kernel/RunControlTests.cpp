#include "OstrinEngine/Kernel/FirstResult.hpp"
#include "OstrinEngine/Kernel/Mailbox.hpp"
#include "OstrinEngine/Kernel/RunControl.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::engine {
namespace {

using Reply = RunControl::Reply;

TEST(RunControl, GivesAnAnswerThatCameBeforeTheRunAskedAtOnce) {
  RunControl control;
  const auto mailbox = Mailbox::make();
  const UUID granted = UUID::random(), denied = UUID::random();
  control.answer(granted, true);
  control.answer(denied, true);
  control.answer(denied, false);  // the later answer replaces the earlier
  EXPECT_EQ(control.reply(granted, *mailbox), Reply::granted);
  EXPECT_EQ(control.reply(denied, *mailbox), Reply::denied);
}

TEST(RunControl, ResumesAWaitWithTheAnswerGivenFromAnotherThread) {
  RunControl control;
  const auto mailbox = Mailbox::make();
  const UUID approval = UUID::random();
  // The job runs once the run waits, so the answer is not an early one.
  std::atomic<bool> asked{false};
  std::jthread answering([&] {
    while (!asked) std::this_thread::yield();
    control.answer(approval, false);
  });
  mailbox->post([&] { asked = true; });
  EXPECT_EQ(control.reply(approval, *mailbox), Reply::denied);
}

TEST(RunControl, AnAnswerIsTakenOnceAndOnlyByTheApprovalItAnswers) {
  RunControl control;
  const auto mailbox = Mailbox::make();
  const UUID earlier = UUID::random(), later = UUID::random();
  control.answer(earlier, true);
  EXPECT_EQ(control.reply(earlier, *mailbox), Reply::granted);
  // The yes to the earlier approval is gone: neither the later approval nor
  // a second wait on the earlier one takes it; each waits for its own answer.
  for (const UUID& approval : {later, earlier}) {
    const auto asked = std::make_shared<std::atomic<bool>>(false);
    std::jthread answering([&control, asked, approval] {
      while (!*asked) std::this_thread::yield();
      control.answer(approval, false);
    });
    mailbox->post([asked] { *asked = true; });
    EXPECT_EQ(control.reply(approval, *mailbox), Reply::denied);
    *asked = true;  // lets the answering thread end even when the reply did not wait
  }
}

TEST(RunControl, AStopEndsEveryWaitAsCancelledAndEveryLaterOneEvenWithAnEarlyAnswer) {
  RunControl control;
  const auto mailbox = Mailbox::make();
  const UUID approval = UUID::random(), answeredEarly = UUID::random();
  control.answer(answeredEarly, true);
  std::atomic<bool> asked{false};
  std::jthread stopper([&] {
    while (!asked) std::this_thread::yield();
    control.cancel();
  });
  mailbox->post([&] { asked = true; });
  EXPECT_EQ(control.reply(approval, *mailbox), Reply::cancelled);
  EXPECT_EQ(control.reply(answeredEarly, *mailbox), Reply::cancelled);
  EXPECT_TRUE(control.isCancelled());
}

TEST(RunControl, AStopCallsTheAbandonHookEachTimeWhileItIsSet) {
  RunControl control;
  int calls = 0;
  control.setAbandon([&] { ++calls; });
  control.cancel();
  control.cancel();
  EXPECT_EQ(calls, 2);
  control.clearAbandon();
  control.cancel();
  EXPECT_EQ(calls, 2);
  // A hook set on a stopped run is called at once.
  control.setAbandon([&] { ++calls; });
  EXPECT_EQ(calls, 3);
}

TEST(Mailbox, RunsJobsInTheOrderPostedOnTheWaitingThreadUntilItsConditionHolds) {
  const auto mailbox = Mailbox::make();
  std::vector<std::string> seen;
  const auto waiting = std::this_thread::get_id();
  bool done = false;
  std::jthread worker([&] {
    for (const std::string name : {"a", "b", "c"}) {
      mailbox->post([&seen, &waiting, name] {
        EXPECT_EQ(std::this_thread::get_id(), waiting);
        seen.push_back(name);
      });
    }
    mailbox->post([&] { done = true; });
  });
  mailbox->runUntil([&] { return done; });
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Mailbox, DropsWhatIsPostedOnceClosed) {
  const auto mailbox = Mailbox::make();
  int ran = 0;
  mailbox->post([&] { ++ran; });
  mailbox->close();
  mailbox->post([&] { ++ran; });
  mailbox->runPending();
  EXPECT_EQ(ran, 0);
}

TEST(FirstResult, KeepsTheFirstOfItsOffersWhetherTheWaitCameBeforeOrAfter) {
  const auto mailbox = Mailbox::make();
  FirstResult<std::string> before;
  EXPECT_TRUE(before.offer(std::string("first")));
  EXPECT_FALSE(before.offer(std::string("second")));
  EXPECT_EQ(std::get<0>(before.value(*mailbox)), "first");

  const auto after = std::make_shared<FirstResult<std::string>>();
  std::jthread offering([after] {
    after->offerFailure(std::make_exception_ptr(std::runtime_error("late")));
    after->offer(std::string("later"));
  });
  const auto result = after->value(*mailbox);
  ASSERT_EQ(result.index(), 1u);
  EXPECT_THROW(std::rethrow_exception(std::get<1>(result)), std::runtime_error);
}

}  // namespace
}  // namespace ostrin::engine
