#include "OstrinDesign/Style/Motion.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(Motion, StaggerGrowsByOneStepUpToEight) {
  struct StaggerCase {
    int index;
    double delay;
  };
  const StaggerCase cases[] = {{-3, 0}, {0, 0}, {1, 0.045}, {8, 0.36}, {50, 0.36}};
  for (const auto& c : cases) EXPECT_NEAR(Motion::stagger(c.index), c.delay, 1e-12) << c.index;
}

TEST(Motion, TheLayoutPlaceholderTakesTheContainersMotionAndReduceMotionWins) {
  EXPECT_EQ(Motion::resolved(Motion::layout, Motion::quick, false), Motion::quick);
  EXPECT_EQ(Motion::resolved(Motion::layout, Motion::quick, true), Motion::reduced);
  EXPECT_EQ(Motion::resolved(Motion::bounce, Motion::quick, false), Motion::bounce);
  EXPECT_EQ(Motion::animation(Motion::bounce, true), Motion::reduced);
  EXPECT_EQ(Motion::animation(Motion::bounce, false), Motion::bounce);
}

TEST(RequestTravel, KeysTakeTheFirstNonEmptyLineTrimmed) {
  struct KeyCase {
    const char* words;
    const char* key;
  };
  const KeyCase cases[] = {
      {"", "words:"},
      {" \n\t \n", "words:"},
      {"\n\n   tidy my desktop  \nand more", "words:tidy my desktop"},
      {"find the PDFs", "words:find the PDFs"},
      {"  a\r\nb", "words:a"},
  };
  for (const auto& c : cases) EXPECT_EQ(RequestTravel::key(c.words), c.key) << c.words;
  EXPECT_EQ(RequestTravel::fileKey("/home/a/x.pdf"), "file:/home/a/x.pdf");
}

TEST(RequestTravel, OnlyTravellingPagesAndNonEmptyWordsTravel) {
  EXPECT_TRUE(RequestTravel::travels("words:hello", std::nullopt));
  EXPECT_TRUE(RequestTravel::travels("words:hello", true));
  EXPECT_FALSE(RequestTravel::travels("words:hello", false));
  EXPECT_FALSE(RequestTravel::travels("words:", true));
  EXPECT_FALSE(RequestTravel::travels(RequestTravel::key("   "), std::nullopt));
}

TEST(MadeWhenShown, PartsComeInTheOrderOfTheirSteps) {
  EXPECT_TRUE(isMadeWhenShown(2, 1));
  EXPECT_TRUE(isMadeWhenShown(2, 2));
  EXPECT_FALSE(isMadeWhenShown(2, 3));
  EXPECT_FALSE(isMadeWhenShown(2, std::nullopt));
  EXPECT_TRUE(isMadeWhenShown(std::nullopt, std::nullopt));
  EXPECT_TRUE(isMadeWhenShown(std::nullopt, 3));
}

}  // namespace
}  // namespace ostrin
