#include "OstrinVitals/Record/FixtureHealth.hpp"
#include "../Platform/TemporaryFolder.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "Platform/Storage/SQLiteDatabase.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;
using platform::TemporaryFolder;

const Calendar fixtureCalendar{TimeZone{"Europe/Zurich"}, Locale{"en_CH"}};

// 10:07:00 in Zurich on a Tuesday in winter (UTC+1).
Date fixtureNow() { return *fixtureCalendar.date(2026, 3, 10) + 10h + 7min; }
Date fixtureDay(int day) { return *fixtureCalendar.date(2026, 3, day); }

std::int64_t fixtureRows(const std::string& file, const std::string& table) {
  auto database = platform::SQLiteDatabase::open(file, 1s);
  if (!database) return -1;
  auto count = database->prepare("SELECT COUNT(*) FROM " + table);
  if (!count || count->step() != platform::SQLiteStatement::Step::row) return -1;
  return count->integer(0);
}

TEST(FixtureHealth, MinutesRunFromTheDayBeforeWithinWorkingHours) {
  const Date now = fixtureNow();
  const auto minutes = FixtureHealth::points(now - 90000s, now, fixtureCalendar, 60);
  ASSERT_FALSE(minutes.empty());
  EXPECT_EQ(minutes.front().start, fixtureDay(9) + 9h + 7min);
  EXPECT_EQ(minutes.back().start, fixtureDay(10) + 10h + 6min);
  // 09:07 to 19:59 the day before, then 08:00 to 10:06.
  EXPECT_EQ(minutes.size(), 653u + 127u);
  for (const auto& point : minutes) {
    EXPECT_DOUBLE_EQ(point.seconds, 60);
    EXPECT_FALSE(point.start >= fixtureDay(9) + 20h && point.start < fixtureDay(10) + 8h);
  }
}

TEST(FixtureHealth, KindsFollowTheHourAndTheBusySpellOfTheDayBefore) {
  const Date now = fixtureNow();
  const auto minutes = FixtureHealth::points(now - 90000s, now, fixtureCalendar, 60);
  const auto quarters = FixtureHealth::points(now - 691200s, now, fixtureCalendar, 900);
  const auto at = [](const std::vector<HealthPoint>& points, Date start) {
    for (const auto& point : points) {
      if (point.start == start) return point;
    }
    ADD_FAILURE() << "no point";
    return HealthPoint{};
  };
  struct FixtureCase {
    const char* what;
    const std::vector<HealthPoint>* points;
    Date start;
    double cpu;
    VitalsSnapshot::Pressure pressure;
    std::uint64_t swap;
    const char* firstApp;
  };
  using Pressure = VitalsSnapshot::Pressure;
  const FixtureCase cases[] = {
      {"the busy quarter", &quarters, fixtureDay(9) + 15h + 30min, 0.92, Pressure::normal, 0, "Xcode"},
      {"the busy spell's first minute", &minutes, fixtureDay(9) + 15h + 30min, 0.92, Pressure::normal, 0, "Xcode"},
      {"the busy spell's last minute", &minutes, fixtureDay(9) + 15h + 44min, 0.92, Pressure::normal, 0, "Xcode"},
      {"just after the spell", &minutes, fixtureDay(9) + 15h + 45min, 0.3, Pressure::warning, 2147483648, "Xcode"},
      {"another day's half past three", &quarters, fixtureDay(5) + 15h + 30min, 0.3, Pressure::warning, 2147483648,
       "Xcode"},
      {"two o'clock", &quarters, fixtureDay(8) + 14h, 0.3, Pressure::warning, 2147483648, "Xcode"},
      {"an ordinary morning", &quarters, fixtureDay(8) + 9h, 0.12, Pressure::normal, 0, "Google Chrome"},
      {"the last hour of the day", &minutes, fixtureDay(9) + 19h + 59min, 0.12, Pressure::normal, 0, "Google Chrome"},
  };
  for (const auto& c : cases) {
    const auto point = at(*c.points, c.start);
    EXPECT_DOUBLE_EQ(point.cpu, c.cpu) << c.what;
    EXPECT_EQ(point.pressure, c.pressure) << c.what;
    EXPECT_EQ(point.swapBytes, c.swap) << c.what;
    ASSERT_FALSE(point.apps.empty()) << c.what;
    EXPECT_EQ(point.apps[0].name, c.firstApp) << c.what;
    EXPECT_FALSE(point.apps[0].watts) << c.what;
  }
  for (const auto& point : quarters) {
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(point.start.time_since_epoch()).count() % 900, 0);
  }
  EXPECT_LE(quarters.back().start + 15min, now);
  EXPECT_GE(quarters.front().start, now - 691200s);
}

TEST(FixtureHealth, SeedsAnEmptyFolderOnceAndCountsWhatItWrote) {
  TemporaryFolder folder;
  const std::string health = folder / "Support/Health";
  const auto seeded = FixtureHealth::seed(health, fixtureNow(), fixtureCalendar);
  EXPECT_EQ(seeded.minutes, 780);
  EXPECT_EQ(fixtureRows(health + "/record.sqlite", "minutes"), seeded.minutes);
  EXPECT_EQ(fixtureRows(health + "/record.sqlite", "quarters"), seeded.quarters);
  EXPECT_EQ(fixtureRows(health + "/record.sqlite", "hours"), 0);
  try {
    FixtureHealth::seed(health, fixtureNow(), fixtureCalendar);
    ADD_FAILURE() << "seeded twice";
  } catch (const ToolFailure& failure) {
    EXPECT_EQ(failure.kind, ToolFailure::Kind::refused);
    EXPECT_EQ(failure.message, health + " already holds a record. A made-up week goes only into a folder with none.");
  }
  EXPECT_EQ(fixtureRows(health + "/record.sqlite", "minutes"), 780);
}

TEST(FixtureHealth, RefusesAFolderWithAnyFileOfARecordBeforeMakingAnything) {
  for (const char* name : {"record.sqlite", "record.sqlite-wal"}) {
    TemporaryFolder folder;
    const std::string health = folder / "Health";
    folder.file(std::string("Health/") + name, "not ours");
    EXPECT_THROW(FixtureHealth::seed(health, fixtureNow(), fixtureCalendar), ToolFailure) << name;
    EXPECT_FALSE(std::filesystem::exists(health + "/record.sqlite-shm")) << name;
  }
  // A folder that cannot be made: the system's error.
  TemporaryFolder folder;
  folder.file("Blocked");
  EXPECT_THROW(FixtureHealth::seed(folder / "Blocked/Health", fixtureNow(), fixtureCalendar), std::system_error);
}

}  // namespace
}  // namespace ostrin::vitals
