#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Finding/DateFilter.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

using namespace std::chrono;

const TimeZone zurich{"Europe/Zurich"};
// 2026-10-15 14:00 in Zurich (UTC+2 in October).
const Date filterNow = sys_days{year{2026} / 10 / 15} + hours{12};

Date zurichTime(int day, int month, int hour = 0, int minute = 0) {
  return sys_days{year{2026} / month / day} + hours{hour - 2} + minutes{minute};
}

TEST(DateFilter, ReadsTimePhrases) {
  struct Case {
    std::string words;
    bool before;
    Date date;
  };
  const Case cases[] = {
      {"today", false, zurichTime(15, 10)},
      {"Yesterday", false, zurichTime(14, 10)},
      {"since  yesterday", false, zurichTime(14, 10)},
      {"recently", false, zurichTime(8, 10, 14)},
      {"last 7 days", false, zurichTime(8, 10, 14)},
      {"past week", false, zurichTime(8, 10, 14)},
      {"this week", false, zurichTime(8, 10, 14)},
      {"within a week", false, zurichTime(8, 10, 14)},
      {"under a week", false, zurichTime(8, 10, 14)},
      {"last 2 weeks", false, zurichTime(1, 10, 14)},
      {"last month", false, filterNow - days{30}},
      {"past 1.5 days", false, filterNow - hours{36}},
      {"3 hours", false, filterNow - hours{3}},
      {"older than 90 days", true, filterNow - days{90}},
      {"more than 3 months ago", true, filterNow - days{90}},
      {"at least a year", true, filterNow - days{365}},
      {"not in the last 30 days", true, filterNow - days{30}},
      {"since 2026-10-01", false, zurichTime(1, 10)},
      {"after 2026-10-01", false, zurichTime(1, 10)},
      {"before 2026-10-01", true, zurichTime(1, 10)},
      {"until 2026-10-01", true, zurichTime(1, 10)},
  };
  for (const auto& c : cases) {
    const DateFilter filter = DateFilter::fromWords(c.words, filterNow, zurich);
    EXPECT_EQ(filter.is<DateFilter::Before>(), c.before) << c.words;
    EXPECT_EQ(filter.date(), c.date) << c.words;
  }
}

TEST(DateFilter, RefusesPhrasesItCannotSettle) {
  for (const std::string words : {"2026-10-01", "not changed since 2026-10-01", "since 2026-02-30", "last 0 days",
                                  "last 100000 days", "3 days ago", "less than 3 days ago", "last 5 minutes",
                                  "since today", "week", ""}) {
    try {
      DateFilter::fromWords(words, filterNow, zurich);
      ADD_FAILURE() << words;
    } catch (const ToolFailure& failure) {
      EXPECT_EQ(failure.kind, ToolFailure::Kind::invalid);
      EXPECT_EQ(failure.message, "\"" + words +
                                     "\" is not a time find_files understands. Use a form like: today, yesterday, "
                                     "last 7 days, last 2 weeks, since 2026-10-01, older than 90 days, before "
                                     "2026-10-01.");
    }
  }
}

TEST(DateFilter, TestsTheLatestOfAnItemsDates) {
  FileFacts item;
  const DateFilter since{DateFilter::Since{zurichTime(1, 10)}};
  const DateFilter before{DateFilter::Before{zurichTime(1, 10)}};
  EXPECT_FALSE(since.matches(item));
  EXPECT_FALSE(before.matches(item));
  item.changed = zurichTime(1, 9);
  EXPECT_FALSE(since.matches(item));
  EXPECT_TRUE(before.matches(item));
  item.opened = zurichTime(1, 10);  // exactly the date: since, not before
  EXPECT_TRUE(since.matches(item));
  EXPECT_FALSE(before.matches(item));
  EXPECT_EQ(since.describe(zurich), "changed or opened since 2026-10-01");
  EXPECT_EQ(before.describe(zurich), "not changed or opened since 2026-10-01");
}

}  // namespace
}  // namespace ostrin::tools
