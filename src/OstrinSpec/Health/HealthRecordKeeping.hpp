#pragma once
// Keeping the Mac's health record: everything a reader of it gets, and in
// addition switching the recording on and off, erasing the record, its size
// on disk and whether it is kept out of backups. The application reaches the
// record and its recorder only through this interface. No call fails: a
// request for the state recording is already in does nothing.

#include "OstrinSpec/Health/HealthRecordReading.hpp"

#include <cstdint>
#include <optional>

namespace ostrin {

class HealthRecordKeeping : public HealthRecordReading {
 public:
  ~HealthRecordKeeping() override;

  virtual void startRecording() = 0;
  // The minute under way is written when it holds any reading.
  virtual void stopRecording() = 0;
  virtual bool isRecording() = 0;
  // Deletes everything stored and returns the bytes the record took just
  // before. Recording that was on goes on into a new, empty record; the
  // minute under way is dropped.
  virtual std::uint64_t eraseRecord() = 0;
  // 0 when there is no record file.
  virtual std::uint64_t recordBytes() = 0;
  // Answers at once from any thread. False when the record's folder cannot
  // be looked at (before it exists); none when the file system gives no
  // answer.
  virtual std::optional<bool> isExcludedFromBackup() const = 0;
};

}  // namespace ostrin
