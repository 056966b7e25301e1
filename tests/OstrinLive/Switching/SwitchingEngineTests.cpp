#include "OstrinLive/Switching/SwitchingEngine.hpp"

#include "OstrinLive/Switching/SwitchingStorage.hpp"

#include <gtest/gtest.h>

#include <mutex>

namespace ostrin::live {
namespace {

// An engine that notes every call it gets, under its own name.
class NotingEngine final : public Engine {
 public:
  NotingEngine(std::string name, std::shared_ptr<std::vector<std::string>> calls)
      : name_(std::move(name)), calls_(std::move(calls)) {}

  Run start(std::string request) override { return started("start " + request); }
  Run startFollowing(std::string request, std::optional<TurnContext>) override {
    return started("follow " + request);
  }
  Run startWithSelection(std::string request, AttachedText) override { return started("selection " + request); }
  Run startFromOrigin(std::string request, RunOrigin) override { return started("origin " + request); }
  void answerApproval(const UUID&, bool granted) override { note(granted ? "approve yes" : "approve no"); }
  void stop(const UUID&) override { note("stop"); }
  std::vector<Change> undo(const UUID&) override {
    note("undo");
    throw UndoError(UndoError::Reason::noRecord, {}, {});
  }
  Broadcast<EngineEvent>::Listener events() override { return feed.listen(); }

  Broadcast<EngineEvent> feed;

 private:
  Run started(const std::string& call) {
    note(call);
    return Run{UUID::random(), call, AsyncStream<EngineEvent>::make().first};
  }
  void note(const std::string& call) {
    const std::lock_guard guard(lock_);
    calls_->push_back(name_ + " " + call);
  }

  std::string name_;
  std::shared_ptr<std::vector<std::string>> calls_;
  std::mutex lock_;
};

EngineEvent eventOf(const UUID& run, std::int64_t seq) {
  EngineEvent event;
  event.run = run;
  event.seq = seq;
  return event;
}

class SwitchingEngineTests : public testing::Test {
 protected:
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<NotingEngine> first = std::make_shared<NotingEngine>("first", calls);
  std::shared_ptr<NotingEngine> second = std::make_shared<NotingEngine>("second", calls);
  std::shared_ptr<NotingEngine> third = std::make_shared<NotingEngine>("third", calls);
};

TEST_F(SwitchingEngineTests, ARunStaysWithTheEngineThatStartedIt) {
  SwitchingEngine engine(first);
  const ostrin::Run before = engine.start("tidy Downloads");
  engine.use(second);
  const ostrin::Run after = engine.startFollowing("and the Desktop", std::nullopt);
  engine.stop(before.id);
  engine.stop(after.id);
  EXPECT_THROW(engine.undo(before.id), UndoError);
  // A run it never saw goes to the engine in use, whose failure comes back as it is.
  EXPECT_THROW(engine.undo(UUID::random()), UndoError);
  EXPECT_EQ(*calls, (std::vector<std::string>{"first start tidy Downloads", "second follow and the Desktop",
                                              "first stop", "second stop", "first undo", "second undo"}));
}

TEST_F(SwitchingEngineTests, AnApprovalGoesToEveryEngineHeldInTheOrderGiven) {
  SwitchingEngine engine(first);
  engine.use(second);
  engine.use(third);
  engine.answerApproval(UUID::random(), true);
  EXPECT_EQ(*calls, (std::vector<std::string>{"first approve yes", "second approve yes", "third approve yes"}));
}

TEST_F(SwitchingEngineTests, TheFeedCarriesTheEventsOfEveryEngineHeldToEveryListener) {
  SwitchingEngine engine(first);
  auto early = engine.events();
  const ostrin::Run run = engine.start("tidy Downloads");
  engine.use(second);
  auto late = engine.events();
  {
    auto dropped = engine.events();
  }
  // The replaced engine still feeds the listeners, before and after the switch.
  first->feed.send(eventOf(run.id, 4));
  for (auto* listener : {&early, &late}) {
    const auto event = listener->next();
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->run, run.id);
    EXPECT_EQ(event->seq, 4);
  }
  const UUID other = UUID::random();
  second->feed.send(eventOf(other, 1));
  EXPECT_EQ(early.next()->run, other);
  EXPECT_EQ(late.next()->run, other);
}

// A storage service that answers with the overview it was made with.
class FixedStorage final : public StorageProviding {
 public:
  FixedStorage(std::uint64_t total, bool cleans) : cleans_(cleans) { overview_.volumeTotal = total; }
  StorageOverview scan(bool, std::stop_token) override { return overview_; }
  StorageOverview overview(std::stop_token) override { return overview_; }
  bool cleaningEnabled() const override { return cleans_; }

 private:
  StorageOverview overview_;
  bool cleans_;
};

TEST(SwitchingStorage, AnswersForTheServiceInUseFromTheMomentOfTheSwitch) {
  SwitchingStorage storage(std::make_shared<FixedStorage>(100, false));
  EXPECT_EQ(storage.overview({}).volumeTotal, 100u);
  EXPECT_FALSE(storage.cleaningEnabled());
  storage.use(std::make_shared<FixedStorage>(200, true));
  EXPECT_TRUE(storage.cleaningEnabled());
  EXPECT_EQ(storage.scan(false, {}).volumeTotal, 200u);
  EXPECT_EQ(storage.latestOverview({})->volumeTotal, 200u);
  EXPECT_EQ(storage.recentlyDeletedInfo({}), std::nullopt);
}

}  // namespace
}  // namespace ostrin::live
