#pragma once
// The source of live readings of the Mac: the vitals sampler in the
// application, made-up vitals in the sandbox. Pages, tools and the health
// recorder reach readings only through it, and the answers about the Mac's
// past reach the health record through it. Every call blocks the calling task
// until the reading is there; none of them fails.

#include "OstrinSpec/Health/VitalsSample.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <memory>
#include <vector>

namespace ostrin {

class HealthRecordReading;

class VitalsProviding {
 public:
  virtual ~VitalsProviding();

  // One reading now, with the processes and who keeps the Mac awake refreshed;
  // a reading already under way is shared rather than repeated.
  virtual VitalsSnapshot snapshot() = 0;
  // The samples of the last 90 seconds, oldest first.
  virtual std::vector<VitalsSample> recentSamples() = 0;
  // The reader of the health record this service was given; none, unless a
  // service that was given one says otherwise.
  virtual std::shared_ptr<HealthRecordReading> healthRecord();
};

}  // namespace ostrin
