#include "OstrinLive/Assembly/Failure.hpp"
#include "OstrinLive/Assembly/Options.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::live {
namespace {

TEST(Options, WindowFollowsTheSwitchesAndKeepsASandboxOfflineAndHandsOff) {
  struct Case {
    bool sandbox;
    bool webSearch;
    bool appControl;
    bool offline;
    bool handsOff;
  };
  const std::vector<Case> cases{
      {false, true, true, false, false},  {false, true, false, false, true}, {false, false, true, true, false},
      {false, false, false, true, true},  {true, true, true, true, true},    {true, true, false, true, true},
      {true, false, true, true, true},
  };
  for (const auto& c : cases) {
    const auto options = Options::window(c.sandbox ? std::optional<std::string>("/tmp/s") : std::nullopt,
                                         std::nullopt, c.webSearch, c.appControl, false, nullptr);
    EXPECT_EQ(options.offline, c.offline) << c.sandbox << c.webSearch << c.appControl;
    EXPECT_EQ(options.handsOff, c.handsOff) << c.sandbox << c.webSearch << c.appControl;
  }
}

TEST(Options, WindowGivesTheApplicationsDefaults) {
  const auto options = Options::window(std::nullopt, std::string("/tmp/support"), true, false, true, nullptr);
  EXPECT_EQ(options.support, "/tmp/support");
  EXPECT_EQ(options.sandbox, std::nullopt);
  EXPECT_EQ(options.decisions, Decisions::model);
  EXPECT_EQ(options.onlyDomains, std::nullopt);
  EXPECT_TRUE(options.withoutTools.empty());
  EXPECT_EQ(options.limits, (engine::EngineLimits{6, 2, 10, 20, std::chrono::seconds(300), 40, 3}));
  EXPECT_TRUE(options.allowStorageCleaning);
  EXPECT_EQ(options.searchRelay, std::nullopt);
  EXPECT_TRUE(options.readsFileRequests);
  EXPECT_TRUE(options.searchesByMeaning);
  EXPECT_FALSE(options.liveCalendar);
  EXPECT_FALSE(options.liveMail);
  EXPECT_FALSE(options.livePhotos);
  EXPECT_FALSE(options.standIns.has_value());
  EXPECT_FALSE(options.agentStandIn.has_value());
  EXPECT_EQ(options.standInApps, nullptr);
  EXPECT_EQ(options.standInMac, nullptr);
  EXPECT_EQ(options.standInProcesses, nullptr);
  EXPECT_EQ(options.loadScene, LoadScene::busy);
  EXPECT_FALSE(options.sampleVitals.has_value());
  EXPECT_FALSE(options.mailApp.has_value());
  EXPECT_FALSE(options.realHealthOnSandbox);
  EXPECT_FALSE(options.locale.identifier.empty());
}

TEST(Options, DecisionsReadOnlyTheirExactNames) {
  EXPECT_EQ(decisionsFromString("model"), Decisions::model);
  EXPECT_EQ(decisionsFromString("none"), Decisions::none);
  EXPECT_EQ(decisionsFromString("Model"), std::nullopt);
  EXPECT_EQ(decisionsFromString(""), std::nullopt);
  EXPECT_EQ(toString(Decisions::none), "none");
}

TEST(Failure, TellsThePersonWhatCouldNotBeSetUpAndComparesByCase) {
  const auto prepare = Failure::cannotPrepare("/a/b", "it is a link");
  EXPECT_EQ(prepare.errorDescription(), "Ostrin could not set up /a/b: it is a link");
  EXPECT_STREQ(prepare.what(), "Ostrin could not set up /a/b: it is a link");
  EXPECT_EQ(Failure::notASandbox("No.").errorDescription(), "No.");
  EXPECT_EQ(prepare, Failure::cannotPrepare("/a/b", "it is a link"));
  EXPECT_FALSE(prepare == Failure::cannotPrepare("/a/b", "other"));
  EXPECT_FALSE(Failure::notASandbox("x") == Failure::cannotPrepare("x", ""));
}

}  // namespace
}  // namespace ostrin::live
