#include "Ostrin_Kivo/Product/Product.hpp"

#include "OstrinAgentUI/Runs/RunModel.hpp"
#include "OstrinDesign/Style/PageShowing.hpp"
#include "OstrinLive/Assembly/OstrinLive.hpp"
#include "OstrinSpec/Runs/Engine.hpp"
#include "OstrinSpec/Settings/SettingsStore.hpp"
#include "Ostrin_Kivo/Settings/AppSettings.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>

namespace {

using ostrin::Page;
using ostrin::PageShowing;
using ostrin::kivo::AppSettings;
using ostrin::kivo::Confirmation;
using ostrin::kivo::LaunchOptions;
using ostrin::kivo::Product;

class ProductMemoryStore final : public ostrin::SettingsStore {
 public:
  std::optional<bool> boolValue(const std::string&) const override { return std::nullopt; }
  void setBool(bool, const std::string&) override {}
  std::optional<std::vector<std::string>> strings(const std::string&) const override { return std::nullopt; }
  void setStrings(const std::vector<std::string>&, const std::string&) override {}
};

// An engine no test starts a run on: page switching and confirmations use none.
class ProductIdleEngine final : public ostrin::Engine {
 public:
  ostrin::Run start(std::string request) override { return idle(std::move(request)); }
  ostrin::Run startFollowing(std::string request, std::optional<ostrin::TurnContext>) override {
    return idle(std::move(request));
  }
  ostrin::Run startWithSelection(std::string request, ostrin::AttachedText) override {
    return idle(std::move(request));
  }
  ostrin::Run startFromOrigin(std::string request, ostrin::RunOrigin) override { return idle(std::move(request)); }
  void answerApproval(const ostrin::UUID&, bool) override {}
  void stop(const ostrin::UUID&) override {}
  std::vector<ostrin::Change> undo(const ostrin::UUID&) override { return {}; }
  ostrin::Broadcast<ostrin::EngineEvent>::Listener events() override { return feed.listen(); }

 private:
  ostrin::Run idle(std::string request) {
    auto [stream, continuation] = ostrin::AsyncStream<ostrin::EngineEvent>::make();
    continuation.finish();
    return ostrin::Run{ostrin::UUID::random(), std::move(request), std::move(stream)};
  }
  ostrin::Broadcast<ostrin::EngineEvent> feed;
};

// An engine whose runs go on working until the test ends them; it keeps the
// requests it was asked to start.
class ProductHeldEngine final : public ostrin::Engine {
 public:
  ostrin::Run start(std::string request) override { return held(std::move(request)); }
  ostrin::Run startFollowing(std::string request, std::optional<ostrin::TurnContext>) override {
    return held(std::move(request));
  }
  ostrin::Run startWithSelection(std::string request, ostrin::AttachedText) override {
    return held(std::move(request));
  }
  ostrin::Run startFromOrigin(std::string request, ostrin::RunOrigin) override { return held(std::move(request)); }
  void answerApproval(const ostrin::UUID&, bool) override {}
  void stop(const ostrin::UUID&) override {}
  std::vector<ostrin::Change> undo(const ostrin::UUID&) override { return {}; }
  ostrin::Broadcast<ostrin::EngineEvent>::Listener events() override { return feed.listen(); }

  void endAll() {
    for (auto& run : open) run.finish();
    open.clear();
  }

  std::vector<std::string> started;

