#include "OstrinLiteLive/StandIns/StandInVitals.hpp"

#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"
#include "OstrinSpec/Health/KeepingAwake.hpp"

#include <algorithm>
#include <condition_variable>

namespace ostrin::live {
namespace {

// How long the compact samples are kept.
constexpr auto keptFor = std::chrono::seconds(75);
// Twelve rows of each process list.
constexpr std::size_t listedProcesses = 12;

VitalsSnapshot::CPU madeUpCPU(const LoadReading& reading) {
  VitalsSnapshot::CPU cpu;
  cpu.performanceCores = reading.performanceCores;
  cpu.efficiencyCores = reading.efficiencyCores;
  for (std::int64_t i = 0; i < reading.efficiencyCores; ++i) {
    cpu.kinds.push_back(VitalsSnapshot::CoreKind::efficiency);
    cpu.perCore.push_back(reading.efficiency.value_or(reading.processor));
  }
  for (std::int64_t i = 0; i < reading.performanceCores; ++i) {
    cpu.kinds.push_back(VitalsSnapshot::CoreKind::performance);
    cpu.perCore.push_back(reading.performance.value_or(reading.processor));
  }
  cpu.total = reading.processor;
  if (!cpu.perCore.empty()) {
    double sum = 0;
    for (const double load : cpu.perCore) sum += load;
    cpu.total = sum / static_cast<double>(cpu.perCore.size());
  }
  return cpu;
}

// Busiest or heaviest first, the reading's order kept between equals, cut to twelve.
template <class Key>
std::vector<VitalsSnapshot::Process> firstTwelve(std::vector<VitalsSnapshot::Process> processes, Key key) {
  std::stable_sort(processes.begin(), processes.end(),
                   [&](const VitalsSnapshot::Process& a, const VitalsSnapshot::Process& b) { return key(a) > key(b); });
  if (processes.size() > listedProcesses) processes.resize(listedProcesses);
  return processes;
}

// A process of an app the person installed: inside one app bundle, not the system's.
bool isAppProcess(const LoadProcess& process) {
  if (!process.app || process.path.starts_with("/System/") ||
      process.path.find(".app/Contents/MacOS/") == std::string::npos) {
    return false;
  }
  std::size_t pieces = 1;
  for (std::size_t at = process.path.find(".app/"); at != std::string::npos; at = process.path.find(".app/", at + 5)) {
    ++pieces;
  }
  return pieces == 2;
}

class StandInVitalsStream final : public VitalsStream {
 public:
  StandInVitalsStream(std::weak_ptr<StandInVitals> vitals, std::chrono::nanoseconds interval)
      : vitals_(std::move(vitals)), interval_(interval) {}

  std::optional<VitalsSnapshot> next(std::stop_token stop) override {
    if (due_) {
      std::mutex waiting;
      std::unique_lock lock(waiting);
      std::condition_variable_any().wait_until(lock, stop, *due_, [] { return false; });
    }
    if (stop.stop_requested()) return std::nullopt;
    const auto vitals = vitals_.lock();
    if (!vitals) return std::nullopt;
    VitalsSnapshot snapshot = vitals->snapshot();
    due_ = std::chrono::steady_clock::now() + interval_;
    return snapshot;
  }

