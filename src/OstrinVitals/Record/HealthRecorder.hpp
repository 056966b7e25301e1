#pragma once
// Records the machine's health minute by minute while recording is on: it
// takes a reading about every five seconds, weighs each by the time it
// stands for (at most ten seconds, so a sleep or a stalled source does not
// count), and when a reading of a new clock minute arrives hands the
// finished minute to the health record as one point.

#include "OstrinSpec/Health/HealthPoint.hpp"
#include "OstrinSpec/Health/VitalsProviding.hpp"
#include "OstrinVitals/Record/HealthRollUp.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::vitals {

class HealthRecord;

// The readings of one clock minute, summed by weight.
class MinuteBuilder {
 public:
  explicit MinuteBuilder(Date start) : start_(start) {}
  // A weight of 0 or less (a clock that went back) adds nothing.
  void add(const VitalsSnapshot& reading, double weight);
  // The minute's point; none when nothing was added.
  std::optional<HealthPoint> point() const;
  Date start() const { return start_; }

 private:
  struct AppTotal {
    // The first spelling met of the app's name.
    std::string name;
    AppSums sums;
  };

  Date start_;
  double seconds_ = 0;
  double cpu_ = 0;
  double cpuPeak_ = 0;
  double memory_ = 0;
  double memoryPeak_ = 0;
  double pressured_ = 0;
  VitalsSnapshot::Pressure pressure_ = VitalsSnapshot::Pressure::normal;
  std::uint64_t swap_ = 0;
  double networkIn_ = 0;
  double networkOut_ = 0;
  double diskRead_ = 0;
  double diskWritten_ = 0;
  double diskTime_ = 0;
  VitalsSnapshot::Thermal thermal_ = VitalsSnapshot::Thermal::nominal;
  std::optional<double> charge_;
  // By the name's comparison form.
  std::map<std::string, AppTotal> apps_;
};

class HealthRecorder {
 public:
  static constexpr std::chrono::seconds interval{5};

  HealthRecorder(std::shared_ptr<VitalsProviding> source, std::shared_ptr<HealthRecord> record, std::function<Date()> clock);
  ~HealthRecorder();
  HealthRecorder(const HealthRecorder&) = delete;
  HealthRecorder& operator=(const HealthRecorder&) = delete;

  // Starts recording unless it is on.
  void start();
  // Ends recording and writes the minute under way.
  void stop();
  // Ends recording and drops the minute under way. Once it returns no
  // minute taken before it is written, so an erase that follows stays empty.
  void discard();
  // True while readings come in; false once stopped or when the source's
  // stream ended.
  bool isRecording();

  // One reading; what the recording thread does with each.
  void take(const VitalsSnapshot& reading);

 private:
  void end(bool writeMinute);
  void flush();
  void takeFor(const VitalsSnapshot& reading, std::uint64_t generation);

  std::shared_ptr<VitalsProviding> source_;
  std::shared_ptr<HealthRecord> record_;
  std::function<Date()> clock_;

  std::mutex mutex_;
  // Every stop or discard starts a new generation; a reading of an earlier
  // one is dropped rather than written after it.
  std::uint64_t generation_ = 0;
  bool recording_ = false;
  std::optional<MinuteBuilder> minute_;
  std::optional<Date> lastReading_;
  std::vector<HealthPoint> unwritten_;
  std::jthread task_;
};

}  // namespace ostrin::vitals
