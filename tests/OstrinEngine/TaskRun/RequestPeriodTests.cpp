#include "OstrinEngine/TaskRun/RequestPeriod.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::engine {
namespace {

using namespace std::chrono;
using DateField = FileSelection::DateField;
using DateLimit = FileSelection::DateLimit;

Date utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

const Calendar newYork{TimeZone{"America/New_York"}, Locale{"en_US"}};

// March in New York: the clocks go forward inside it, so it ends at 04:00 UTC.
DateLimit march(int y, const char* phrase) {
  return {utc(y, 3, 1, 5), utc(y, 4, 1, 4), DateField::changed, phrase};
}

TEST(RequestPeriod, ANamedMonthIsTheLatestNotAfterNow) {
  struct Case {
    const char* text;
    Date now;
    std::optional<DateLimit> period;
  };
  const Case cases[] = {
      {"receipts from March", utc(2025, 1, 20, 15), march(2024, "March")},
      {"receipts from March", utc(2025, 3, 20, 15), march(2025, "March")},
      {"receipts from March", utc(2025, 11, 2, 15), march(2025, "March")},
      {"March's receipts", utc(2025, 6, 2, 15), march(2025, "March's")},
      {"receipts for MAR", utc(2025, 6, 2, 15), march(2025, "MAR")},
      {"receipts for sept", utc(2025, 6, 2, 15),
       DateLimit{utc(2024, 9, 1, 4), utc(2024, 10, 1, 4), DateField::changed, "sept"}},
      {"december spending", utc(2025, 12, 31, 12),
       DateLimit{utc(2025, 12, 1, 5), utc(2026, 1, 1, 5), DateField::changed, "december"}},
      // A month wins over time words anywhere in the request.
      {"last week and march", utc(2025, 6, 2, 15), march(2025, "march")},
  };
  for (const auto& c : cases) EXPECT_EQ(requestPeriod(c.text, c.now, newYork), c.period) << c.text;
}

TEST(RequestPeriod, MayIsAMonthOnlyLastOrBeforeSpendingWords) {
  const Date now = utc(2025, 6, 2, 15);
  const DateLimit may{utc(2025, 5, 1, 4), utc(2025, 6, 1, 4), DateField::changed, "may"};
  EXPECT_EQ(requestPeriod("expenses for may", now, newYork), may);
  EXPECT_EQ(requestPeriod("may invoices", now, newYork), may);
  EXPECT_EQ(requestPeriod("you may want the receipts", now, newYork), std::nullopt);
  // Passed over, "may" leaves the time words to decide.
  const auto yesterday = requestPeriod("you may want the receipts from yesterday", now, newYork);
  EXPECT_EQ(yesterday, (DateLimit{utc(2025, 6, 1, 4), utc(2025, 6, 2, 4), DateField::arrived, "yesterday"}));
}

TEST(RequestPeriod, WithoutAMonthTheTimeWordsDecide) {
  // Monday 2 June 2025; weeks in the United States begin on Sunday.
  const Date now = utc(2025, 6, 2, 15);
  EXPECT_EQ(requestPeriod("expenses in the past 3 days", now, newYork),
            (DateLimit{now - hours{72}, std::nullopt, DateField::arrived, "in the past 3 days"}));
  EXPECT_EQ(requestPeriod("receipts in 2024", now, newYork),
            (DateLimit{utc(2024, 1, 1, 5), utc(2025, 1, 1, 5), DateField::changed, "in 2024"}));
  EXPECT_EQ(requestPeriod("  receipts\tplease  ", now, newYork), std::nullopt);
  EXPECT_EQ(requestPeriod("", now, newYork), std::nullopt);
  EXPECT_EQ(requestPeriod(" \n ", now, newYork), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
