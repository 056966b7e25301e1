#include "OstrinVitals/Record/HealthRecorder.hpp"
#include "../Platform/TemporaryFolder.hpp"
#include "FedVitals.hpp"

#include "OstrinVitals/Record/HealthRecord.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;
using platform::TemporaryFolder;

const Date recorderHour = Date(std::chrono::seconds(1'800'000'000 - 1'800'000'000 % 3600));

VitalsSnapshot reading(double cpu) {
  VitalsSnapshot snapshot;
  snapshot.cpu.total = cpu;
  snapshot.memory.totalBytes = 100;
  snapshot.memory.usedBytes = 50;
  snapshot.power.hasBattery = true;
  snapshot.power.charge = cpu;
  snapshot.apps = std::vector<VitalsSnapshot::AppUsage>{{"Editor", 1, true, 1, cpu * 100, 10, true, std::nullopt, std::nullopt, std::nullopt}};
  return snapshot;
}

TEST(MinuteBuilder, WeighsReadingsByTheirTime) {
  MinuteBuilder minute(recorderHour);
  EXPECT_FALSE(minute.point());
  auto busy = reading(0.8);
  busy.memory.pressure = VitalsSnapshot::Pressure::critical;
  busy.diskActivity = VitalsSnapshot::DiskActivity{100, 50};
  minute.add(busy, 10);
  minute.add(reading(0.2), 30);
  minute.add(reading(0.9), 0);
  minute.add(reading(0.9), -5);
  const auto point = minute.point();
  ASSERT_TRUE(point);
  EXPECT_DOUBLE_EQ(point->seconds, 40);
  EXPECT_DOUBLE_EQ(point->cpu, (0.8 * 10 + 0.2 * 30) / 40);
  EXPECT_DOUBLE_EQ(point->cpuPeak, 0.8);
  EXPECT_DOUBLE_EQ(point->memory, 0.5);
  EXPECT_EQ(point->pressure, VitalsSnapshot::Pressure::critical);
  EXPECT_DOUBLE_EQ(point->pressureShare, 0.25);
  // Disk rates over the readings that had them only.
  EXPECT_EQ(point->diskRead, 100);
  EXPECT_EQ(point->charge, 0.2);
  ASSERT_EQ(point->apps.size(), 1u);
  EXPECT_DOUBLE_EQ(point->apps[0].cpu, (80.0 * 10 + 20.0 * 30) / 40);
}

TEST(HealthRecorder, WritesEachFinishedMinute) {
  TemporaryFolder folder;
  auto record = std::make_shared<HealthRecord>(folder.path());
  Date now = recorderHour;
  HealthRecorder recorder(std::make_shared<FedVitals>(), record, [&] { return now; });
  for (int i = 0; i < 12; ++i) {
    recorder.take(reading(0.5));
    now += 5s;
  }
  EXPECT_TRUE(record->points(recorderHour, recorderHour + 1h).empty());
  // A sleep of an hour counts recorderHour seconds, in the minute it ends in.
  now += 1h;
  recorder.take(reading(0.1));
  const auto first = record->points(recorderHour, recorderHour + 2h);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].start, recorderHour);
  EXPECT_DOUBLE_EQ(first[0].seconds, 60);
  recorder.stop();
  const auto both = record->points(recorderHour, recorderHour + 2h);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_DOUBLE_EQ(both[1].seconds, 10);
}

TEST(HealthRecorder, RecordsFromTheStreamUntilItEnds) {
  TemporaryFolder folder;
  auto record = std::make_shared<HealthRecord>(folder.path());
  auto source = std::make_shared<FedVitals>();
  std::atomic<std::int64_t> seconds{0};
  HealthRecorder recorder(source, record, [&] { return recorderHour + std::chrono::seconds(seconds.load()); });
  EXPECT_FALSE(recorder.isRecording());
  recorder.start();
  EXPECT_TRUE(recorder.isRecording());
  source->push(reading(0.3));
  seconds = 61;
  source->push(reading(0.3));
  EXPECT_EQ(record->points(recorderHour, recorderHour + 1h).size(), 1u);
  source->close();
  for (int i = 0; i < 200 && recorder.isRecording(); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_FALSE(recorder.isRecording());
}

TEST(HealthRecorder, ADiscardedMinuteIsNeverWrittenAfterAnErase) {
  TemporaryFolder folder;
  auto record = std::make_shared<HealthRecord>(folder.path());
  auto source = std::make_shared<FedVitals>();
  Date now = recorderHour;
  HealthRecorder recorder(source, record, [&] { return now; });
  recorder.start();
  source->push(reading(0.3));
  now += 2min;
  recorder.discard();
  record->erase();
  EXPECT_FALSE(recorder.isRecording());
  // Neither a later stop nor the end of the recorder writes the dropped minute.
  recorder.stop();
  EXPECT_TRUE(record->points(recorderHour - 1h, recorderHour + 1h).empty());
  // Recording again starts a fresh minute.
  recorder.start();
  source->push(reading(0.3));
  recorder.stop();
  const auto points = record->points(recorderHour - 1h, recorderHour + 1h);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].start, recorderHour + 2min);
}

TEST(HealthRecorder, MinutesTheRecordRefusedAreWrittenLater) {
  TemporaryFolder folder;
  // The record's folder is a file at first: nothing can be stored.
  folder.file("Health");
  auto record = std::make_shared<HealthRecord>(folder / "Health");
  Date now = recorderHour;
  HealthRecorder recorder(std::make_shared<FedVitals>(), record, [&] { return now; });
  recorder.take(reading(0.5));
  now += 1min;
  recorder.take(reading(0.5));
  std::filesystem::remove(folder / "Health");
  now += 1min;
  recorder.take(reading(0.5));
  EXPECT_EQ(record->points(recorderHour, recorderHour + 1h).size(), 2u);
}

}  // namespace
}  // namespace ostrin::vitals
