#include "OstrinAgentUI/Conversation/Welcome.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ostrin {

TEST(Welcome, GreetingOfTheHour) {
  const std::vector<std::pair<int, std::string>> cases{
      {0, "Up late?"}, {4, "Up late?"}, {5, "Good morning"}, {11, "Good morning"},
      {12, "Good afternoon"}, {16, "Good afternoon"}, {17, "Good evening"}, {23, "Good evening"}};
  for (const auto& [hour, greeting] : cases) EXPECT_EQ(Welcome::greeting(hour), greeting) << hour;
}

TEST(Welcome, RowsBeforeAndAfterStartersAreKnown) {
  const auto placeholders = Welcome::places(std::nullopt);
  ASSERT_EQ(placeholders.size(), 3U);
  EXPECT_EQ(placeholders[2].id(), "placeholder 2");
  EXPECT_FALSE(Welcome::noticedRow(std::nullopt));
  EXPECT_EQ(Welcome::workRow(std::nullopt), Starters::work());
  EXPECT_EQ(Welcome::workOffset(std::nullopt), 0);

  WelcomeStarters starters;
  starters.noticed.resize(5);
  for (std::size_t i = 0; i < 5; ++i) starters.noticed[i].kind = "k" + std::to_string(i);
  starters.work = Starters::work();
  EXPECT_EQ(Welcome::noticedRow(starters)->size(), 3U);
  EXPECT_EQ(Welcome::workOffset(starters), 3);
  EXPECT_EQ(Welcome::places(starters.noticed)[1].id(), "starter k1");
  EXPECT_DOUBLE_EQ(Welcome::arrivalDelay(0, 3), 0.135);
  EXPECT_DOUBLE_EQ(Welcome::arrivalDelay(7, 3), 0.36);
}

}  // namespace ostrin