 private:
  std::weak_ptr<StandInVitals> vitals_;
  std::chrono::nanoseconds interval_;
  std::optional<std::chrono::steady_clock::time_point> due_;
};

}  // namespace

StandInVitals::StandInVitals(std::shared_ptr<StandInProcesses> table, std::shared_ptr<HealthRecordReading> record,
                             std::function<bool()> keptAwake, std::function<Date()> now)
    : table_(std::move(table)), record_(std::move(record)), keptAwake_(std::move(keptAwake)), now_(std::move(now)) {
  if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

StandInVitals::~StandInVitals() = default;

std::vector<VitalsSnapshot::AppUsage> StandInVitals::appUsage(const LoadReading& reading) {
  std::vector<VitalsSnapshot::AppUsage> rows;
  for (const auto& process : reading.processes) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const VitalsSnapshot::AppUsage& usage) { return usage.name == process.name; });
    if (row == rows.end()) {
      VitalsSnapshot::AppUsage usage;
      usage.name = process.name;
      usage.pid = process.pid;
      usage.processes = 1;
      usage.cpuPercent = process.cpuPercent;
      usage.memoryBytes = process.memoryBytes;
      usage.memoryIsResident = !process.isMine;
      usage.isApp = isAppProcess(process);
      rows.push_back(std::move(usage));
      continue;
    }
    row->processes += 1;
    row->cpuPercent += process.cpuPercent;
    row->memoryBytes += process.memoryBytes;
    const auto app = std::find_if(reading.apps.begin(), reading.apps.end(),
                                  [&](const LoadApp& listed) { return listed.name == process.name; });
    if (app != reading.apps.end() && app->pid == process.pid) row->pid = process.pid;
  }
  std::sort(rows.begin(), rows.end(), [](const VitalsSnapshot::AppUsage& a, const VitalsSnapshot::AppUsage& b) {
    if (a.cpuPercent != b.cpuPercent) return a.cpuPercent > b.cpuPercent;
    return a.name < b.name;
  });
  return rows;
}

VitalsSnapshot StandInVitals::snapshot() {
  const Date at = now_();
  const LoadReading reading = *table_->readLoad(1, {});
  VitalsSnapshot snapshot;
  snapshot.at = at;
  snapshot.cpu = madeUpCPU(reading);
  snapshot.memory.totalBytes = reading.memoryTotal;
  snapshot.memory.usedBytes = reading.memoryUsed;
  snapshot.memory.swapUsedBytes = reading.swapUsed.value_or(0);
  snapshot.memory.pressure = reading.pressure;
  snapshot.disk = reading.disk.value_or(VitalsSnapshot::Disk{494'384'795'648, 186'420'318'208});
  snapshot.power.hasBattery = false;
  snapshot.power.onAC = true;
  snapshot.thermal = reading.thermal.value_or(VitalsSnapshot::Thermal::nominal);
  std::vector<VitalsSnapshot::Process> processes;
  for (const auto& process : reading.processes) {
    processes.push_back({process.pid, process.name, process.cpuPercent, process.memoryBytes, !process.isMine});
  }
  snapshot.topProcesses = firstTwelve(processes, [](const VitalsSnapshot::Process& p) { return p.cpuPercent; });
  snapshot.heaviestProcesses = firstTwelve(processes, [](const VitalsSnapshot::Process& p) { return p.memoryBytes; });
  snapshot.apps = appUsage(reading);
  if (keptAwake_) {
    VitalsSnapshot::Awake awake;
    if (keptAwake_()) {
      VitalsSnapshot::Awake::Holder holder;
      holder.name = "Ostrin";
      holder.pid = StandInProcesses::ownPid;
      holder.isApp = true;
      holder.reasons = {std::string(awakeAssertionName)};
      holder.isOstrin = true;
      awake.holders.push_back(std::move(holder));
    }
    awake.sleepMinutes = 10;
    awake.displaySleepMinutes = 5;
    snapshot.awake = std::move(awake);
  }
  snapshot.uptimeSeconds = 86'400;
  const std::lock_guard guard(lock_);
  kept_.push_back(VitalsSample::fromSnapshot(snapshot));
  std::erase_if(kept_, [&](const VitalsSample& sample) { return sample.at < at - keptFor; });
  return snapshot;
}

std::unique_ptr<VitalsStream> StandInVitals::subscribe(std::chrono::nanoseconds interval, bool) {
  return std::make_unique<StandInVitalsStream>(weak_from_this(), std::max<std::chrono::nanoseconds>(interval, std::chrono::milliseconds(100)));
}

std::vector<VitalsSample> StandInVitals::recentSamples() {
  const std::lock_guard guard(lock_);
  return kept_;
}

std::shared_ptr<HealthRecordReading> StandInVitals::healthRecord() {
  return record_;
}

}  // namespace ostrin::live
