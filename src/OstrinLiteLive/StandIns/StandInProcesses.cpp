#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/PrettyJSON.hpp"
#include "Platform/Files/FileReplacing.hpp"

#include <algorithm>
#include <filesystem>

namespace ostrin::live {
namespace {

// Fixed figures of the made-up Mac.
constexpr std::int64_t standInPerformanceCores = 4;
constexpr std::int64_t standInEfficiencyCores = 6;
constexpr std::uint64_t standInMemoryTotal = 25'769'803'776;
constexpr std::uint64_t standInSwapUnderPressure = 536'870'912;
constexpr std::uint64_t standInDiskTotal = 494'384'795'648;
constexpr std::uint64_t standInDiskAvailable = 186'420'318'208;
constexpr double standInBatteryHealth = 0.91;

// Memory in use besides the apps' own.
std::uint64_t memoryBesidesApps(StandInProcesses::Scene scene) {
  switch (scene) {
    case StandInProcesses::Scene::busy:
      return 11'901'337'600;
    case StandInProcesses::Scene::calm:
      return 6'501'171'200;
  }
  return 0;
}

bool belongsTo(const LoadProcess& process, const LoadApp& app) {
  return process.pid == app.pid || (process.app && *process.app == app.bundle);
}

// The app with its memory and processor use summed over its processes.
LoadApp measuredApp(const LoadApp& app, const std::vector<LoadProcess>& processes) {
  LoadApp measured = app;
  measured.memoryBytes = 0;
  measured.cpuPercent = 0;
  for (const auto& process : processes) {
    if (!belongsTo(process, app)) continue;
    measured.memoryBytes += process.memoryBytes;
    measured.cpuPercent += process.cpuPercent;
  }
  return measured;
}

VitalsSnapshot::Pressure pressureOf(double share) {
  if (share > 0.95) return VitalsSnapshot::Pressure::critical;
  if (share > 0.85) return VitalsSnapshot::Pressure::warning;
  return VitalsSnapshot::Pressure::normal;
}

std::vector<std::string> eventsAfter(const std::vector<std::string>& events, std::string_view prefix) {
  std::vector<std::string> rest;
  for (const auto& event : events) {
    if (event.starts_with(prefix)) rest.push_back(event.substr(prefix.size()));
  }
  return rest;
}

}  // namespace

std::vector<std::string> StandInProcesses::Record::quit() const {
  return eventsAfter(events, "quit ");
}

std::vector<std::string> StandInProcesses::Record::moved() const {
  return eventsAfter(events, "background ");
}

StandInProcesses::StandInProcesses(Scene scene, std::optional<std::string> file, std::set<std::string> asksToSave)
    : file_(std::move(file)), asksToSave_(std::move(asksToSave)) {
  record_.scene = scene;
  record_.processes = madeUpProcesses(scene);
  record_.apps = madeUpApps(scene);
  if (file_) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(*file_).parent_path(), ignored);
  }
  save();
}

StandInProcesses::~StandInProcesses() = default;

StandInProcesses::Record StandInProcesses::record() const {
  const std::lock_guard guard(lock_);
  return record_;
}

void StandInProcesses::save() const {
  if (!file_) return;
  try {
    // A file that cannot be written leaves the state in memory as it is.
    platform::replaceFileWhole(*file_, prettyJSONText(encodedValue(record_)) + "\n");
  } catch (const std::exception&) {
  }
}

std::optional<LoadReading> StandInProcesses::readLoad(double seconds, std::stop_token) {
  const std::lock_guard guard(lock_);
  double foreground = 0;
  double background = 0;
  for (const auto& process : record_.processes) (process.isBackground ? background : foreground) += process.cpuPercent;
  LoadReading reading;
  reading.at = std::chrono::system_clock::now();
  reading.seconds = seconds;
  const double performance = std::min(0.12 + 0.55 * foreground / 400, 0.97);
  const double efficiency = std::min(0.18 + (0.2 * foreground + 0.8 * background) / 600, 0.97);
  reading.performance = performance;
  reading.efficiency = efficiency;
  reading.processor = (4 * performance + 6 * efficiency) / 10;
  reading.performanceCores = standInPerformanceCores;
  reading.efficiencyCores = standInEfficiencyCores;
  std::uint64_t used = memoryBesidesApps(record_.scene);
  for (const auto& app : record_.apps) {
    reading.apps.push_back(measuredApp(app, record_.processes));
    used += reading.apps.back().memoryBytes;
  }
  reading.memoryUsed = used;
  reading.memoryTotal = standInMemoryTotal;
  reading.pressure = pressureOf(static_cast<double>(used) / static_cast<double>(standInMemoryTotal));
  reading.processes = record_.processes;
  reading.ostrin = ownPid;
  reading.swapUsed = reading.pressure == VitalsSnapshot::Pressure::normal ? 0 : standInSwapUnderPressure;
  reading.thermal = VitalsSnapshot::Thermal::nominal;
  reading.disk = VitalsSnapshot::Disk{standInDiskTotal, standInDiskAvailable};
  reading.batteryHealth = standInBatteryHealth;
  return reading;
}

std::optional<bool> StandInProcesses::isInBackground(std::int32_t pid, std::uint64_t started) {
  const std::lock_guard guard(lock_);
  for (const auto& process : record_.processes) {
    if (process.pid == pid && process.started == started) return process.isBackground;
  }
  return std::nullopt;
}

void StandInProcesses::setBackground(std::int32_t pid, std::uint64_t started, bool on) {
  const std::lock_guard guard(lock_);
  const auto found = std::find_if(record_.processes.begin(), record_.processes.end(), [&](const LoadProcess& process) {
    return process.pid == pid && process.started == started;
  });
  if (found == record_.processes.end()) throw ProcessControlFailure::gone();
  if (pid == ownPid || !found->isMine || found->path.starts_with("/System/")) {
    throw ProcessControlFailure::notAllowed();
  }
  found->isBackground = on;
  record_.events.push_back(std::string(on ? "background " : "usual ") + found->name + " " + std::to_string(pid));
  save();
}

bool StandInProcesses::quitApp(const LoadApp& app, std::stop_token) {
  const std::lock_guard guard(lock_);
  const auto found = std::find_if(record_.apps.begin(), record_.apps.end(),
                                  [&](const LoadApp& running) { return running.pid == app.pid; });
  if (found == record_.apps.end()) return true;
  if (app.pid == ownPid || asksToSave_.contains(app.name)) return false;
  const LoadApp removed = *found;
  record_.apps.erase(found);
  std::erase_if(record_.processes, [&](const LoadProcess& process) { return belongsTo(process, removed); });
  record_.events.push_back("quit " + app.name);
  save();
  return true;
}

void encode(Encoder& encoder, const StandInProcesses::Record& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("scene", std::string(toString(value.scene)));
    o.field("processes", value.processes);
    o.field("apps", value.apps);
    o.field("events", value.events);
  });
}

void decode(const Decoder& decoder, StandInProcesses::Record& value) {
  const auto o = decoder.object();
  const auto scene = loadSceneFromString(o.get<std::string>("scene"));
  if (!scene) decoder.fail("holds a scene that is neither busy nor calm");
  value.scene = *scene;
  value.processes = o.get<std::vector<LoadProcess>>("processes");
  value.apps = o.get<std::vector<LoadApp>>("apps");
  value.events = o.get<std::vector<std::string>>("events");
}

}  // namespace ostrin::live
