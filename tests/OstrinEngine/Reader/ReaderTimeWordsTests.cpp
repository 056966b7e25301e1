#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"

#include <gtest/gtest.h>
#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <chrono>
#include <memory>

namespace ostrin::engine {
namespace {

using namespace std::chrono;
using DateField = FileSelection::DateField;
using DateLimit = FileSelection::DateLimit;

Date utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

// Wednesday 5 March 2025, 15:30 in New York.
const Date timeWordsNow = utc(2025, 3, 5, 20, 30);

Reader readerAt(Calendar calendar) {
  Reader reader;
  reader.now = timeWordsNow;
  reader.calendar = std::move(calendar);
  return reader;
}

const Reader newYork = readerAt({TimeZone{"America/New_York"}, Locale{"en_US"}});

Date daysAgo(std::int64_t count) {
  return timeWordsNow - seconds{count * 86400};
}

// Words as typed, each its own lower form; the request splitter cuts a
// leading minus off, but other callers hand their own words in.
// The time words at the index, with the words' lower forms made for them.
std::optional<std::pair<DateLimit, std::size_t>> timeWordsAt(const std::vector<Word>& words, std::size_t index,
                                                             const Reader& reader,
                                                             std::optional<DateField> field = std::nullopt) {
  return ReaderWords::timeWords(words, ReaderWords::lowerForms(words), index, reader, field);
}

std::vector<Word> plainWords(std::initializer_list<const char*> texts) {
  std::vector<Word> words;
  for (const char* text : texts) words.push_back({text, text});
  return words;
}

struct TimeWordsCase {
  const char* text;
  std::size_t index;
  std::optional<DateLimit> limit;
  std::size_t taken = 0;
};

void expectReadings(const std::vector<TimeWordsCase>& cases, const Reader& reader = newYork,
                    std::optional<DateField> field = std::nullopt) {
  for (const auto& c : cases) {
    const auto words = ReaderWords::textTokens(c.text);
    const auto found = timeWordsAt(words, c.index, reader, field);
    if (!c.limit) {
      EXPECT_EQ(found, std::nullopt) << c.text << " at " << c.index;
      continue;
    }
    ASSERT_TRUE(found) << c.text << " at " << c.index;
    EXPECT_EQ(found->first, *c.limit) << c.text << " at " << c.index;
    EXPECT_EQ(found->second, c.taken) << c.text << " at " << c.index;
  }
}

const Date todayStart = utc(2025, 3, 5, 5);

TEST(TimeWords, DayWordsFollowTheCalendar) {
  expectReadings({
      {"today", 0, DateLimit{todayStart, std::nullopt, DateField::arrived, "today"}, 1},
      {"files from Tonight", 2, DateLimit{todayStart, std::nullopt, DateField::arrived, "Tonight"}, 1},
      {"yesterday", 0, DateLimit{utc(2025, 3, 4, 5), todayStart, DateField::arrived, "yesterday"}, 1},
  });
}

TEST(TimeWords, RecentIsTheLastSevenDaysUnlessItPicksTheMostRecent) {
  expectReadings({
      {"recent", 0, DateLimit{daysAgo(7), std::nullopt, DateField::arrived, "recent"}, 1},
      {"downloaded lately", 1, DateLimit{daysAgo(7), std::nullopt, DateField::arrived, "lately"}, 1},
      {"the most recent", 2, std::nullopt},
  });
}

TEST(TimeWords, OldInstallersAreAWeekOldAndOtherFilesAMonth) {
  expectReadings({
      {"old dmg files", 0, DateLimit{std::nullopt, daysAgo(7), DateField::touched, "old"}, 1},
      {"old .pkg", 0, DateLimit{std::nullopt, daysAgo(7), DateField::touched, "old"}, 1},
      {"old big setup files", 0, DateLimit{std::nullopt, daysAgo(7), DateField::touched, "old"}, 1},
      // The installer word is the fourth after "old": too far.
      {"old big blue fat installers", 0, DateLimit{std::nullopt, daysAgo(30), DateField::touched, "old"}, 1},
      // A file name is not an extension pattern.
      {"old setup.pkg", 0, DateLimit{std::nullopt, daysAgo(30), DateField::touched, "old"}, 1},
      {"old photos", 0, DateLimit{std::nullopt, daysAgo(30), DateField::touched, "old"}, 1},
  });
}

TEST(TimeWords, YearsNeedAPrepositionOrAWordToDate) {
  const DateLimit year2023{utc(2023, 1, 1, 5), utc(2024, 1, 1, 5), DateField::changed, "in 2023"};
  expectReadings({
      {"in 2023", 0, year2023, 2},
      {"photos in 2023", 1, year2023, 2},
      {"2023 photos", 0, DateLimit{utc(2023, 1, 1, 5), utc(2024, 1, 1, 5), DateField::changed, "2023"}, 1},
      {"photos 2023", 1, std::nullopt},
      {"2023 and 2024", 0, std::nullopt},
      {"2023 2024", 0, std::nullopt},
      {"called 2023 report", 1, std::nullopt},
      {"rename to 2023 files", 2, std::nullopt},
      {"in 1989", 0, std::nullopt},
      {"in 2100", 0, std::nullopt},
      {"during 1990", 0, DateLimit{utc(1990, 1, 1, 5), utc(1991, 1, 1, 5), DateField::changed, "during 1990"}, 2},
  });
}

TEST(TimeWords, ACallersFieldReplacesEveryDefault) {
  expectReadings(
      {
          {"in 2023", 0, DateLimit{utc(2023, 1, 1, 5), utc(2024, 1, 1, 5), DateField::opened, "in 2023"}, 2},
          {"today", 0, DateLimit{todayStart, std::nullopt, DateField::opened, "today"}, 1},
          {"old", 0, DateLimit{std::nullopt, daysAgo(30), DateField::opened, "old"}, 1},
          {"older than 3 days", 0, DateLimit{std::nullopt, daysAgo(3), DateField::opened, "older than 3 days"}, 4},
      },
      newYork, DateField::opened);
}

// The week before the one holding timeWordsNow, in the calendar's zone and with its
// locale's first weekday as ICU has it.
DateInterval previousWeek(const char* locale, Date startOfNowsDay, int offsetHours) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Calendar> icuCalendar(icu::Calendar::createInstance(icu::Locale(locale), status));
  EXPECT_TRUE(U_SUCCESS(status));
  const weekday first{static_cast<unsigned>(icuCalendar->getFirstDayOfWeek() - 1)};
  const sys_days today = floor<days>(startOfNowsDay);
  const sys_days thisWeek = today - (weekday{today} - first);
  return {Date{thisWeek - days{7}} + hours{offsetHours}, Date{thisWeek} + hours{offsetHours}};
}

TEST(TimeWords, LastWeekIsTheCalendarWeekBeforeThisOne) {
  for (const char* locale : {"en_US", "en_GB", "ar_EG"}) {
    const Reader reader = readerAt({TimeZone{"America/New_York"}, Locale{locale}});
    const DateInterval week = previousWeek(locale, utc(2025, 3, 5), 5);
    expectReadings(
        {
            {"last week", 0, DateLimit{week.start, week.end, DateField::arrived, "last week"}, 2},
            {"in last week", 0, DateLimit{week.start, week.end, DateField::arrived, "in last week"}, 3},
            {"previous week", 0, DateLimit{week.start, week.end, DateField::arrived, "previous week"}, 2},
            // Read at "within", the count word is "last"; read at "last", it is the calendar week.
            {"within last week", 0, std::nullopt},
            {"within last week", 1, DateLimit{week.start, week.end, DateField::arrived, "last week"}, 2},
        },
        reader);
  }
}

TEST(TimeWords, LastMonthAndYearFollowTheCalendarAcrossClockChanges) {
  expectReadings({
      {"last month", 0, DateLimit{utc(2025, 2, 1, 5), utc(2025, 3, 1, 5), DateField::arrived, "last month"}, 2},
      {"last year", 0, DateLimit{utc(2024, 1, 1, 5), utc(2025, 1, 1, 5), DateField::arrived, "last year"}, 2},
  });
  // Read in April, March holds the spring clock change.
  Reader april = newYork;
  april.now = utc(2025, 4, 10, 12);
  expectReadings(
      {{"last month", 0, DateLimit{utc(2025, 3, 1, 5), utc(2025, 4, 1, 4), DateField::arrived, "last month"}, 2}},
      april);
}

TEST(TimeWords, OtherPeriodsAreFixedSpansBackFromNow) {
  expectReadings({
      {"the last week", 0, DateLimit{daysAgo(7), std::nullopt, DateField::arrived, "the last week"}, 3},
      {"in the past week", 0, DateLimit{daysAgo(7), std::nullopt, DateField::arrived, "in the past week"}, 4},
      {"within the last week", 0, DateLimit{daysAgo(7), std::nullopt, DateField::arrived, "within the last week"}, 4},
      {"this month", 0, DateLimit{daysAgo(30), std::nullopt, DateField::arrived, "this month"}, 2},
      {"this past week", 0, DateLimit{daysAgo(7), std::nullopt, DateField::arrived, "this past week"}, 3},
      {"last 3 days", 0, DateLimit{daysAgo(3), std::nullopt, DateField::arrived, "last 3 days"}, 3},
      {"last weeks", 0, DateLimit{daysAgo(7), std::nullopt, DateField::arrived, "last weeks"}, 2},
      {"past fortnight", 0, DateLimit{daysAgo(14), std::nullopt, DateField::arrived, "past fortnight"}, 2},
      {"within 2 weeks", 0, DateLimit{daysAgo(14), std::nullopt, DateField::arrived, "within 2 weeks"}, 3},
      {"within a couple of weeks", 0,
       DateLimit{daysAgo(14), std::nullopt, DateField::arrived, "within a couple of weeks"}, 5},
      {"in the past few months", 0,
       DateLimit{daysAgo(90), std::nullopt, DateField::arrived, "in the past few months"}, 5},
      {"past", 0, std::nullopt},
      {"this", 0, std::nullopt},
  });
}

TEST(TimeWords, OlderThanNeedsAComparativeOrAnAgeTail) {
  expectReadings({
      {"older than 3 months", 0, DateLimit{std::nullopt, daysAgo(90), DateField::touched, "older than 3 months"}, 4},
      {"over 2 weeks", 0, DateLimit{std::nullopt, daysAgo(14), DateField::touched, "over 2 weeks"}, 3},
      {"more than 2 weeks", 0, DateLimit{std::nullopt, daysAgo(14), DateField::touched, "more than 2 weeks"}, 4},
      {"at least 3 days", 0, DateLimit{std::nullopt, daysAgo(3), DateField::touched, "at least 3 days"}, 4},
      {"at 3 days", 0, std::nullopt},
      {"a year old or older", 0, DateLimit{std::nullopt, daysAgo(365), DateField::touched, "a year old or older"}, 5},
      {"2 weeks old", 0, DateLimit{std::nullopt, daysAgo(14), DateField::touched, "2 weeks old"}, 3},
      {"2 weeks ago", 0, DateLimit{std::nullopt, daysAgo(14), DateField::touched, "2 weeks ago"}, 3},
      {"2 weeks", 0, std::nullopt},
      {"2 weeks later", 0, std::nullopt},
  });
}

TEST(TimeWords, NotTouchedNamesItsFieldAndNeedsASpanPreposition) {
  expectReadings({
      {"untouched 6 months", 0, std::nullopt},
      {"unused for over a month", 0,
       DateLimit{std::nullopt, daysAgo(30), DateField::opened, "unused for over a month"}, 5},
      {"unedited in more than a year", 0,
       DateLimit{std::nullopt, daysAgo(365), DateField::changed, "unedited in more than a year"}, 6},
      {"untouched for at least 2 weeks", 0,
       DateLimit{std::nullopt, daysAgo(14), DateField::touched, "untouched for at least 2 weeks"}, 6},
      {"not downloaded in a year", 0,
       DateLimit{std::nullopt, daysAgo(365), DateField::touched, "not downloaded in a year"}, 5},
      {"havent edited these in the last 2 months", 0,
       DateLimit{std::nullopt, daysAgo(60), DateField::changed, "havent edited these in the last 2 months"}, 8},
      {"never been opened in a year", 0,
       DateLimit{std::nullopt, daysAgo(365), DateField::opened, "never been opened in a year"}, 6},
      {"hasnt been looked at in 3 weeks", 0,
       DateLimit{std::nullopt, daysAgo(21), DateField::opened, "hasnt been looked at in 3 weeks"}, 7},
      {"didnt look at it in 3 weeks", 0, std::nullopt},
      {"not renamed in a year", 0, std::nullopt},
      {"not opened", 0, std::nullopt},
  });
  // "haven't" written as the two words the request splitter makes of it.
  const auto found = timeWordsAt(plainWords({"haven", "t", "opened", "in", "a", "year"}), 0, newYork);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->first, (DateLimit{std::nullopt, daysAgo(365), DateField::opened, "haven t opened in a year"}));
  EXPECT_EQ(found->second, 6u);
}

