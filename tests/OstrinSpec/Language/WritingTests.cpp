#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Language/Writing.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(Writing, SpellingFollowsTheRegionAndUnitsTheMeasurementSystem) {
  struct Case {
    const char* locale;
    Writing writing;
  };
  const Case cases[] = {
      {"en_GB", Writing::british()},
      {"en_GB@measure=metric", Writing::british()},
      {"en_US", Writing::american()},
      {"en_AU", {Writing::Spelling::american, Writing::Units::metric}},
      {"en_IE", {Writing::Spelling::american, Writing::Units::metric}},
      {"en_IN", {Writing::Spelling::american, Writing::Units::metric}},
      {"de_CH", {Writing::Spelling::american, Writing::Units::metric}},
      {"en_LR", {Writing::Spelling::american, Writing::Units::us}},
  };
  for (const auto& c : cases) EXPECT_EQ(Writing::fromLocale(Locale{c.locale}), c.writing) << c.locale;
}

TEST(Writing, InstructionsAreTheSpellingSentenceThenTheUnitsSentence) {
  using S = Writing::Spelling;
  using U = Writing::Units;
  const std::pair<Writing, const char*> cases[] = {
      {Writing::american(),
       " Write in American English, with American spelling. Give temperatures in Fahrenheit, distances in miles and "
       "feet, and weights in pounds and ounces."},
      {Writing::british(),
       " Write in British English, with British spelling. Give temperatures in Celsius, distances in miles, and "
       "weights in kilograms and grams."},
      {{S::american, U::metric},
       " Write in American English, with American spelling. Give temperatures in Celsius, distances in kilometers, and "
       "weights in kilograms and grams."},
      {{S::british, U::metric},
       " Write in British English, with British spelling. Give temperatures in Celsius, distances in kilometres, and "
       "weights in kilograms and grams."},
  };
  for (const auto& [writing, text] : cases) EXPECT_EQ(writing.instructions(), text);
}

TEST(Writing, JSONFormNeedsBothKeysAndKnownValues) {
  EXPECT_EQ(encodedText(Writing::british()), R"({"spelling":"british","units":"uk"})");
  EXPECT_EQ(decodedFromText<Writing>(R"({"spelling":"american","units":"metric","extra":1})"),
            (Writing{Writing::Spelling::american, Writing::Units::metric}));
  EXPECT_THROW(decodedFromText<Writing>(R"({"spelling":"american"})"), CodingError);
  EXPECT_THROW(decodedFromText<Writing>(R"({"spelling":"canadian","units":"us"})"), CodingError);
}

}  // namespace
}  // namespace ostrin
