#include "OstrinVitals/Record/HealthHistory.hpp"

#include "OstrinVitals/Record/HealthRecord.hpp"
#include "OstrinVitals/Record/HealthRecorder.hpp"

namespace ostrin::vitals {

HealthHistory::HealthHistory(std::shared_ptr<HealthRecord> record, std::shared_ptr<HealthRecorder> recorder)
    : record_(std::move(record)), recorder_(std::move(recorder)) {}

HealthHistory::~HealthHistory() = default;

std::vector<HealthPoint> HealthHistory::points(Date from, Date to) { return record_->points(from, to); }

std::optional<Date> HealthHistory::firstDate() { return record_->firstDate(); }

void HealthHistory::startRecording() { recorder_->start(); }

void HealthHistory::stopRecording() { recorder_->stop(); }

bool HealthHistory::isRecording() { return recorder_->isRecording(); }

std::uint64_t HealthHistory::eraseRecord() {
  // The minute under way is dropped before the files go, so nothing of the
  // erased time comes back after them.
  const bool wasRecording = recorder_->isRecording();
  recorder_->discard();
  const auto bytes = record_->erase();
  if (wasRecording) recorder_->start();
  return bytes;
}

std::uint64_t HealthHistory::recordBytes() { return record_->recordBytes(); }

std::optional<bool> HealthHistory::isExcludedFromBackup() const { return record_->isExcludedFromBackup(); }

}  // namespace ostrin::vitals
