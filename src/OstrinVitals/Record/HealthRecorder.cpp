#include "OstrinVitals/Record/HealthRecorder.hpp"

#include "OstrinVitals/Sampling/ProcessUsage.hpp"

#include "OstrinVitals/Record/HealthRecord.hpp"
#include "OstrinVitals/Record/HealthRollUp.hpp"

#include <algorithm>
#include <cmath>

namespace ostrin::vitals {

void MinuteBuilder::add(const VitalsSnapshot& reading, double weight) {
  if (!(weight > 0)) return;
  seconds_ += weight;
  const double busy = reading.cpu.total;
  cpu_ += weight * busy;
  cpuPeak_ = std::max(cpuPeak_, busy);
  const double memory = reading.memory.totalBytes == 0
                            ? 0
                            : static_cast<double>(reading.memory.usedBytes) / static_cast<double>(reading.memory.totalBytes);
  memory_ += weight * memory;
  memoryPeak_ = std::max(memoryPeak_, memory);
  if (reading.memory.pressure != VitalsSnapshot::Pressure::normal) pressured_ += weight;
  if (pressureRank(reading.memory.pressure) > pressureRank(pressure_)) pressure_ = reading.memory.pressure;
  swap_ = std::max(swap_, reading.memory.swapUsedBytes);
  networkIn_ += reading.network.bytesInPerSecond * weight;
  networkOut_ += reading.network.bytesOutPerSecond * weight;
  if (reading.diskActivity) {
    diskRead_ += reading.diskActivity->readPerSecond * weight;
    diskWritten_ += reading.diskActivity->writtenPerSecond * weight;
    diskTime_ += weight;
  }
  if (thermalRank(reading.thermal) > thermalRank(thermal_)) thermal_ = reading.thermal;
  if (reading.power.hasBattery && reading.power.charge) charge_ = reading.power.charge;
  for (const auto& app : reading.apps.value_or(std::vector<VitalsSnapshot::AppUsage>())) {
    auto& total = apps_[appNameKey(app.name)];
    if (total.name.empty()) total.name = app.name;
    total.sums.cpu += app.cpuPercent * weight;
    total.sums.memory = std::max(total.sums.memory, app.memoryBytes);
    if (app.energyWatts) {
      total.sums.watts += *app.energyWatts * weight;
      total.sums.wattTime += weight;
    }
  }
}

std::optional<HealthPoint> MinuteBuilder::point() const {
  if (!(seconds_ > 0)) return std::nullopt;
  const double s = seconds_;
  HealthPoint point;
  point.start = start_;
  point.seconds = std::min(s, 60.0);
  point.cpu = cpu_ / s;
  point.cpuPeak = cpuPeak_;
  point.memory = memory_ / s;
  point.memoryPeak = memoryPeak_;
  point.pressure = pressure_;
  point.pressureShare = pressured_ / s;
  point.swapBytes = swap_;
  point.networkIn = networkIn_ / s;
  point.networkOut = networkOut_ / s;
  if (diskTime_ > 0) {
    point.diskRead = diskRead_ / diskTime_;
    point.diskWritten = diskWritten_ / diskTime_;
  }
  point.thermal = thermal_;
  point.charge = charge_;
  std::vector<HealthPoint::App> apps;
  for (const auto& [key, total] : apps_) apps.push_back(minuteApp(total.name, total.sums, s));
  point.apps = keptApps(apps);
  return point;
}

HealthRecorder::HealthRecorder(std::shared_ptr<VitalsProviding> source, std::shared_ptr<HealthRecord> record,
                               std::function<Date()> clock)
    : source_(std::move(source)), record_(std::move(record)), clock_(std::move(clock)) {}

HealthRecorder::~HealthRecorder() { end(false); }

void HealthRecorder::start() {
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(mutex_);
    if (recording_) return;
    recording_ = true;
    generation = generation_;
  }
  // The thread of an earlier recording that ended with its stream is done.
  if (task_.joinable()) task_.join();
  auto stream = std::shared_ptr<VitalsStream>(source_->subscribe(interval, true));
  task_ = std::jthread([this, stream, generation](std::stop_token stop) {
    while (stream) {
      auto reading = stream->next(stop);
      if (!reading) break;
      takeFor(*reading, generation);
    }
    const std::lock_guard lock(mutex_);
    if (generation_ == generation) recording_ = false;
  });
}

void HealthRecorder::stop() { end(true); }

void HealthRecorder::discard() { end(false); }

bool HealthRecorder::isRecording() {
  const std::lock_guard lock(mutex_);
  return recording_;
}

void HealthRecorder::take(const VitalsSnapshot& reading) {
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(mutex_);
    generation = generation_;
  }
  takeFor(reading, generation);
}

void HealthRecorder::takeFor(const VitalsSnapshot& reading, std::uint64_t generation) {
  // Held across the write: a stop or discard waits for a minute being
  // written, and a reading of an earlier generation writes nothing.
  const std::lock_guard lock(mutex_);
  if (generation != generation_) return;
  const Date now = clock_();
  const double weight = lastReading_ ? std::min(10.0, std::chrono::duration<double>(now - *lastReading_).count())
                                     : static_cast<double>(interval.count());
  lastReading_ = now;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const Date minute = Date(std::chrono::seconds(seconds - ((seconds % 60) + 60) % 60));
  if (minute_ && minute_->start() != minute) {
    if (const auto point = minute_->point()) unwritten_.push_back(*point);
    minute_.reset();
    flush();
  }
  if (!minute_) minute_.emplace(minute);
  minute_->add(reading, weight);
}

void HealthRecorder::flush() {
  // Minutes the record could not take (another writer held it too long, the
  // disk was full) wait for the next minute rather than being lost; an
  // hour of them at most.
  std::size_t written = 0;
  while (written < unwritten_.size() && record_->add(unwritten_[written])) ++written;
  unwritten_.erase(unwritten_.begin(), unwritten_.begin() + static_cast<std::ptrdiff_t>(written));
  if (unwritten_.size() > 60) unwritten_.erase(unwritten_.begin(), unwritten_.end() - 60);
}

void HealthRecorder::end(bool writeMinute) {
  {
    const std::lock_guard lock(mutex_);
    ++generation_;
    recording_ = false;
  }
  if (task_.joinable()) {
    task_.request_stop();
    task_.join();
  }
  const std::lock_guard lock(mutex_);
  if (writeMinute && minute_) {
    if (const auto point = minute_->point()) unwritten_.push_back(*point);
  }
  if (writeMinute) flush();
  unwritten_.clear();
  minute_.reset();
  lastReading_.reset();
}

}  // namespace ostrin::vitals
