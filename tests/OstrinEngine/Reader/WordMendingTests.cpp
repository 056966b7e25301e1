#include "OstrinEngine/Reader/WordMending.hpp"

#include "FixtureFolder.hpp"
#include "Platform/Language/EnglishWords.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

// A small English list standing in for the system's, without the typos the
// cases use, so that corrections are tested whatever the machine has.
class WordMending : public ::testing::Test {
 protected:
  WordMending()
      : english(platform::EnglishWords::fromFile(folder.file("words", "cat\nshow\nfile\nsorting\nfield\n"))) {}

  FixtureFolder folder;
  std::optional<platform::EnglishWords> english;
};

TEST_F(WordMending, MendsALineWordByWord) {
  struct Case {
    const char* line;
    const char* mended;
  };
  const Case cases[] = {
      {"send it tmrw w/ the pdf", "send it tomorrow with the pdf"},
      {"r u free", "are you free"},
      {"meeting mon at 9", "meeting Monday at 9"},
      {"mon 3pm", "Monday 3pm"},
      {"see you mon", "see you mon"},
      {"fri", "Friday"},
      {"drinks fri?", "drinks Friday?"},
      {"wed at 5", "Wednesday at 5"},
      {"sat at home", "Saturday at home"},
      {"mon \u0663pm", "Monday \u0663pm"},
      {"im here", "I'm here"},
      {"ive", "I've"},
      {"Tmrw!", "tomorrow!"},
      {"whats on today", "what's on today"},
      {"Whats on", "What's on"},
      {"why Dont you", "why Dont you"},
      {"show my dwonloads", "show my downloads"},
      {"(dwonloads)", "(downloads)"},
      {"Dekstop please", "Desktop please"},
      {"open my Dekstop", "open my Dekstop"},
      {"shwo me", "show me"},
      {"the fiel", "the file"},
      {"the fild", "the fild"},
      {"scrensots", "screenshots"},
      {"folders downloaded sorting", "folders downloaded sorting"},
      {"iPhone McDonald USB", "iPhone McDonald USB"},
      {"2pm mp4 e-mail", "2pm mp4 e-mail"},
      {"cat", "cat"},
      {"a  b", "a  b"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(mendWords(c.line, &*english), c.mended) << c.line;
}

TEST_F(WordMending, RealEnglishWordsAndAMissingListCorrectNothing) {
  // "fiel" is a swap of "file": corrected unless the list knows it as a word.
  EXPECT_EQ(mendWord("fiel", &*english), "file");
  EXPECT_EQ(mendWord("fiel", nullptr), "fiel");
  const auto withFiel = platform::EnglishWords::fromFile(folder.file("more", "fiel\n"));
  EXPECT_EQ(mendWord("fiel", &*withFiel), "fiel");
  // The shorthand and apostrophe tables still apply without a list.
  EXPECT_EQ(mendWords("whats up tmrw", nullptr), "what's up tomorrow");
}

TEST(WordDistance, CountsEditsWithNeighbourSwapsAsOne) {
  struct Case {
    const char* a;
    const char* b;
    std::size_t distance;
    bool swap;
  };
  const Case cases[] = {
      {"", "", 0, false},        {"", "abc", 3, false},     {"abc", "", 3, false},
      {"fiel", "file", 1, true}, {"fild", "file", 1, false}, {"ca", "abc", 3, false},
      {"dekstop", "desktop", 1, true}, {"scrensots", "screenshots", 2, false},
      {"\u00E9t\u00E9", "t\u00E9\u00E9", 1, true},       {"abc", "abc", 0, false},
      {"abcd", "badc", 2, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wordDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(wordDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
    EXPECT_EQ(isAdjacentSwap(c.a, c.b), c.swap) << c.a << " / " << c.b;
  }
}

TEST(NearestKnownWord, TakesTheSingleClosestThenSwapsThenTheLastLetter) {
  struct Case {
    const char* word;
    std::optional<std::string> nearest;
  };
  const Case cases[] = {
      {"dwonloads", "downloads"},  // downloads at 1 beats download at 2
      {"fiel", "file"},
      {"fild", std::nullopt},      // file and find only by substitution
      {"mov", "move"},             // one letter missing
      {"shw", "show"},
      {"ohsw", std::nullopt},      // the first letter must agree
      {"hsow", "show"},            // or the first two be swapped
      {"screnshot", "screenshot"},
      {"foldr", "folder"},   // folders is two steps away
      {"xyzzy", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(nearestKnownWord(c.word), c.nearest) << c.word;
}

TEST(RequestReaderWordSets, HoldCommandsAndFileWords) {
  EXPECT_TRUE(commandWords().contains("quit"));
  EXPECT_TRUE(commandWords().contains("mv"));
  EXPECT_FALSE(commandWords().contains("pdf"));
  EXPECT_TRUE(fileWords().contains("pdf"));
  EXPECT_TRUE(fileWords().contains("blend"));
}

}  // namespace
}  // namespace ostrin::engine
