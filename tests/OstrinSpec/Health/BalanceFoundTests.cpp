#include "OstrinSpec/Health/BalanceFound.hpp"
#include "OstrinSpec/Health/LoadBalanced.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

LoadBalanced::Closed closedApp(const std::string& name) { return {name, "/usr/share/applications/" + name, 0, {}}; }

TEST(LoadBalanced, TheReopenRequestListsTheQuitAppsAsASentenceDoes) {
  struct ReopenCase {
    std::vector<std::string> quit;
    std::optional<std::string> request;
  };
  const std::vector<ReopenCase> cases{
      {{"Mail"}, "open Mail"},
      {{"Mail", "Notes"}, "open Mail and Notes"},
      {{"Mail", "Notes", "Safari"}, "open Mail, Notes and Safari"},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    LoadBalanced card;
    for (const auto& name : c.quit) card.quit.push_back(closedApp(name));
    // Apps still open are not reopened.
    card.stillOpen.push_back(closedApp("Xcode"));
    EXPECT_EQ(reopenRequest(card), c.request) << c.quit.size();
  }
  EXPECT_EQ(listPhrase({}), "");
}

TEST(LoadBalanced, CountsMovedProcessesAndTellsCoreKindsByThePerformanceShareBefore) {
  LoadBalanced card;
  EXPECT_EQ(movedProcessCount(card), 0);
  card.moved = {{"a", 3, 10, {}, "/a"}, {"b", 1, 10, {}, "/b"}, {"c", 4, 10, {}, "/c"}};
  EXPECT_EQ(movedProcessCount(card), 8);
  EXPECT_FALSE(hasCoreKinds(card));
  card.before.performance = 0.5;
  EXPECT_TRUE(hasCoreKinds(card));
  EXPECT_EQ(balanceKey, "system:balance");
}

TEST(LoadBalanced, FiguresOfAReadingCopyItsFiguresAndLackAShareItLacks) {
  LoadReading reading;
  reading.processor = 0.6;
  reading.memoryUsed = 5;
  reading.memoryTotal = 8;
  reading.pressure = VitalsSnapshot::Pressure::warning;
  EXPECT_EQ(balanceFigures(reading),
            (LoadBalanced::Figures{std::nullopt, 0.6, 5, 8, VitalsSnapshot::Pressure::warning}));
  reading.performance = 0.9;
  EXPECT_EQ(balanceFigures(reading).performance, 0.9);
}

TEST(BalanceCandidate, IsNamedAndPlacedByItsAppOrItsProcess) {
  LoadApp app;
  app.name = "Firefox";
  app.pid = 412;
  app.started = 1000;
  app.bundle = "/usr/share/applications/firefox.desktop";
  const BalanceCandidate quit{{BalanceCandidate::Action::Quit{app}}, "idle", true};
  EXPECT_EQ(quit.id(), "quit-412:1000");
  EXPECT_EQ(quit.name(), "Firefox");
  EXPECT_EQ(quit.path(), app.bundle);

  auto process = LoadProcess::make(412, 1000, "indexer", "indexer", "/usr/lib/indexer", std::nullopt, true, 80, 0,
                                   std::nullopt, false);
  BalanceCandidate slow{{BalanceCandidate::Action::Slow{process}}, "busy", false};
  EXPECT_EQ(slow.id(), "slow-412:1000");
  EXPECT_EQ(slow.name(), "indexer");
  EXPECT_EQ(slow.path(), "/usr/lib/indexer");
  process.name = "Web Content";
  process.app = "/usr/share/applications/firefox.desktop";
  slow.action = {BalanceCandidate::Action::Slow{process}};
  EXPECT_EQ(slow.name(), "Web Content");
  EXPECT_EQ(slow.path(), "/usr/share/applications/firefox.desktop");

  // The same payload under the two cases is two candidates.
  EXPECT_NE(std::hash<BalanceCandidate>{}(quit), std::hash<BalanceCandidate>{}(slow));
  const std::unordered_set<BalanceCandidate> set{quit, slow, quit};
  EXPECT_EQ(set.size(), 2U);
}

}  // namespace
}  // namespace ostrin
