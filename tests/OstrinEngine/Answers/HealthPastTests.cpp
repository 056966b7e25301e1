#include "OstrinEngine/Answers/HealthPast.hpp"

#include "AnswerClock.hpp"
#include "MacReading.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using HealthPast::Period;
using Thermal = VitalsSnapshot::Thermal;

const TimeZone pastZone{"America/New_York"};
const Locale pastLocale{"en_US"};
const WhenWords reader{pastZone, pastLocale};

// New York is five hours behind UTC in January.
Date ny(unsigned month, unsigned day, int hour, int minute = 0) {
  return utc(2026, month, day, hour + 5, minute);
}

std::optional<Period> periodAt(const char* request, Date now, const Locale& locale = pastLocale) {
  return HealthPast::period(request, now, pastZone, locale);
}

TEST(HealthPastPeriod, ReadsTheSpanAQuestionNames) {
  const Date wednesdayMorning = ny(1, 14, 10);
  struct Case {
    const char* request;
    Date now;
    std::optional<Period> period;
  };
  const Case cases[] = {
      {"Was my Mac slow yesterday?", wednesdayMorning, Period{ny(1, 13, 0), ny(1, 14, 0), "yesterday"}},
      {"yesterday in the morning", wednesdayMorning, Period{ny(1, 13, 6), ny(1, 13, 12), "yesterday morning"}},
      {"how hot was it yesterday evening", wednesdayMorning, Period{ny(1, 13, 18), ny(1, 14, 0), "yesterday evening"}},
      {"last night", ny(1, 14, 3), Period{ny(1, 13, 18), ny(1, 14, 3), "last night"}},
      {"last night", ny(1, 14, 9), Period{ny(1, 13, 18), ny(1, 14, 6), "last night"}},
      {"this evening", wednesdayMorning, std::nullopt},
      {"this evening", ny(1, 14, 20), Period{ny(1, 14, 18), ny(1, 14, 20), "this evening"}},
      {"this morning", wednesdayMorning, Period{ny(1, 14, 6), wednesdayMorning, "this morning"}},
      {"today", wednesdayMorning, std::nullopt},
      {"so far today", wednesdayMorning, Period{ny(1, 14, 0), wednesdayMorning, "today"}},
      {"all day today", wednesdayMorning, Period{ny(1, 14, 0), wednesdayMorning, "today"}},
      {"an hour ago", wednesdayMorning, Period{ny(1, 14, 9), wednesdayMorning, "over the past hour"}},
      {"over the last 60 minutes", wednesdayMorning, Period{ny(1, 14, 9), wednesdayMorning, "over the past hour"}},
      {"Monday morning", wednesdayMorning, Period{ny(1, 12, 6), ny(1, 12, 12), "on Monday morning"}},
      {"last wednesday", wednesdayMorning, Period{ny(1, 7, 0), ny(1, 8, 0), "on Wednesday"}},
      {"on sunday or monday", wednesdayMorning, Period{ny(1, 11, 0), ny(1, 12, 0), "on Sunday"}},
      {"over the weekend", ny(1, 17, 15), Period{ny(1, 17, 0), ny(1, 17, 15), "over the weekend"}},
      {"over the weekend", ny(1, 19, 10), Period{ny(1, 17, 0), ny(1, 19, 0), "over the weekend"}},
      {"last week", wednesdayMorning, Period{ny(1, 4, 0), ny(1, 11, 0), "last week"}},
      {"over the last week", wednesdayMorning, Period{ny(1, 4, 0), ny(1, 11, 0), "last week"}},
      {"over the past week", wednesdayMorning, Period{ny(1, 7, 10), wednesdayMorning, "over the past week"}},
      {"this week", wednesdayMorning, Period{ny(1, 7, 10), wednesdayMorning, "over the past week"}},
      {"in the last 7 days", wednesdayMorning, Period{ny(1, 7, 10), wednesdayMorning, "over the past week"}},
      {"last month", wednesdayMorning, Period{utc(2025, 12, 1, 5), ny(1, 1, 0), "last month"}},
      {"past 30 days", wednesdayMorning, Period{utc(2025, 12, 15, 15), wednesdayMorning, "over the past month"}},
      {"this month", wednesdayMorning, Period{utc(2025, 12, 15, 15), wednesdayMorning, "over the past month"}},
      {"is my mac slow", wednesdayMorning, std::nullopt},
      {"is my mac slow\nyesterday", wednesdayMorning, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(periodAt(c.request, c.now), c.period) << c.request;
}

TEST(HealthPastPeriod, WeeksBeginOnTheLocalesFirstWeekday) {
  EXPECT_EQ(periodAt("last week", ny(1, 14, 10), Locale{"en_GB"}), (Period{ny(1, 5, 0), ny(1, 12, 0), "last week"}));
}

TEST(HealthPastAsksAboutPast, NeedsAHealthKindAndASpan) {
  const Date now = ny(1, 14, 10);
  EXPECT_TRUE(HealthPast::asksAboutPast("was my Mac slow yesterday", now, pastZone, pastLocale));
  EXPECT_TRUE(HealthPast::asksAboutPast("how much memory did it use last night", now, pastZone, pastLocale));
  EXPECT_FALSE(HealthPast::asksAboutPast("how was my battery yesterday", now, pastZone, pastLocale));
  EXPECT_FALSE(HealthPast::asksAboutPast("is my Mac slow", now, pastZone, pastLocale));
  EXPECT_FALSE(HealthPast::asksAboutPast("was my Mac hot this evening", now, pastZone, pastLocale));
  EXPECT_TRUE(HealthPast::asksAboutPast("was my Mac hot this evening", ny(1, 14, 20), pastZone, pastLocale));
}

HealthPoint point(Date start, double seconds, double cpu, std::vector<HealthPoint::App> apps = {}) {
  HealthPoint p;
  p.start = start;
  p.seconds = seconds;
  p.cpu = cpu;
  p.memory = 0.5;
  p.memoryPeak = 0.6;
  p.apps = std::move(apps);
  return p;
}

std::string at(const char* clock) {
  // ICU's American times put a narrow no-break space before the day period.
  std::string text(clock);
  const auto space = text.rfind(' ');
  return text.replace(space, 1, "\u202F");
}

TEST(HealthPastAnswer, SaysWhenTheRecordHasNothing) {
  const Period yesterday{ny(1, 13, 0), ny(1, 14, 0), "yesterday"};
  const Date now = ny(1, 14, 10);
  EXPECT_EQ(HealthPast::answer("was my mac slow yesterday", yesterday, {}, ny(1, 12, 9), now, reader),
            "Ostrin has no record of your Mac yesterday: it keeps one only while it is open, and its record begins " +
                reader.dateTime(ny(1, 12, 9), false) + ".");
  EXPECT_EQ(HealthPast::answer("was my mac slow yesterday", yesterday, {point(ny(1, 13, 9), 0, 0.5)}, std::nullopt,
                               now, reader),
            "Ostrin has no record of your Mac yesterday: it keeps one only while it is open.");
}

TEST(HealthPastAnswer, TheProcessorShapeOpensCalmOnlyForSlownessQuestions) {
  const Period yesterday{ny(1, 13, 0), ny(1, 14, 0), "yesterday"};
  const Date now = ny(1, 14, 10);
  std::vector<HealthPoint> points;
  // A load of 0.29 on average, 0.59 at its busiest, pressure 4% of the time.
  for (int hour = 0; hour < 24; ++hour) points.push_back(point(ny(1, 13, hour), 3600, (0.29 * 24 - 0.59) / 23));
  points[15].cpu = 0.59;
  points[15].pressureShare = 0.04 * 24;
  EXPECT_EQ(HealthPast::answer("was my mac slow yesterday", yesterday, points, std::nullopt, now, reader),
            "Not much was slowing it: yesterday the processor averaged 29% busy and was busiest around " +
                at("3:30 PM") + ", at 59%. Memory was under pressure 4% of the time.");
  EXPECT_EQ(HealthPast::answer("how busy was the processor yesterday", yesterday, points, std::nullopt, now, reader),
            "Yesterday the processor averaged 29% busy and was busiest around " + at("3:30 PM") +
                ", at 59%. Memory was under pressure 4% of the time.");
}

TEST(HealthPastAnswer, TheProcessorShapeNamesTheBusiestAppsAndTheHeat) {
  const Period lastNight{ny(1, 13, 18), ny(1, 14, 6), "last night"};
  const Date now = ny(1, 14, 10);
  std::vector<HealthPoint> points{
      point(ny(1, 13, 18), 21600, 0.3, {{"Xcode", 50, gibibyte, std::nullopt}, {"Mail", 20, gibibyte, std::nullopt}}),
      point(ny(1, 14, 0), 21600, 0.1, {{"Xcode", 50, gibibyte, std::nullopt}})};
  points[1].thermal = Thermal::critical;
  EXPECT_EQ(HealthPast::answer("was my mac slow last night", lastNight, points, std::nullopt, now, reader),
            "Last night the processor averaged 20% busy and was busiest around " + at("9:00 PM") +
                ", at 30%, when Xcode was using about half a core. Over that time the busiest was Xcode (about half a "
                "core on average). It ran very hot around " + at("3:00 AM") + ", and macOS slowed it to cool it.");
  points[1].apps.push_back({"Mail", 20, gibibyte, std::nullopt});
  points[1].thermal = Thermal::serious;
  EXPECT_EQ(HealthPast::answer("was my mac slow last night", lastNight, points, std::nullopt, now, reader),
            "Last night the processor averaged 20% busy and was busiest around " + at("9:00 PM") +
                ", at 30%, when Xcode was using about half a core. Over that time the busiest were Xcode (about half a "
                "core on average) and Mail (about half a core on average). It ran hot around " + at("3:00 AM") +
                ", and macOS slowed it to cool it.");
}

TEST(HealthPastAnswer, TheMemoryShapeSaysHowOftenMemoryWasShort) {
  const Period yesterday{ny(1, 13, 0), ny(1, 14, 0), "yesterday"};
  const Date now = ny(1, 14, 10);
  std::vector<HealthPoint> points{point(ny(1, 13, 0), 43200, 0.2, {{"Safari", 10, 2 * gibibyte, std::nullopt},
                                                                 {"Mail", 5, gibibyte, std::nullopt}}),
                                  point(ny(1, 13, 12), 43200, 0.2, {{"Notes", 10, 2 * gibibyte, std::nullopt},
                                                                  {"Music", 5, gibibyte / 2, std::nullopt}})};
  points[1].pressureShare = 0.5;
  points[1].memoryPeak = 0.9;
  points[1].swapBytes = 3 * gibibyte;
  EXPECT_EQ(HealthPast::answer("how much memory did it use yesterday", yesterday, points, std::nullopt, now, reader),
            "Yes, often: yesterday memory was under pressure 25% of the time, most around " + at("6:00 PM") +
                ". On average 50% of it was in use, at most 90%, and macOS moved up to 3 GB to disk. Holding the most: "
                "Notes (2 GB at most), Safari (2 GB at most) and Mail (1 GB at most).");
  points[1].pressureShare = 0;
  points[1].swapBytes = 0;
  EXPECT_EQ(HealthPast::answer("how much ram do i have yesterday", yesterday, points, std::nullopt, now, reader),
            "No: yesterday memory was under pressure 0% of the time. On average 50% of it was in use, at most 90%. "
            "Holding the most: Notes (2 GB at most), Safari (2 GB at most) and Mail (1 GB at most).");
  points[0].pressureShare = 0.1;
  EXPECT_TRUE(HealthPast::answer("memory use yesterday", yesterday, points, std::nullopt, now, reader)
                  .starts_with("Not often: yesterday memory was under pressure 5% of the time, most around " +
                               at("6:00 AM") + "."));
}

TEST(HealthPastAnswer, TheHeatShapeGivesTheHottestMoment) {
  const Period yesterday{ny(1, 13, 0), ny(1, 14, 0), "yesterday"};
  const Date now = ny(1, 14, 10);
  std::vector<HealthPoint> points{point(ny(1, 13, 0), 43200, 0.2), point(ny(1, 13, 12), 43200, 0.4)};
  EXPECT_EQ(HealthPast::answer("did it get hot yesterday", yesterday, points, std::nullopt, now, reader),
            "Yesterday your Mac ran cool throughout: the processor averaged 30% busy.");
  points[1].thermal = Thermal::fair;
  EXPECT_EQ(HealthPast::answer("was the fan loud yesterday", yesterday, points, std::nullopt, now, reader),
            "Yesterday your Mac ran warm at its hottest, around " + at("6:00 PM") + ", with the processor 40% busy.");
}

TEST(HealthPastAnswer, NotesWhenTheRecordCoversTooLittle) {
  const Period twoHours{ny(1, 14, 8), ny(1, 14, 10), "this morning"};
  const Date now = ny(1, 14, 10);
  const std::string note = " Ostrin was open for 1 hour of it, and keeps a record only while it is open.";
  EXPECT_TRUE(HealthPast::answer("was it hot this morning", twoHours, {point(ny(1, 14, 8), 4800, 0.1)}, std::nullopt,
                                 now, reader)
                  .ends_with(note));
  EXPECT_FALSE(HealthPast::answer("was it hot this morning", twoHours, {point(ny(1, 14, 8), 6600, 0.1)}, std::nullopt,
                                  now, reader)
                   .ends_with(note));
}

TEST(HealthPastMoment, NamesTheDayForLongerSpans) {
  const Date now = ny(1, 14, 10);
  const Period week{ny(1, 7, 10), now, "over the past week"};
  const Period month{utc(2025, 12, 15, 15), now, "over the past month"};
  const Period night{ny(1, 13, 18), ny(1, 14, 6), "last night"};
  EXPECT_EQ(HealthPast::moment(point(ny(1, 14, 8), 3600, 0), week, reader, now), "today around " + at("8:30 AM"));
  EXPECT_EQ(HealthPast::moment(point(ny(1, 13, 8), 3600, 0), week, reader, now), "yesterday around " + at("8:30 AM"));
  EXPECT_EQ(HealthPast::moment(point(ny(1, 9, 8), 3600, 0), week, reader, now), "on Friday around " + at("8:30 AM"));
  EXPECT_EQ(HealthPast::moment(point(ny(1, 2, 8), 3600, 0), month, reader, now),
            "on " + reader.longDate(ny(1, 2, 8, 30)) + " around " + at("8:30 AM"));
  EXPECT_EQ(HealthPast::moment(point(ny(1, 13, 22), 3600, 0), night, reader, now), "around " + at("10:30 PM"));
}

TEST(HealthPastApps, AverageOverTheCoveredTimeAndRankByMemory) {
  const std::vector<HealthPoint> points{
      point(ny(1, 13, 0), 60, 0, {{"B", 100, 5, 2.0}, {"A", 50, 10, std::nullopt}}),
      point(ny(1, 13, 1), 60, 0, {{"A", 150, 3, std::nullopt}})};
  const auto apps = HealthPast::appsOverPeriod(points, 120);
  EXPECT_EQ(apps, (std::vector<HealthPoint::App>{{"A", 100, 10, std::nullopt}, {"B", 50, 5, std::nullopt}}));
  const auto tied = HealthPast::appsOverPeriod({point(ny(1, 13, 0), 60, 0, {{"Z", 10, 7, std::nullopt},
                                                                            {"Y", 10, 7, std::nullopt}})}, 60);
  EXPECT_EQ(tied.front().name, "Y");
  EXPECT_EQ(HealthPast::appsByMemory(tied).front().name, "Y");
  EXPECT_EQ(HealthPast::appsByMemory(apps).front().name, "A");
}

}  // namespace
}  // namespace ostrin::engine
