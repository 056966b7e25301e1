#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(CharacterText, CountsUserPerceivedCharacters) {
  struct Case {
    const char* text;
    std::size_t count;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\r\nb", 3},                                       // a carriage return and line feed are one character
      {"e\u0301te\u0301", 3},                              // decomposed accents stay with their letters
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467!", 2},  // a family emoji is one character
      {"\U0001F1E8\U0001F1ED", 1},                         // a flag
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CharacterText(c.text).count(), c.count) << c.text;
    EXPECT_EQ(characterCount(c.text), c.count) << c.text;
  }
}

TEST(CharacterText, CutsPiecesAtCharacterPositionsAndClampsPastTheEnd) {
  const CharacterText text("Cafe\u0301 \U0001F600 ok");
  ASSERT_EQ(text.count(), 9U);
  EXPECT_EQ(text.character(3), "e\u0301");
  EXPECT_EQ(text.piece(0, 4), "Cafe\u0301");
  EXPECT_EQ(text.piece(5, 6), "\U0001F600");
  EXPECT_EQ(text.piece(6, 99), " ok");
  EXPECT_EQ(text.piece(20, 30), "");
  EXPECT_EQ(text.prefix(2), "Ca");
  EXPECT_EQ(text.suffix(8), "k");
  // Byte offsets map to the characters that begin before them.
  EXPECT_EQ(text.characterAt(0), 0U);
  EXPECT_EQ(text.characterAt(std::string("Cafe\u0301").size()), 4U);
  EXPECT_EQ(text.characterAt(text.text().size()), 9U);
}

TEST(CharacterText, LowercasesTheSameInEveryLocale) {
  struct Case {
    const char* text;
    const char* lower;
  };
  const Case cases[] = {
      {"Hello WORLD 42", "hello world 42"},
      {"\u00C9COLE", "\u00E9cole"},
      {"ISTANBUL", "istanbul"},  // no Turkish dotless i
      {"\u0130", "i\u0307"},     // the dotted capital keeps its dot as a mark
      {"STRASSE \u1E9E", "strasse \u00DF"},
  };
  for (const auto& c : cases) EXPECT_EQ(lowercased(c.text), c.lower) << c.text;
}

TEST(CharacterText, ComposesCanonicallyAndReplacesEveryOccurrence) {
  EXPECT_EQ(composed("Cafe\u0301 \u212B"), "Caf\u00E9 \u00C5");
  EXPECT_EQ(composed("plain"), "plain");
  EXPECT_EQ(replacingAll("it\u2019s Ana\u2019s", "\u2019", "'"), "it's Ana's");
  EXPECT_EQ(replacingAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(replacingAll("abc", "", "x"), "abc");
}

TEST(CharacterText, TrimsSpacesAndTabsButKeepsLineBreaksUnlessAsked) {
  struct Case {
    const char* text;
    const char* spaces;
    const char* spacesAndLineBreaks;
  };
  const Case cases[] = {
      {"  a b \t", "a b", "a b"},
      {"\u00A0\u3000x\u2003", "x", "x"},
      {"\n a \n", "\n a \n", "a"},
      {"\u2028x\u0085", "\u2028x\u0085", "x"},
      {"   ", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trimmingSpaces(c.text), c.spaces) << c.text;
    EXPECT_EQ(trimmingSpacesAndLineBreaks(c.text), c.spacesAndLineBreaks) << c.text;
  }
}

TEST(TextPattern, GivesByteRangesOfGroupsAndNoneForGroupsThatTookNoPart) {
  const TextPattern pattern(R"(^(\p{L}+)(?:-(\d+))?\s+(.+)$)");
  const std::string text = "caf\u00E9 z\u00FCrich";
  const auto match = pattern.matchWhole(text);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->text(text, 1), "caf\u00E9");
  EXPECT_FALSE(match->group(2));
  EXPECT_EQ(match->text(text, 2), "");
  EXPECT_EQ(match->group(3), (TextPattern::Range{6, text.size()}));
}

TEST(TextPattern, WholeMatchesSpanTheTextAndFindSearchesAnywhere) {
  const TextPattern word("b+");
  EXPECT_FALSE(word.matchWhole("abba"));
  ASSERT_TRUE(word.find("abba"));
  EXPECT_EQ(word.find("abba")->group(0), (TextPattern::Range{1, 3}));
  EXPECT_TRUE(word.matchWhole("bbb"));
  EXPECT_FALSE(word.find(""));
}

TEST(TextPattern, CaseInsensitivityIsChosenAtCompileTime) {
  EXPECT_FALSE(TextPattern("hello").find("HeLLo"));
  EXPECT_TRUE(TextPattern("hello", TextPattern::Case::insensitive).find("HeLLo"));
  EXPECT_TRUE(TextPattern("(?i:hello) you").find("HELLO you"));
  EXPECT_FALSE(TextPattern("(?i:hello) you").find("HELLO YOU"));
}

TEST(TextPattern, APatternThatDoesNotCompileMatchesNothing) {
  const TextPattern broken("(unclosed");
  EXPECT_FALSE(broken.find("(unclosed"));
  EXPECT_FALSE(broken.matchWhole(""));
  EXPECT_TRUE(broken.findAll("(unclosed").empty());
  EXPECT_EQ(broken.replacingAll("(unclosed", "x"), "(unclosed");
}

TEST(TextPattern, FindsEveryMatchInTurnAsByteRanges) {
  const std::string text = "\u00E9t\u00E9 1, 22 and 333";
  const auto found = TextPattern(R"(\d+)").findAll(text);
  ASSERT_EQ(found.size(), 3U);
  EXPECT_EQ(found[0].text(text, 0), "1");
  EXPECT_EQ(found[1].group(0), (TextPattern::Range{9, 11}));
  EXPECT_EQ(found[2].text(text, 0), "333");
  // Anchors keep their meaning: only the start of the whole text is the start.
  EXPECT_EQ(TextPattern("^a").findAll("aaa").size(), 1U);
}

TEST(TextPattern, ReplacesEveryOrTheFirstMatchWithGroupReferences) {
  const TextPattern pattern(R"((\w+)@(\w+))");
  EXPECT_EQ(pattern.replacingAll("a@b and c@d", "$2 at $1"), "b at a and d at c");
  EXPECT_EQ(pattern.replacingFirst("a@b and c@d", "[$0]"), "[a@b] and c@d");
  EXPECT_EQ(TextPattern(R"(\s+)").replacingAll("\u00FC  ber   alles", " "), "\u00FC ber alles");
  EXPECT_EQ(TextPattern("x").replacingAll("", "y"), "");
}

TEST(TextPattern, EscapedTextAndLiteralReplacementsStandForThemselves) {
  const std::string odd = "a.b*c(d)$1\\e+f?[g]{2}^|";
  EXPECT_TRUE(TextPattern(TextPattern::escaped(odd)).matchWhole(odd));
  EXPECT_FALSE(TextPattern(TextPattern::escaped("a.b")).find("axb"));
  EXPECT_TRUE(TextPattern("\\b" + TextPattern::escaped("caf\u00E9") + "\\b").find("un caf\u00E9 noir"));
  EXPECT_EQ(TextPattern("X").replacingAll("aXb", TextPattern::literalReplacement(odd)), "a" + odd + "b");
}

}  // namespace
}  // namespace ostrin
