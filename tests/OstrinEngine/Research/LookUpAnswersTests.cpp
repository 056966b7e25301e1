#include "OstrinEngine/Research/LookUpAnswers.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

Date dayOf(int year, unsigned month, unsigned day) {
  return std::chrono::sys_days{std::chrono::year{year} / static_cast<int>(month) / static_cast<int>(day)};
}

FactResult articleWith(std::string title, std::string description, std::string summary) {
  return FactResult{std::move(title), std::move(description), std::move(summary), "https://en.wikipedia.org/wiki/X",
                    "Wikipedia", std::nullopt};
}

struct AsideCase {
  std::string text;
  std::string kept;
};

TEST(LookUpAnswers, TakesOutPronunciationsAndNotesButKeepsLifeDates) {
  const std::vector<AsideCase> cases{
      {"Ada Lovelace (/\u02C8l\u028Cvle\u026As/) was a mathematician.", "Ada Lovelace was a mathematician."},
      {"Ada Lovelace (n\u00E9e Byron; 10 December 1815 \u2013 27 November 1852) was a mathematician.",
       "Ada Lovelace (10 December 1815 \u2013 27 November 1852) was a mathematician."},
      {"Paris[3] is the capital [note 2] of France.", "Paris is the capital of France."},
      {"Rome (Italian: Roma (listen)) is a city.", "Rome is a city."},
      {"An open (parenthesis never closes", "An open"},
      {"A stray ) stays , here.", "A stray ) stays, here."},
  };
  for (const AsideCase& c : cases) EXPECT_EQ(LookUp::withoutAsides(c.text), c.kept) << c.text;
}

TEST(LookUpAnswers, AnswersWhoOrWhatFromTheFirstSentencesWithinTheLimit) {
  const FactResult ada = articleWith(
      "Ada Lovelace", "English mathematician",
      "Augusta Ada King, Countess of Lovelace (n\u00E9e Byron; 10 December 1815 \u2013 27 November 1852) was an "
      "English mathematician. She worked on the Analytical Engine. She died young.");
  EXPECT_EQ(LookUp::identityAnswer(ada, 2, Locale{"en_US"}),
            "Augusta Ada King, Countess of Lovelace (December 10, 1815 \u2013 November 27, 1852) was an English "
            "mathematician. She worked on the Analytical Engine.");
  // Two sentences of 300 characters: only the first fits within 520.
  const std::string long1 = "A" + std::string(298, 'a') + ".", long2 = "B" + std::string(298, 'b') + ".";
  EXPECT_EQ(LookUp::identityAnswer(articleWith("Long", "", long1 + " " + long2), 2, Locale{"en_GB"}), long1);
  EXPECT_EQ(LookUp::identityAnswer(articleWith("Qux", "a made-up word", ""), 2, Locale{"en_GB"}),
            "Qux: A made-up word.");
  EXPECT_EQ(LookUp::identityAnswer(articleWith("Qux", "", ""), 2, Locale{"en_GB"}), "Qux.");
}

TEST(LookUpAnswers, ReadsWrittenDatesAndCountsWholeYears) {
  EXPECT_EQ(LookUp::writtenDate("March 14, 1879"), dayOf(1879, 3, 14));
  EXPECT_EQ(LookUp::writtenDate("14  March\n1879"), dayOf(1879, 3, 14));
  EXPECT_EQ(LookUp::writtenDate("March 1879"), std::nullopt);
  EXPECT_EQ(LookUp::yearsBetween(dayOf(1879, 3, 14), dayOf(1955, 4, 18)), 76);
  EXPECT_EQ(LookUp::yearsBetween(dayOf(1879, 3, 14), dayOf(1880, 3, 13)), 0);
  EXPECT_EQ(LookUp::yearsBetween(dayOf(1879, 3, 14), dayOf(1878, 3, 13)), std::nullopt);
  EXPECT_EQ(LookUp::yearsBetween(dayOf(1700, 1, 1), dayOf(1900, 1, 1)), std::nullopt);
  // Before 1678, which the clock cannot hold, a date does not read as one.
  EXPECT_EQ(LookUp::writtenDate("15 April 1452"), std::nullopt);
}

struct AgeCase {
  std::string text;
  std::optional<std::string> answer;
};

TEST(LookUpAnswers, AnswersAgesLifeSpansAndFoundingYearsByCode) {
  const Date now = dayOf(2026, 12, 17) + std::chrono::hours(12);
  const std::vector<AgeCase> cases{
      {"Albert Einstein (14 March 1879 \u2013 18 April 1955) was a physicist.",
       "X lived from March 14, 1879 to April 18, 1955, and died at 76."},
      {"He (/\u02C8a\u026An/; March 14, 1879-April 18, 1955) was.",
       "X lived from March 14, 1879 to April 18, 1955, and died at 76."},
      {"She was born on 2 January 1990 in Leeds.", "X is 36, born January 2, 1990."},
      {"A singer (born 1990) from Leeds.", "X is 35 or 36, born in 1990."},
      {"A singer (born 2027) whose bridge was built in 1890.", "X is about 136 years old: it dates from 1890."},
      {"The company was founded in Paris in 2030.", std::nullopt},
      {"Somebody (1 January 1600 \u2013 1 January 1850) of old.", std::nullopt},
      {"Leonardo (15 April 1452 \u2013 2 May 1519) painted.", "X lived from April 15, 1452 to May 2, 1519, and died at 67."},
      {"No dates here at all.", std::nullopt},
  };
  for (const AgeCase& c : cases) EXPECT_EQ(LookUp::lifeDates("X", c.text, now, Locale{"en_US"}), c.answer) << c.text;
}

TEST(LookUpAnswers, SplitsSentencesAtICUSentenceBreaks) {
  EXPECT_EQ(LookUp::sentences("  It is 3.5 m long. Is it? Yes!\n"),
            (std::vector<std::string>{"It is 3.5 m long.", "Is it?", "Yes!"}));
  EXPECT_TRUE(LookUp::sentences(" \n ").empty());
}

}  // namespace
}  // namespace ostrin::engine
