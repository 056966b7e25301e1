#include "OstrinVitals/Record/HealthRecord.hpp"
#include "../Platform/TemporaryFolder.hpp"

#include "Platform/Storage/SQLiteDatabase.hpp"

#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;
using platform::TemporaryFolder;

// 2027-01-15 10:00:00 UTC, on a whole hour.
const Date ten = Date(std::chrono::seconds(1'800'000'000 - 1'800'000'000 % 3600));

HealthPoint minuteAt(Date start, double cpu = 0.25) {
  HealthPoint point;
  point.start = start;
  point.seconds = 60;
  point.cpu = cpu;
  point.cpuPeak = cpu;
  point.memory = 0.5;
  point.apps = {{"Editor", 12.5, 1000, std::nullopt}};
  return point;
}

std::vector<Date> startsOf(const std::vector<HealthPoint>& points) {
  std::vector<Date> starts;
  for (const auto& point : points) starts.push_back(point.start);
  return starts;
}

// Rows of one table, straight from the file.
std::vector<std::int64_t> rows(const std::string& folder, const std::string& table) {
  auto database = platform::SQLiteDatabase::open(folder + "/record.sqlite", 1s);
  std::vector<std::int64_t> starts;
  auto select = database->prepare("SELECT start FROM " + table + " ORDER BY start");
  while (select && select->step() == platform::SQLiteStatement::Step::row) starts.push_back(select->integer(0));
  return starts;
}

std::int64_t key(Date date) { return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count(); }

