#pragma once
// The source of live readings of the Mac: the vitals sampler in the
// application, made-up vitals in the sandbox. Pages, tools and the health
// recorder reach readings only through it, and the answers about the Mac's
// past reach the health record through it. Every call blocks the calling task
// until the reading is there; none of them fails.

#include "OstrinSpec/Health/VitalsSample.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace ostrin {

class HealthRecordReading;

// Live readings at a subscriber's own pace. Only the newest reading not yet
// taken is held: a slow consumer skips readings rather than falling behind.
// Letting the stream go ends the subscription.
class VitalsStream {
 public:
  virtual ~VitalsStream();
  // Waits for the next reading; none once the stream has ended or stop is
  // requested.
  virtual std::optional<VitalsSnapshot> next(std::stop_token stop) = 0;
};

class VitalsProviding {
 public:
  virtual ~VitalsProviding();

  // One reading now, with the processes and who keeps the Mac awake refreshed;
  // a reading already under way is shared rather than repeated.
  virtual VitalsSnapshot snapshot() = 0;
  // Readings about every interval (at least 0.1 s), with the processes swept
  // when asked; returns at once, the first reading follows.
  virtual std::unique_ptr<VitalsStream> subscribe(std::chrono::nanoseconds interval, bool processes) = 0;
  // The samples of the last 90 seconds, oldest first.
  virtual std::vector<VitalsSample> recentSamples() = 0;
  // The reader of the health record this service was given; none, unless a
  // service that was given one says otherwise.
  virtual std::shared_ptr<HealthRecordReading> healthRecord();
};

}  // namespace ostrin