 private:
  ostrin::Run held(std::string request) {
    started.push_back(request);
    auto [stream, continuation] = ostrin::AsyncStream<ostrin::EngineEvent>::make();
    open.push_back(std::move(continuation));
    return ostrin::Run{ostrin::UUID::random(), std::move(request), std::move(stream)};
  }
  std::vector<ostrin::AsyncStream<ostrin::EngineEvent>::Continuation> open;
  ostrin::Broadcast<ostrin::EngineEvent> feed;
};

// A live system with the engine (an idle one by default) and no model; every
// other part of it stays empty, which is what the designated initializers
// below leave out.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
std::unique_ptr<ostrin::live::OstrinLive> productLiveStandIn(
    std::shared_ptr<ostrin::Engine> engine = std::make_shared<ProductIdleEngine>()) {
  return std::make_unique<ostrin::live::OstrinLive>(ostrin::live::OstrinLive{
      .engine = std::move(engine),
      .model = ostrin::ModelInfo(ostrin::AgentAvailability::unavailable),
      .scope = ostrin::Scope("/tmp/box", {"/tmp/box"}, {}, "/tmp/box/.ostrin/Holding")});
}
#pragma GCC diagnostic pop

template <typename Condition>
bool productSettles(Condition condition) {
  QDeadlineTimer deadline(30'000);
  while (!condition() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return condition();
}

class ProductTest : public testing::Test {
 protected:
  ProductTest()
      : settings(std::make_shared<ProductMemoryStore>(), true),
        product(LaunchOptions{}, settings, productLiveStandIn()) {}

  // The shell reports each settled frame of the page being made.
  void drawFrames(Page page) {
    for (int step = 0; step < 3 && product.stillInFront(); ++step) {
      const int current = product.makingStep();
      product.pageAppeared(QString::fromUtf8(toString(page).data()), current);
      productSettles([&] { return product.makingStep() != current || !product.stillInFront(); });
    }
  }

  AppSettings settings;
  Product product;
};

TEST_F(ProductTest, ANewPageIsMadeBehindTheOldOneAndRevealedAfterThreeSettledFrames) {
  QSignalSpy pages(&product, &Product::pageChanged);
  PageShowing* agent = product.pageShowing(QStringLiteral("agent"));
  PageShowing* health = product.pageShowing(QStringLiteral("health"));
  EXPECT_TRUE(agent->isShown());
  EXPECT_FALSE(health->isShown());

  product.showPage(Page::health, true);
  EXPECT_EQ(product.page(), Page::health);
  EXPECT_EQ(product.stillInFront(), Page::agent);
  EXPECT_EQ(product.makingStep(), 0);
  EXPECT_FALSE(product.readying());
  EXPECT_TRUE(product.visited().contains(Page::health));
  EXPECT_TRUE(agent->isShown());
  EXPECT_TRUE(agent->travels());
  EXPECT_TRUE(health->isShown());
  EXPECT_FALSE(health->travels());

  // A report of an old step or another page changes nothing.
  product.pageAppeared(QStringLiteral("health"), 1);
  product.pageAppeared(QStringLiteral("agent"), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(product.makingStep(), 0);

  drawFrames(Page::health);
  EXPECT_EQ(product.stillInFront(), std::nullopt);
  EXPECT_TRUE(health->travels());
  EXPECT_FALSE(agent->isShown());
  EXPECT_TRUE(agent->isEnabled()) << "the old page stays enabled while it fades out";
  ASSERT_TRUE(productSettles([&] { return !agent->isEnabled(); }));
  EXPECT_EQ(pages.count(), 1);
}

TEST_F(ProductTest, APageDrawnBeforeComesBackWithoutBeingMadeAgain) {
  product.showPage(Page::health, false);
  drawFrames(Page::health);
  product.showPage(Page::agent, false);
  EXPECT_TRUE(product.readying());
  EXPECT_EQ(product.stillInFront(), Page::health);
  ASSERT_TRUE(productSettles([&] { return !product.stillInFront(); }));
  EXPECT_FALSE(product.readying());
  EXPECT_EQ(product.page(), Page::agent);
}

TEST_F(ProductTest, GoingBackToThePageInFrontEndsTheSwitchAtOnce) {
  product.showPage(Page::storage, true);
  product.showPage(Page::agent, true);
  EXPECT_EQ(product.page(), Page::agent);
  EXPECT_EQ(product.stillInFront(), std::nullopt);
  // The fallback of the abandoned switch finds it superseded.
  product.showPage(Page::agent, true);
  EXPECT_EQ(product.stillInFront(), std::nullopt);
}

TEST_F(ProductTest, AnUndrawnPageIsRevealedByTheFallback) {
  product.showPage(Page::routines, false);
  ASSERT_TRUE(productSettles([&] { return !product.stillInFront(); }));
  EXPECT_EQ(product.page(), Page::routines);
}

TEST_F(ProductTest, SettingsIsMadeAnewOnEachVisitAndNeverCountsAsVisited) {
  QSignalSpy made(&product, &Product::settingsMadeChanged);
  product.showPage(Page::settings, false);
  drawFrames(Page::settings);
  product.showPage(Page::agent, false);
  productSettles([&] { return !product.stillInFront(); });
  product.showPage(Page::settings, false);
  EXPECT_EQ(made.count(), 2);
  EXPECT_FALSE(product.visited().contains(Page::settings));
  EXPECT_EQ(product.makingStep(), 0);
}

TEST_F(ProductTest, AClosedWindowForgetsThePagesItDrew) {
  product.showPage(Page::health, false);
  drawFrames(Page::health);
  product.setWindowOpen(false);
  EXPECT_TRUE(product.visited().empty());
  product.showPage(Page::storage, false);
  EXPECT_EQ(product.stillInFront(), std::nullopt);
  EXPECT_EQ(product.visited(), std::set<Page>{Page::storage});
  product.setWindowOpen(true);
  EXPECT_EQ(product.visited(), std::set<Page>{Page::storage});
}

TEST_F(ProductTest, ShowingTheCurrentPageOrAnUnknownOneDoesNothing) {
  QSignalSpy pages(&product, &Product::pageChanged);
  QSignalSpy front(&product, &Product::stillInFrontChanged);
  product.showPage(Page::agent, true);
  product.showPage(QStringLiteral("Settings"), true);
  EXPECT_EQ(pages.count(), 0);
  EXPECT_EQ(front.count(), 0);
  EXPECT_EQ(product.pageShowing(QStringLiteral("nowhere")), nullptr);
}

TEST_F(ProductTest, AConfirmationReplacesTheOneShownAndClearsItself) {
  const Confirmation first{ostrin::UUID::random(), "Saved to the sidebar, under Library", "folder.badge.gearshape"};
  const Confirmation second{ostrin::UUID::random(), "Moved it back.", "arrow.uturn.backward"};
  product.announce(first);
  EXPECT_EQ(product.confirmationMap().value(QStringLiteral("text")).toString(),
            QStringLiteral("Saved to the sidebar, under Library"));
  product.announce(second);
  EXPECT_EQ(product.confirmation(), second);
  ASSERT_TRUE(productSettles([&] { return !product.confirmation(); }));
  EXPECT_TRUE(product.confirmationMap().isEmpty());
}

class ProductSendTest : public testing::Test {
 protected:
  ProductSendTest()
      : settings(std::make_shared<ProductMemoryStore>(), true),
        product(LaunchOptions{}, settings, productLiveStandIn(engine)) {
    product.showPage(Page::health, false);
  }
  ~ProductSendTest() override { engine->endAll(); }

  std::shared_ptr<ProductHeldEngine> engine = std::make_shared<ProductHeldEngine>();
  AppSettings settings;
  Product product;
};

TEST_F(ProductSendTest, TrimmedWordsStartARunAndShowTheAgentPage) {
  product.send(" \u00a0tidy my Desktop\n\u2028", {});
  EXPECT_EQ(engine->started, std::vector<std::string>{"tidy my Desktop"});
  EXPECT_EQ(product.page(), Page::agent);
  EXPECT_EQ(product.busyRequest(), std::nullopt);
}

TEST_F(ProductSendTest, BlankWordsDoNothing) {
  for (const char* words : {"", "  \n\t", "\u00a0\u2029"}) product.send(words, {});
  EXPECT_TRUE(engine->started.empty());
  EXPECT_EQ(product.page(), Page::health);
  EXPECT_EQ(product.runModel().count(), 0);
}

TEST_F(ProductSendTest, ARequestWhileAnotherRunsIsNotSentAndNamesTheRunningOne) {
  product.send("tidy my Desktop", {});
  ASSERT_TRUE(product.runModel().isWorking());
  product.showPage(Page::health, false);
  QSignalSpy busy(&product, &Product::busyRequestChanged);

  product.sendRequest(QStringLiteral("empty the Trash"));
  EXPECT_EQ(engine->started, std::vector<std::string>{"tidy my Desktop"});
  EXPECT_EQ(product.busyRequest(), "tidy my Desktop");
  EXPECT_EQ(product.busyRequestText(), QStringLiteral("tidy my Desktop"));
  EXPECT_EQ(product.page(), Page::agent);
  EXPECT_EQ(busy.count(), 1);

  product.clearBusyRequest();
  EXPECT_EQ(product.busyRequest(), std::nullopt);
  engine->endAll();
  ASSERT_TRUE(productSettles([&] { return !product.runModel().isWorking(); }));
  product.send("empty the Trash", {});
  EXPECT_EQ(engine->started, (std::vector<std::string>{"tidy my Desktop", "empty the Trash"}));
  EXPECT_EQ(product.busyRequest(), std::nullopt);
}

}  // namespace