TEST(HealthRecord, StoresPointsWholeAndReadsThemBack) {
  TemporaryFolder folder;
  HealthRecord record(folder / "Health");
  EXPECT_FALSE(record.firstDate());
  EXPECT_TRUE(record.points(ten, ten + 1h).empty());
  auto point = minuteAt(ten + 500ms);
  point.diskRead = 12;
  point.charge = 0.75;
  ASSERT_TRUE(record.add(point));
  const auto back = record.points(ten - 1h, ten + 1h);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], point);
  // The first date is that of the stored row: whole seconds.
  EXPECT_EQ(record.firstDate(), ten + 1s);
  EXPECT_TRUE(record.points(ten + 1h, ten).empty());
  // Stored rounded to the nearest second, halves away from zero.
  EXPECT_EQ(rows(record.folder(), "minutes"), (std::vector<std::int64_t>{key(ten) + 1}));
  // Only the owner may look into the folder.
  EXPECT_EQ(std::filesystem::status(record.folder()).permissions() & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

TEST(HealthRecord, RollsUpQuartersAndHoursAsMinutesArrive) {
  TemporaryFolder folder;
  HealthRecord record(folder.path());
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(record.add(minuteAt(ten + std::chrono::minutes(i), i < 10 ? 0.2 : 0.5)));
  EXPECT_TRUE(rows(folder.path(), "quarters").empty());
  ASSERT_TRUE(record.add(minuteAt(ten + 15min)));
  ASSERT_EQ(rows(folder.path(), "quarters"), (std::vector<std::int64_t>{key(ten)}));
  ASSERT_TRUE(record.add(minuteAt(ten + 16min)));
  EXPECT_EQ(rows(folder.path(), "quarters").size(), 1u);
  for (int i = 17; i < 60; ++i) ASSERT_TRUE(record.add(minuteAt(ten + std::chrono::minutes(i))));
  EXPECT_TRUE(rows(folder.path(), "hours").empty());
  ASSERT_TRUE(record.add(minuteAt(ten + 60min)));
  EXPECT_EQ(rows(folder.path(), "quarters"),
            (std::vector<std::int64_t>{key(ten), key(ten + 15min), key(ten + 30min), key(ten + 45min)}));
  EXPECT_EQ(rows(folder.path(), "hours"), (std::vector<std::int64_t>{key(ten)}));

  // After a gap only the quarter and hour of the newest minute roll up.
  ASSERT_TRUE(record.add(minuteAt(ten + 3h + 20min)));
  EXPECT_EQ(rows(folder.path(), "hours"), (std::vector<std::int64_t>{key(ten), key(ten + 1h)}));
  // A late point is stored and rolls nothing up.
  ASSERT_TRUE(record.add(minuteAt(ten + 2h)));
  EXPECT_EQ(rows(folder.path(), "quarters").size(), 5u);

  const auto hour = record.points(ten, ten + 1h);
  ASSERT_EQ(hour.size(), 60u);
  // Within a month: quarters, then the minutes after the last quarter.
  const auto weeks = record.points(ten - std::chrono::days(20), ten + 4h);
  EXPECT_EQ(startsOf(weeks), (std::vector<Date>{ten, ten + 15min, ten + 30min, ten + 45min, ten + 1h, ten + 2h, ten + 3h + 20min}));
  // Further back: hours, then quarters after the last hour (none), then minutes.
  const auto month = record.points(ten - std::chrono::days(40), ten + 4h);
  EXPECT_EQ(startsOf(month), (std::vector<Date>{ten, ten + 1h, ten + 2h, ten + 3h + 20min}));
  EXPECT_DOUBLE_EQ(month[0].seconds, 3600);
  EXPECT_DOUBLE_EQ(month[0].cpu, (0.2 * 600 + 0.5 * 300 + 0.25 * 2700) / 3600);
}

TEST(HealthRecord, PrunesAtTheExactEdges) {
  for (const auto& grain : HealthRecord::grains) {
    TemporaryFolder folder;
    HealthRecord record(folder.path());
    const auto keep = std::chrono::seconds(static_cast<std::int64_t>(grain.keep));
    auto onEdge = minuteAt(ten);
    auto inside = minuteAt(ten + 1s);
    ASSERT_TRUE(record.transaction({}, {}, {}));
    const std::vector<HealthPoint> rowsToKeep{onEdge, inside};
    const std::string table = grain.table;
    ASSERT_TRUE(record.transaction(table == "hours" ? rowsToKeep : std::vector<HealthPoint>{},
                                   table == "quarters" ? rowsToKeep : std::vector<HealthPoint>{},
                                   table == "minutes" ? rowsToKeep : std::vector<HealthPoint>{}));
    // Minutes stored just before the new one, so the new one is no clock jump.
    ASSERT_TRUE(record.add(minuteAt(ten + keep - 60s)));
    ASSERT_TRUE(record.add(minuteAt(ten + keep)));
    const auto left = rows(folder.path(), table);
    EXPECT_EQ(std::count(left.begin(), left.end(), key(ten)), 0) << table;
    EXPECT_EQ(std::count(left.begin(), left.end(), key(ten + 1s)), 1) << table;
  }
}

TEST(HealthRecord, AClockJumpDoesNotWipeTheRecord) {
  TemporaryFolder folder;
  HealthRecord record(folder.path());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(record.add(minuteAt(ten + std::chrono::minutes(i))));
  // A minute dated a year ahead: stored, nothing pruned against it.
  ASSERT_TRUE(record.add(minuteAt(ten + std::chrono::days(365))));
  EXPECT_EQ(rows(folder.path(), "minutes").size(), 4u);
  EXPECT_EQ(rows(folder.path(), "quarters").size(), 1u);
  // The clock set right again: minutes go on being kept.
  ASSERT_TRUE(record.add(minuteAt(ten + 3min)));
  EXPECT_EQ(rows(folder.path(), "minutes").size(), 5u);
}

TEST(HealthRecord, TwoWritersAtOnceLoseNothing) {
  TemporaryFolder folder;
  HealthRecord application(folder.path());
  HealthRecord helper(folder.path());
  std::atomic<int> failures{0};
  std::thread first([&] {
    for (int i = 0; i < 40; i += 2) failures += application.add(minuteAt(ten + std::chrono::minutes(i))) ? 0 : 1;
  });
  std::thread second([&] {
    for (int i = 1; i < 40; i += 2) failures += helper.add(minuteAt(ten + std::chrono::minutes(i))) ? 0 : 1;
  });
  first.join();
  second.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(application.points(ten, ten + 1h).size(), 40u);
}

TEST(HealthRecord, DamageIsSkippedAndRefused) {
  TemporaryFolder folder;
  HealthRecord record(folder.path());
  ASSERT_TRUE(record.add(minuteAt(ten)));
  ASSERT_TRUE(record.add(minuteAt(ten + 1min)));
  {
    auto database = platform::SQLiteDatabase::open(folder / "record.sqlite", 1s);
    ASSERT_TRUE(database->execute("INSERT INTO minutes VALUES (" + std::to_string(key(ten + 2min)) + ", x'01020304')"));
    ASSERT_TRUE(database->execute("INSERT INTO minutes VALUES (" + std::to_string(key(ten + 3min)) + ", x'09')"));
  }
  EXPECT_EQ(startsOf(record.points(ten, ten + 1h)), (std::vector<Date>{ten, ten + 1min}));
  EXPECT_FALSE(HealthRecord::pointOf({}));

  // A record of a later layout is not written over.
  TemporaryFolder later;
  {
    auto database = platform::SQLiteDatabase::open(later / "record.sqlite", 1s);
    ASSERT_TRUE(database->execute("PRAGMA user_version = 99"));
  }
  HealthRecord newer(later.path());
  EXPECT_FALSE(newer.add(minuteAt(ten)));
}

TEST(HealthRecord, EraseAndFilesRemovedBehindItsBack) {
  TemporaryFolder folder;
  HealthRecord record(folder.path());
  ASSERT_TRUE(record.add(minuteAt(ten)));
  const auto size = record.recordBytes();
  EXPECT_GT(size, 0u);
  EXPECT_EQ(record.erase(), size);
  EXPECT_EQ(record.recordBytes(), 0u);
  EXPECT_TRUE(record.points(ten, ten + 1h).empty());
  ASSERT_TRUE(record.add(minuteAt(ten + 1min)));
  std::filesystem::remove(folder / "record.sqlite");
  EXPECT_TRUE(record.points(ten, ten + 1h).empty());
  ASSERT_TRUE(record.add(minuteAt(ten + 2min)));
  EXPECT_EQ(record.points(ten, ten + 1h).size(), 1u);
}

}  // namespace
}  // namespace ostrin::vitals