TEST(TimeWords, CountsAtOrBelowZeroNameNoSpan) {
  for (const auto& words : {plainWords({"0", "days", "ago"}), plainWords({"-3", "days", "ago"}),
                            plainWords({"older", "than", "-3", "days"}), plainWords({"older", "than", "0", "weeks"}),
                            plainWords({"-30000000000000000", "days", "ago"})}) {
    EXPECT_EQ(timeWordsAt(words, 0, newYork), std::nullopt) << words.front().text << " " << words[1].text;
  }
  EXPECT_EQ(ReaderWords::daysAt(0, {"-3", "days"}), std::nullopt);
  EXPECT_EQ(ReaderWords::daysAt(0, {"0", "weeks"}), std::nullopt);
}

TEST(TimeWords, HugeCountsNeitherOverflowNorStopTheReading) {
  const auto clamped = timeWordsAt(ReaderWords::textTokens("30000000000000000 days ago"), 0, newYork);
  ASSERT_TRUE(clamped);
  ASSERT_TRUE(clamped->first.before);
  EXPECT_LT(*clamped->first.before, utc(1700, 1, 1));
  // A count whose days do not fit a number names no span.
  EXPECT_EQ(timeWordsAt(ReaderWords::textTokens("99999999999999999 years ago"), 0, newYork), std::nullopt);
  EXPECT_EQ(timeWordsAt(ReaderWords::textTokens("99999999999999999999 years ago"), 0, newYork), std::nullopt);
}

