#include "OstrinVitals/Record/HealthHistory.hpp"
#include "../Platform/TemporaryFolder.hpp"
#include "FedVitals.hpp"

#include "OstrinVitals/Record/HealthRecord.hpp"
#include "OstrinVitals/Record/HealthRecorder.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;
using platform::TemporaryFolder;

const Date historyHour = Date(std::chrono::seconds(1'800'000'000 - 1'800'000'000 % 3600));

VitalsSnapshot historyReading() {
  VitalsSnapshot snapshot;
  snapshot.cpu.total = 0.4;
  snapshot.memory.totalBytes = 100;
  snapshot.memory.usedBytes = 50;
  return snapshot;
}

struct HistoryParts {
  explicit HistoryParts(const std::string& folder)
      : record(std::make_shared<HealthRecord>(folder)),
        recorder(std::make_shared<HealthRecorder>(source, record, [this] { return now.load(); })),
        history(record, recorder) {}

  std::atomic<Date> now{historyHour};
  std::shared_ptr<FedVitals> source = std::make_shared<FedVitals>();
  std::shared_ptr<HealthRecord> record;
  std::shared_ptr<HealthRecorder> recorder;
  HealthHistory history;
};

TEST(HealthHistory, StartsOneRecordingAndStopsQuietlyWhenIdle) {
  TemporaryFolder folder;
  HistoryParts parts(folder / "Health");
  EXPECT_FALSE(parts.history.isRecording());
  parts.history.stopRecording();
  EXPECT_EQ(parts.history.recordBytes(), 0u);
  EXPECT_FALSE(parts.history.firstDate());
  parts.history.startRecording();
  parts.history.startRecording();
  EXPECT_EQ(parts.source->subscriptions, 1);
  EXPECT_TRUE(parts.history.isRecording());
  parts.source->push(historyReading());
  parts.history.stopRecording();
  EXPECT_FALSE(parts.history.isRecording());
  EXPECT_EQ(parts.history.points(historyHour, historyHour + 1h).size(), 1u);
  EXPECT_EQ(parts.history.firstDate(), historyHour);
  EXPECT_TRUE(parts.history.points(historyHour + 1h, historyHour).empty());
  EXPECT_TRUE(parts.history.points(historyHour, historyHour).empty());
}

TEST(HealthHistory, EraseWhileRecordingDropsTheMinuteAndGoesOn) {
  TemporaryFolder folder;
  HistoryParts parts(folder / "Health");
  parts.history.startRecording();
  parts.source->push(historyReading());
  parts.now = historyHour + 1min;
  parts.source->push(historyReading());
  const auto before = parts.history.recordBytes();
  ASSERT_GT(before, 0u);
  // The second minute is under way when the record goes.
  EXPECT_EQ(parts.history.eraseRecord(), before);
  EXPECT_TRUE(parts.history.isRecording());
  EXPECT_EQ(parts.history.recordBytes(), 0u);
  EXPECT_EQ(parts.source->subscriptions, 2);
  parts.now = historyHour + 3min;
  parts.source->push(historyReading());
  parts.history.stopRecording();
  const auto points = parts.history.points(historyHour - 1h, historyHour + 1h);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].start, historyHour + 3min);
}

TEST(HealthHistory, EraseWhileIdleLeavesRecordingOff) {
  TemporaryFolder folder;
  HistoryParts parts(folder / "Health");
  EXPECT_EQ(parts.history.isExcludedFromBackup(), false);
  EXPECT_EQ(parts.history.eraseRecord(), 0u);
  parts.history.startRecording();
  parts.source->push(historyReading());
  parts.history.stopRecording();
  const auto before = parts.history.recordBytes();
  ASSERT_GT(before, 0u);
  EXPECT_EQ(parts.history.eraseRecord(), before);
  EXPECT_FALSE(parts.history.isRecording());
  EXPECT_EQ(parts.history.recordBytes(), 0u);
  EXPECT_FALSE(std::filesystem::exists(folder / "Health/record.sqlite"));
  // Linux keeps no backup mark for the folder that now exists.
  EXPECT_EQ(parts.history.isExcludedFromBackup(), std::nullopt);
}

}  // namespace
}  // namespace ostrin::vitals
