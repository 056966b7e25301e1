#include "OstrinEngine/Answers/MacQuestions.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Kind = MacStateQuestion;

TEST(MacQuestionKind, TheFirstTopicInOrderWins) {
  struct Case {
    const char* request;
    Kind kind;
  };
  const Case cases[] = {
      {"What's keeping my Mac awake?", Kind::keepAwake},
      {"My Mac won\u2019t go to sleep", Kind::keepAwake},
      {"why won't it sleep", Kind::keepAwake},
      {"what are the power assertions", Kind::keepAwake},
      {"stop sleeping", Kind::none},
      {"what's my mac's health score", Kind::healthScore},
      {"is my Mac slow because of memory", Kind::slow},
      {"is safari slowing my mac", Kind::slow},
      {"why is the fan so loud", Kind::fan},
      {"is my mac overheating", Kind::heat},
      {"memmory usage", Kind::memoryUse},
      {"how much ram do i have", Kind::memorySize},
      {"how much memory does my Mac have", Kind::memorySize},
      {"how much ram is chrome using", Kind::memoryUse},
      {"how much memory is Safari using", Kind::memoryUse},
      {"how's my batterry", Kind::battery},
      {"battery cycles", Kind::battery},
      {"how many charge cycles do i have", Kind::battery},
      {"what are the cycles of this washing program", Kind::none},
      {"what is using the most energy", Kind::energy},
      {"is something using a lot of power", Kind::energy},
      {"power", Kind::none},
      {"what is reading my disk right now", Kind::diskActivity},
      {"what is reading my disk so much", Kind::none},  // "much" asks about space
      {"what is hammering my disk", Kind::diskActivity},
      {"is my disk full", Kind::none},
      {"is kernel_task using my cpu", Kind::processor},
      {"how busy is the cppu", Kind::processor},
      {"uptime", Kind::uptime},
      {"how long has my mac been on", Kind::uptime},
      {"how busy is my network", Kind::network},
      {"what's using my mac", Kind::overall},
      {"is my computer ok", Kind::overall},
      {"how's my mac doing", Kind::overall},
      {"how is my mac's health", Kind::overall},
      {"how is my macbook", Kind::overall},
      {"open safari", Kind::none},
      {"", Kind::none},
  };
  for (const auto& c : cases) EXPECT_EQ(macQuestionKind(c.request), c.kind) << c.request;
}

TEST(AsksAboutDiskActivity, TellsActivityFromSpace) {
  EXPECT_TRUE(asksAboutDiskActivity("what is hammering my disk"));
  EXPECT_TRUE(asksAboutDiskActivity("why is my SSD so busy"));
  EXPECT_FALSE(asksAboutDiskActivity("what is using my disk space"));
  EXPECT_FALSE(asksAboutDiskActivity("disk usage"));
  EXPECT_FALSE(asksAboutDiskActivity("what is reading my files"));
}

TEST(MendDoubledLetter, DropsOneDoubledLetterOfATopicWord) {
  const std::pair<const char*, const char*> cases[] = {{"memmory", "memory"}, {"batterry", "battery"}, {"cppu", "cpu"},
                                                       {"spotlight", "spotlight"}, {"battery", "battery"},
                                                       {"fann", "fan"}, {"mmemmory", "mmemmory"}};
  for (const auto& [typed, mended] : cases) EXPECT_EQ(mendDoubledLetter(typed), mended) << typed;
}

TEST(MatchesAnyWord, TakesATrailingStarAsAnyEnding) {
  EXPECT_TRUE(matchesAnyWord({"lag*"}, {"my", "mac", "lags"}));
  EXPECT_TRUE(matchesAnyWord({"slow"}, {"slow"}));
  EXPECT_FALSE(matchesAnyWord({"slow"}, {"slower"}));
  EXPECT_FALSE(matchesAnyWord({"lag*"}, {"flag"}));
  EXPECT_FALSE(matchesAnyWord({}, {"slow"}));
}

}  // namespace
}  // namespace ostrin::engine
