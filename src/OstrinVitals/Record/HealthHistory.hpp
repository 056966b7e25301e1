#pragma once
// The application's keeping of the health record: the record on disk paired
// with the recorder that fills it. Reading, size and erasing go to the
// record, recording to the recorder; an erase while recording drops the
// minute under way and goes on recording into the new, empty record.

#include "OstrinSpec/Health/HealthRecordKeeping.hpp"

#include <memory>

namespace ostrin::vitals {

class HealthRecord;
class HealthRecorder;

class HealthHistory final : public HealthRecordKeeping {
 public:
  // Starts nothing.
  HealthHistory(std::shared_ptr<HealthRecord> record, std::shared_ptr<HealthRecorder> recorder);
  ~HealthHistory() override;
  HealthHistory(const HealthHistory&) = delete;
  HealthHistory& operator=(const HealthHistory&) = delete;

  std::vector<HealthPoint> points(Date from, Date to) override;
  std::optional<Date> firstDate() override;
  void startRecording() override;
  void stopRecording() override;
  bool isRecording() override;
  std::uint64_t eraseRecord() override;
  std::uint64_t recordBytes() override;
  std::optional<bool> isExcludedFromBackup() const override;

 private:
  std::shared_ptr<HealthRecord> record_;
  std::shared_ptr<HealthRecorder> recorder_;
};

}  // namespace ostrin::vitals
