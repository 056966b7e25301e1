#include "OstrinAgentUI/Conversation/Turns.hpp"
#include "OstrinAgentUI/Runs/RunState.hpp"

#include <gtest/gtest.h>

namespace ostrin {

TEST(Turns, SentenceIsTheFirstNonEmptyLine) {
  EXPECT_EQ(Turns::sentence("tidy my desktop"), "tidy my desktop");
  EXPECT_EQ(Turns::sentence("\n\nsummarise these\n/home/p/a.pdf"), "summarise these");
  EXPECT_EQ(Turns::sentence("\n"), "\n");
}

TEST(Turns, OriginPrefersRoutineThenShortcutThenPage) {
  RunState run(UUID::random(), "tidy", Date{}, {}, "Morning tidy", "Tidy", "Home");
  EXPECT_EQ(Turns::origin(run)->accessibility, "Your routine, Morning tidy");
  run.routine.reset();
  EXPECT_EQ(Turns::origin(run)->text, "From Shortcuts: Tidy");
  run.shortcut.reset();
  EXPECT_EQ(Turns::origin(run)->symbol, "house");
  run.page = "Health";
  EXPECT_EQ(Turns::origin(run)->symbol, "rectangle.stack");
  run.page.reset();
  EXPECT_FALSE(Turns::origin(run));
}

}  // namespace ostrin
