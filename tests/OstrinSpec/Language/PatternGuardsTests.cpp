#include "OstrinSpec/Language/PatternGuards.hpp"

#include "OstrinSpec/Language/TextPattern.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ostrin {
namespace {

// A guard that says no where the pattern would match would change a reading,
// so every case is also checked against the pattern itself.
TEST(PatternGuards, SaysNoOnlyWhereAPatternIgnoringCaseCannotMatch) {
  struct GuardCase {
    const char* text;
    const char* word;
    bool may;
  };
  const GuardCase cases[] = {
      {"what is in notes.txt", "what", true},
      {"WHAT'S IN REPORT.PDF", "what", true},
      {"wHaT", "what", true},
      {"what is the capital of france", "note", false},
      {"shopping NOTE += bread", "note", true},
      {"no", "note", false},
      {"", "note", false},
      {"anything", "", true},
      // Beyond ASCII a pattern ignoring case finds "k" in the Kelvin sign and
      // "s" in the long s, so such a text always may.
      {"des\u212A files", "desk", true},
      {"\u017Fave it", "save", true},
      {"caf\u00E9 menu", "note", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PatternGuards::mayHoldIgnoringCase(c.text, c.word), c.may) << c.text << " / " << c.word;
    const TextPattern pattern(TextPattern::escaped(c.word), TextPattern::Case::insensitive);
    if (pattern.find(c.text)) {
      EXPECT_TRUE(PatternGuards::mayHoldIgnoringCase(c.text, c.word)) << c.text << " / " << c.word;
    }
  }
}

}  // namespace
}  // namespace ostrin
