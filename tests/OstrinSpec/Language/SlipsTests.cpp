#include "OstrinSpec/Language/Slips.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(Slips, IsNearWithinTheAllowanceOfTheKnownNamesLength) {
  struct Case {
    const char* name;
    const char* typed;
    bool near;
  };
  const Case cases[] = {
      {"Photos", "photos", true},
      {"photos", "PHOTOS", true},
      // Up to four characters: only a swap of neighbours, or one more
      // character after a four-character name.
      {"the", "teh", true},
      {"the", "hte", true},
      {"ab", "ba", true},
      {"mail", "maul", false},
      {"mail", "mails", true},
      {"mail", "mai", false},
      {"cat", "cats", false},
      {"cat", "cta", true},
      {"mail", "mial", true},
      {"mail", "amil", true},
      {"mail", "mlia", false},
      // Five to seven: one edit.
      {"mails", "mail", true},
      {"notes", "notse", true},
      {"safari", "safri", true},
      {"safari", "sfarri", false},
      {"safari", "bafari", false},
      {"safari", "asfari", true},
      {"safari", "asfarri", false},
      // Eight or more: two edits.
      {"calendar", "calender", true},
      {"calendar", "clanedar", true},
      {"calendar", "kalender", false},
      {"calendar", "calnedar", true},
      {"calendar", "clandera", false},
      {"documents", "docs", false},
      {"documents", "documentsss", true},
      {"documents", "documentssss", false},
      // The allowance follows the known name, not the typed word.
      {"downloads", "dwnlds", false},
      {"receipts", "recepts", true},
      {"recepts", "receipts", true},
      {"cats", "cat", false},
      {"", "", true},
      {"", "a", false},
      {"a", "", false},
      {"a", "b", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Slips::isNear(c.name, c.typed), c.near) << '"' << c.name << "\" / \"" << c.typed << '"';
  }
}

TEST(Slips, ComparesUserPerceivedCharactersByCanonicalEquivalence) {
  struct Case {
    const char* name;
    const char* typed;
    bool near;
  };
  const Case cases[] = {
      // Composed and decomposed accents are the same character.
      {"caf\u00e9", "cafe\u0301", true},
      {"R\u00c9SUM\u00c9", "re\u0301sume\u0301", true},
      // A letter with its mark is one character: a four-character name, so
      // losing the mark is a substitution it does not allow.
      {"te\u0301st", "test", false},
      {"t\u00e9st", "test", false},
      // Six characters: one substitution allowed.
      {"cre\u0300me", "creme", true},
      {"\u00e9cole", "ecole", false},
      {"\u00c9COLE", "\u00e9cole", true},
      {"stra\u00dfe", "STRASSE", false},
      {"\u0645\u0644\u0641\u0627\u062a", "\u0645\u0644\u0641\u0627", true},
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467 photos", "\U0001F468\u200D\U0001F469\u200D\U0001F467 photo", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Slips::isNear(c.name, c.typed), c.near) << '"' << c.name << "\" / \"" << c.typed << '"';
  }
}

TEST(Slips, DistanceIsTheOptimalStringAlignment) {
  struct Case {
    std::vector<std::string> first;
    std::vector<std::string> second;
    int distance;
  };
  const Case cases[] = {
      {{"c", "a"}, {"a", "b", "c"}, 3},
      {{"t", "h", "e"}, {"t", "e", "h"}, 1},
      {{"a", "b", "c", "d"}, {"b", "a", "d", "c"}, 2},
      {{}, {"a", "b"}, 2},
      {{"a", "b", "c"}, {}, 3},
      {{"k", "i", "t", "t", "e", "n"}, {"s", "i", "t", "t", "i", "n", "g"}, 3},
      {{"c", "a", "f", "\u00e9"}, {"c", "a", "f", "e\u0301"}, 0},
      {{"c", "a", "f", "\u00e9"}, {"c", "a", "f", "e"}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Slips::distance(c.first, c.second), c.distance) << c.first.size() << "/" << c.second.size();
  }
}

}  // namespace
}  // namespace ostrin
