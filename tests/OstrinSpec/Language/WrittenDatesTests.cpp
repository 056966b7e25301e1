#include "OstrinSpec/Language/WrittenDates.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(WrittenDates, TemplateFollowsTheEnglishFormOfTheLocale) {
  struct Case {
    const char* locale;
    const char* dateTemplate;
  };
  const Case cases[] = {
      {"en_US", "{m} {d}, {y}"},
      {"en_GB", "{d} {m} {y}"},
      {"de_DE", "{d} {m} {y}"},
      {"sv_SE", "{d} {m} {y}"},
      {"ja_JP", "{m} {d}, {y}"},
      {"fr_CA", "{m} {d}, {y}"},
      // Digits of another script: the year is not found, so the fallback.
      {"de_DE@numbers=arab", "{d} {m} {y}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrittenDates::dateTemplate(Locale{c.locale}), c.dateTemplate) << c.locale;
  }
}

TEST(WrittenDates, FormatWritesTheDayAsAPlainNumber) {
  EXPECT_EQ(WrittenDates::format(7, "May", "2024", Locale{"en_US"}), "May 7, 2024");
  EXPECT_EQ(WrittenDates::format(31, "December", "999", Locale{"en_GB"}), "31 December 999");
}

TEST(WrittenDates, RewritesEnglishDatesInTheLocalesOrder) {
  struct Case {
    const char* locale;
    const char* text;
    const char* rewritten;
  };
  const Case cases[] = {
      {"en_US", "Released 14 March 2025.", "Released March 14, 2025."},
      {"en_GB", "on March 4, 2025 and", "on 4 March 2025 and"},
      {"en_GB", "on March 4 2025 and", "on 4 March 2025 and"},
      {"de_DE", "Since September 30, 1999.", "Since 30 September 1999."},
      {"en_US", "14 March 2025", "March 14, 2025"},
      {"en_GB", "14 March 2025", "14 March 2025"},
      {"en_GB", "07 May 2024", "7 May 2024"},
      {"en_US", "07 May 2024", "May 7, 2024"},
      {"en_GB", "May 07, 2024", "7 May 2024"},
      {"en_US", "5 May 999", "May 5, 999"},
      {"en_US", "31  December\n1999", "December 31, 1999"},
      // Both dates, and exactly what lies between them.
      {"en_GB", "From January 2, 2024 to\tFebruary 29, 2024 (leap).",
       "From 2 January 2024 to\t29 February 2024 (leap)."},
      {"en_US", "Café — 1 April 2023 — 👍 and 2 April 2023!", "Café — April 1, 2023 — 👍 and April 2, 2023!"},
      // Not written dates, or not a day of a month: unchanged.
      {"en_US", "14 march 2025", "14 march 2025"},
      {"en_US", "0 May 2024", "0 May 2024"},
      {"en_US", "35 May 2024", "35 May 2024"},
      {"en_US", "5 May 99", "5 May 99"},
      {"en_US", "5 May 20255", "5 May 20255"},
      {"en_US", "X14 March 2025", "X14 March 2025"},
      {"en_US", "\u0663 March 2025", "\u0663 March 2025"},
      {"en_US", "Nothing to see here.", "Nothing to see here."},
      {"en_US", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrittenDates::rewrite(c.text, Locale{c.locale}), c.rewritten) << c.locale << ": " << c.text;
  }
}

}  // namespace
}  // namespace ostrin
