#pragma once
// The made-up live readings of a sandbox. Nothing of the real computer is
// read: every snapshot comes from a load reading of the made-up processes, so
// the figures move exactly when a made-up process is moved to the background
// or an app is quit, and otherwise stay still. Who keeps the Mac awake comes
// from the made-up Mac's hold, and the last 75 seconds of compact samples are
// kept for the health page.

#include "OstrinSpec/Health/VitalsProviding.hpp"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace ostrin {
struct LoadReading;
}

namespace ostrin::live {

class StandInProcesses;

class StandInVitals final : public VitalsProviding, public std::enable_shared_from_this<StandInVitals> {
 public:
  // keptAwake answers whether the Mac is kept awake at the person's request;
  // without it a snapshot says nothing about who keeps the Mac awake. now is
  // the clock of the snapshots.
  StandInVitals(std::shared_ptr<StandInProcesses> table, std::shared_ptr<HealthRecordReading> record,
                std::function<bool()> keptAwake, std::function<Date()> now = nullptr);
  ~StandInVitals() override;

  VitalsSnapshot snapshot() override;
  // A made-up reading costs nothing, so each subscriber's reading is made when
  // it asks for the next one: at once the first time, then one interval
  // after the one before.
  std::unique_ptr<VitalsStream> subscribe(std::chrono::nanoseconds interval, bool processes) override;
  std::vector<VitalsSample> recentSamples() override;
  std::shared_ptr<HealthRecordReading> healthRecord() override;

  // The reading's processes grouped by name, busiest first.
  static std::vector<VitalsSnapshot::AppUsage> appUsage(const LoadReading& reading);

 private:
  std::shared_ptr<StandInProcesses> table_;
  std::shared_ptr<HealthRecordReading> record_;
  std::function<bool()> keptAwake_;
  std::function<Date()> now_;
  std::mutex lock_;
  std::vector<VitalsSample> kept_;
};

}  // namespace ostrin::live
