#include "OstrinAgentUI/Runs/StepGlyph.hpp"

#include <gtest/gtest.h>

namespace ostrin {

TEST(StepGlyphs, NumbersUpToFiftyAreDrawnInTheirCircle) {
  EXPECT_EQ(StepGlyph::symbol(StepGlyph::Kind::numbered(50, false)), "50.circle");
  EXPECT_EQ(StepGlyph::symbol(StepGlyph::Kind::numbered(51, false)), "circle");
  EXPECT_EQ(StepGlyph::style(StepGlyph::Kind::numbered(3, true)), StepGlyph::Style::secondary);
  EXPECT_EQ(StepGlyph::style(StepGlyph::Kind::numbered(3, false)), StepGlyph::Style::primary);
  EXPECT_EQ(StepGlyph::label(StepGlyph::Kind{StepGlyph::Case::running}), "Working");
  EXPECT_EQ(StepGlyph::style(StepGlyph::Kind{StepGlyph::Case::asking}), StepGlyph::Style::orange);
}

}  // namespace ostrin
