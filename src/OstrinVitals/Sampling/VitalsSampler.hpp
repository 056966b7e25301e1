#pragma once
// The live source of readings of this machine: one reading now, shared by
// every caller that asks while it is taken, with the processes swept at most
// every couple of seconds and slow parts (disk capacity, power, who keeps the
// machine awake) kept for a few seconds; and the compact samples of the last
// 90 seconds. The application builds one and hands it out as VitalsProviding.

#include "OstrinSpec/Health/VitalsProviding.hpp"
#include "OstrinVitals/Sampling/ProcessUsage.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::vitals {

class VitalsSampler final : public VitalsProviding {
 public:
  using Clock = std::chrono::steady_clock;
  using Duration = std::chrono::nanoseconds;

  struct Configuration {
    // Pause between the priming reading and the first real one.
    Duration warmUp = std::chrono::milliseconds(250);
    // A baseline or process table older than this is not used for rates.
    Duration staleAfter = std::chrono::seconds(10);
    // Least time between two sweeps of the person's processes; none: never.
    std::optional<Duration> processInterval = std::chrono::seconds(2);
    // Least time between two readings of other users' processes; none: never.
    std::optional<Duration> otherUsersInterval = std::chrono::seconds(10);
    // Length of the busiest and heaviest lists; 0 switches the sweep off.
    std::int64_t topProcessCount = 12;
    // Apps each ranking contributes; 0 or less switches app usage off.
    std::int64_t appCount = 8;

    bool operator==(const Configuration&) const = default;
  };

  // Where readings come from: this machine, or a saved sample's folders.
  struct Sources {
    platform::ReadingRoots roots;
    // The volume whose capacity is the disk's.
    std::string diskPath = "/";
    // Whose processes are the person's.
    std::uint32_t user = 0;
    // The folders of desktop entries that name apps; empty: no process is an app.
    std::vector<std::string> applicationFolders;
    // Ask logind who keeps the machine awake.
    bool readsInhibitors = true;
  };

  static Sources liveSources();

  VitalsSampler(Configuration configuration, std::shared_ptr<HealthRecordReading> record, Sources sources = liveSources());
  ~VitalsSampler() override;
  VitalsSampler(const VitalsSampler&) = delete;
  VitalsSampler& operator=(const VitalsSampler&) = delete;

  VitalsSnapshot snapshot() override;
  // One loop serves every subscriber: it takes one shared reading for all
  // that are due together (within half the shortest interval), and each
  // keeps its own rhythm unless it falls more than half an interval behind.
  std::unique_ptr<VitalsStream> subscribe(std::chrono::nanoseconds interval, bool processes) override;
  std::vector<VitalsSample> recentSamples() override;
  std::shared_ptr<HealthRecordReading> healthRecord() override;

  // A reading, joining one under way; with processes, one that swept them.
  VitalsSnapshot sharedReading(bool processes, bool awake);

  const Configuration& configuration() const { return configuration_; }

 private:
  struct State;
  struct Subscriptions;
  class Stream;

  VitalsSnapshot takeReading(bool processes, bool awake);
  VitalsSnapshot read(bool sweep, bool awake);
  void reset();
  void refreshCaches(Clock::time_point now);
  void readAwake(Clock::time_point now);
  void sweepProcesses();
  bool otherUsersDue(Clock::time_point now) const;
  void blockOtherUsers(Clock::time_point now);
  void takeOtherUsers(CounterTable counters, Clock::time_point then);
  std::pair<std::optional<std::string>, bool> identity(const ProcessUsage& usage, Clock::time_point now);
  void addSample(const VitalsSnapshot& snapshot);
  void runLoop(std::stop_token stop);

  Configuration configuration_;
  std::shared_ptr<HealthRecordReading> record_;
  Sources sources_;
  // Touched only by the caller that holds the reading.
  std::unique_ptr<State> state_;

  std::mutex mutex_;
  std::condition_variable finished_;
  bool reading_ = false;
  bool readingSweeps_ = false;
  std::uint64_t readingsDone_ = 0;
  std::optional<VitalsSnapshot> latest_;
  std::optional<Clock::time_point> latestAt_;
  std::vector<VitalsSample> recent_;

  // Shared with the streams, which may outlive the sampler.
  std::shared_ptr<Subscriptions> subscriptions_;
  std::jthread loop_;
};

}  // namespace ostrin::vitals