TEST(TimeWords, AnIndexOutsideTheWordsReadsNothing) {
  EXPECT_EQ(timeWordsAt(ReaderWords::textTokens("today"), 1, newYork), std::nullopt);
  EXPECT_EQ(timeWordsAt({}, 0, newYork), std::nullopt);
}

TEST(TimeWords, DaysAtReadsACountAndAUnit) {
  struct DaysCase {
    const char* text;
    std::optional<std::pair<std::int64_t, std::size_t>> days;
  };
  const DaysCase cases[] = {
      {"3 days", std::pair{3, 2}},
      {"a week", std::pair{7, 2}},
      {"a couple of weeks", std::pair{14, 4}},
      {"a few months", std::pair{90, 3}},
      {"couple of days", std::pair{2, 3}},
      {"12 months", std::pair{360, 2}},
      {"+2 fortnights", std::pair{28, 2}},
      {"week ago", std::pair{7, 1}},
      {"3", std::nullopt},
      {"3 apples", std::nullopt},
      {"three of", std::nullopt},
      {"lots of days", std::nullopt},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lower;
    for (const auto& word : ReaderWords::textTokens(c.text)) lower.push_back(word.lower);
    EXPECT_EQ(ReaderWords::daysAt(0, lower), c.days) << c.text;
  }
  EXPECT_EQ(ReaderWords::daysAt(2, {"3", "days"}), std::nullopt);
}

TEST(TimeWords, SmallWordHelpers) {
  EXPECT_TRUE(ReaderWords::followsYear("photos"));
  EXPECT_TRUE(ReaderWords::followsYear("élan"));
  EXPECT_FALSE(ReaderWords::followsYear(""));
  EXPECT_FALSE(ReaderWords::followsYear("2024"));
  EXPECT_FALSE(ReaderWords::followsYear("and"));
  EXPECT_FALSE(ReaderWords::followsYear("was"));
  EXPECT_TRUE(ReaderWords::mentionsInstallers({"the", "dmgs"}));
  EXPECT_FALSE(ReaderWords::mentionsInstallers({"the", "photos"}));
  const auto words = ReaderWords::textTokens("From Last Week");
  EXPECT_EQ(ReaderWords::phraseOf(2, words, 1), "Last Week");
  EXPECT_EQ(ReaderWords::phraseOf(9, words, 1), "Last Week");
  EXPECT_EQ(ReaderWords::phraseOf(0, words, 1), "");
}

}  // namespace
}  // namespace ostrin::engine
