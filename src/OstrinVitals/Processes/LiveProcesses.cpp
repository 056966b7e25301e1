#include "OstrinVitals/Processes/LiveProcesses.hpp"

#include "OstrinSpec/Health/ProcessIdentity.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinVitals/Sampling/ProcessUsage.hpp"
#include "OstrinVitals/Sampling/ReadingStates.hpp"
#include "Platform/Desktop/RunningDesktopApps.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Readings/AwakeInhibitors.hpp"
#include "Platform/Readings/DiskTraffic.hpp"
#include "Platform/Readings/MemoryReading.hpp"
#include "Platform/Readings/PowerSupply.hpp"
#include "Platform/Readings/ProcessorTicks.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <map>

namespace ostrin::vitals {
namespace {

using Failure = ProcessControlFailure;
using platform::ContinuousClock;

constexpr double listedPercent = 1.0;
constexpr std::uint64_t listedBytes = 104'857'600;

constexpr std::array<std::string_view, 6> liveSystemFolders{"/System/", "/usr/",           "/bin/",
                                                            "/sbin/",   "/Library/Apple/", "/private/var/db/"};

std::optional<std::string> knownCommandName(std::string_view command) {
  if (command == "claude") return "Claude Code";
  if (command == "codex") return "Codex";
  if (command == "ostrin") return "Ostrin";
  return std::nullopt;
}

// The average use of the cores of one kind; none without such a core.
std::optional<double> coreShare(const std::vector<double>& uses, const std::vector<platform::CoreKindReading>& kinds,
                                platform::CoreKindReading kind) {
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t i = 0; i < uses.size() && i < kinds.size(); ++i) {
    if (kinds[i] != kind) continue;
    sum += uses[i];
    ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / static_cast<double>(count);
}

// The process's counters now, when the pid still names the process started
// then.
std::optional<platform::ProcessStat> sameProcess(const platform::ReadingRoots& roots, std::int32_t pid,
                                                 std::uint64_t started) {
  const auto text = platform::fileText(roots.proc + "/" + std::to_string(pid) + "/stat");
  const auto stat = text ? platform::parseProcessStat(*text) : std::nullopt;
  if (!stat || stat->started != started) return std::nullopt;
  return stat;
}

std::optional<std::uint32_t> ownerOf(const platform::ReadingRoots& roots, std::int32_t pid) {
  const auto text = platform::fileText(roots.proc + "/" + std::to_string(pid) + "/status");
  if (!text) return std::nullopt;
  for (const auto line : platform::textLines(*text)) {
    if (!line.starts_with("Uid:")) continue;
    // Real, effective, saved and file-system ids: the effective one counts.
    const auto fields = platform::textFields(line.substr(4));
    if (fields.size() < 2) return std::nullopt;
    const auto uid = platform::unsignedNumber(fields[1]);
    if (!uid || *uid > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(*uid);
  }
  return std::nullopt;
}

int openPidfd(std::int32_t pid) {
  return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

// Waits on the pidfd until the process has ended or the time is up; true
// when it ended.
bool endsWithin(int pidfd, std::chrono::milliseconds limit, std::stop_token stop) {
  const auto deadline = ContinuousClock::now() + limit;
  while (!stop.stop_requested()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - ContinuousClock::now());
    if (left.count() <= 0) break;
    pollfd watched{pidfd, POLLIN, 0};
    // Short slices, so that a stop request is seen soon.
    const int ready = ::poll(&watched, 1, static_cast<int>(std::min<std::int64_t>(left.count(), 100)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) break;
  }
  pollfd watched{pidfd, POLLIN, 0};
  return ::poll(&watched, 1, 0) > 0;
}

}  // namespace

bool isSystemPath(std::string_view path) {
  if (path.starts_with("/usr/local/")) return false;
  return std::any_of(liveSystemFolders.begin(), liveSystemFolders.end(),
                     [&](std::string_view prefix) { return path.starts_with(prefix); });
}

std::optional<bool> isServiceJob(std::optional<std::string_view> cgroupText, std::int32_t parent) {
  if (!cgroupText) return std::nullopt;
  const auto group = BackgroundBand::groupOf(*cgroupText);
  if (!group) return std::nullopt;
  if (parent == 1) return true;
  const std::string unit = ScopePlaces::lastComponentOf(*group);
  return unit.ends_with(".service") && !unit.starts_with("app-") && !unit.starts_with("user@");
}

LiveProcesses::Sources LiveProcesses::liveSources(const std::string& home) {
  Sources sources;
  sources.user = ::geteuid();
  sources.self = ::getpid();
  sources.installedApps = [home] {
    return platform::installedEntries(platform::liveApplicationFolders(home), platform::liveLanguage());
  };
  sources.windows = [] { return platform::desktopWindows(); };
  sources.closeWindow = [](std::uint64_t window) { return platform::askToCloseWindow(window); };
  sources.keepAwake = [] {
    std::set<std::int32_t> pids;
    for (const auto& inhibitor : platform::readInhibitors(std::chrono::milliseconds(500)).value_or(
             std::vector<platform::Inhibitor>())) {
      if (platform::keepsAwake(inhibitor) && inhibitor.pid > 0) pids.insert(inhibitor.pid);
    }
    return pids;
  };
  sources.wait = [](double seconds, std::stop_token stop) {
    const auto start = ContinuousClock::now();
    platform::sleepUntil(
        start + std::chrono::duration_cast<ContinuousClock::duration>(std::chrono::duration<double>(seconds)), stop);
    return std::chrono::duration<double>(ContinuousClock::now() - start).count();
  };
  sources.uptime = [] {
    timespec boot{};
    if (::clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return 0.0;
    return static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
  };
  return sources;
}

std::shared_ptr<LiveProcesses> LiveProcesses::make(Sources sources, std::shared_ptr<BackgroundBand> band) {
  if (!band || sources.user == 0) return nullptr;
  return std::shared_ptr<LiveProcesses>(new LiveProcesses(std::move(sources), std::move(band)));
}

LiveProcesses::LiveProcesses(Sources sources, std::shared_ptr<BackgroundBand> band)
    : sources_(std::move(sources)), band_(std::move(band)) {}

LiveProcesses::~LiveProcesses() = default;

std::optional<LoadReading> LiveProcesses::readLoad(double seconds, std::stop_token stop) {
  const auto& roots = sources_.roots;
  const auto mine = [user = sources_.user](std::uint32_t uid) { return uid == user; };
  const auto ticksBefore = platform::readCoreTicks(roots);
  const auto beforeList = platform::readProcessCounters(roots, mine, false);
  if (!beforeList) return std::nullopt;
  CounterTable before;
  for (const auto& counters : *beforeList) before.emplace(counters.pid, counters);

  // A wait cut short covers less time than was asked: rates divide by the
  // time that passed.
  const double measured = seconds > 0 && sources_.wait ? sources_.wait(seconds, stop) : 0;
  const auto ticksAfter = platform::readCoreTicks(roots);
  CounterTable after;
  // The same processes at both ends: one started during the window is not read.
  for (const auto& counters : platform::readProcessCounters(roots, mine, false).value_or(
           std::vector<platform::ProcessCounters>())) {
    if (before.contains(counters.pid)) after.emplace(counters.pid, counters);
  }

  std::map<std::int64_t, platform::DesktopEntry> appOf;
  if (sources_.installedApps) {
    for (auto& running : platform::runningDesktopApps(roots.proc, sources_.user, sources_.installedApps())) {
      appOf.emplace(running.pid, std::move(running.entry));
    }
  }
  const double now = sources_.uptime ? sources_.uptime() : 0;
  const double ticks = static_cast<double>(platform::ticksPerSecond());

  std::vector<LoadProcess> all;
  for (const auto& usage : usages(after, measured > 0 ? before : CounterTable{}, measured)) {
    const auto path = platform::processProgram(roots, usage.pid);
    if (!path) continue;
    const auto& counters = after.at(usage.pid);
    const std::string command = ScopePlaces::lastComponentOf(*path);
    const auto entry = appOf.find(usage.pid);
    std::optional<std::string> app;
    std::string name = knownCommandName(command).value_or(command);
    if (entry != appOf.end()) {
      app = entry->second.path;
      name = entry->second.name;
    }
    const auto cgroup = platform::processCgroup(roots, usage.pid);
    const auto group = cgroup ? BackgroundBand::groupOf(*cgroup) : std::nullopt;
    auto process = LoadProcess::make(usage.pid, usage.started, name, command, *path, app, true, usage.cpuPercent,
                                     usage.memoryBytes, usage.energyWatts, group && band_->holds(*group));
    process.parent = counters.parent;
    process.isLaunchdJob = isServiceJob(cgroup ? std::optional<std::string_view>(*cgroup) : std::nullopt,
                                        counters.parent);
    process.cpuSeconds = static_cast<double>(counters.ticks) / ticks;
    if (now > 0) process.age = std::max(0.0, now - static_cast<double>(counters.started) / ticks);
    all.push_back(std::move(process));
  }

  const auto awake = sources_.keepAwake ? sources_.keepAwake() : std::set<std::int32_t>();
  std::optional<std::int64_t> frontPid;
  if (sources_.windows) {
    for (const auto& window : sources_.windows().value_or(std::vector<platform::DesktopWindow>())) {
      if (window.active && window.pid > 0) frontPid = window.pid;
    }
  }
  std::optional<std::string> frontEntry;
  if (frontPid) {
    if (const auto found = appOf.find(*frontPid); found != appOf.end()) frontEntry = found->second.path;
  }

  LoadReading reading;
  // One app per desktop entry, named by its first process.
  std::map<std::string, bool> listed;
  for (const auto& [pid, entry] : appOf) {
    if (listed.contains(entry.path)) continue;
    listed[entry.path] = true;
    LoadApp app;
    app.name = entry.name;
    app.pid = static_cast<std::int32_t>(pid);
    if (const auto counters = after.find(app.pid); counters != after.end()) app.started = counters->second.started;
    app.bundle = entry.path;
    app.bundleIdentifier = entry.id;
    app.isFront = frontEntry == entry.path;
    // Linux tells no app when the person last used it; only the app in front
    // is known to be in use.
    if (app.isFront) app.unusedMinutes = 0;
    for (const auto& process : all) {
      if (process.pid != app.pid && process.app != entry.path) continue;
      app.memoryBytes += process.memoryBytes;
      app.cpuPercent += process.cpuPercent;
      app.keepsAwake = app.keepsAwake || awake.contains(process.pid);
    }
    app.keepsAwake = app.keepsAwake || awake.contains(app.pid);
    reading.apps.push_back(std::move(app));
  }

  for (auto& process : all) {
    if (process.cpuPercent >= listedPercent || process.memoryBytes >= listedBytes) {
      reading.processes.push_back(std::move(process));
    }
  }
  std::stable_sort(reading.processes.begin(), reading.processes.end(), [](const auto& a, const auto& b) {
    if (a.cpuPercent != b.cpuPercent) return a.cpuPercent > b.cpuPercent;
    return a.pid < b.pid;
  });

  const auto kinds = ticksAfter ? platform::readCoreKinds(roots, *ticksAfter) : std::vector<platform::CoreKindReading>();
  reading.performanceCores = std::count(kinds.begin(), kinds.end(), platform::CoreKindReading::performance);
  reading.efficiencyCores = std::count(kinds.begin(), kinds.end(), platform::CoreKindReading::efficiency);
  if (measured > 0 && ticksBefore && ticksAfter) {
    const auto use = platform::processorUse(*ticksBefore, *ticksAfter);
    reading.processor = use.total;
    reading.performance = coreShare(use.perCore, kinds, platform::CoreKindReading::performance);
    reading.efficiency = coreShare(use.perCore, kinds, platform::CoreKindReading::efficiency);
  } else if (reading.performanceCores > 0 && reading.efficiencyCores > 0) {
    reading.performance = 0;
    reading.efficiency = 0;
  }
  if (const auto memory = platform::readMemory(roots)) {
    reading.memoryUsed = memory->usedBytes;
    reading.memoryTotal = memory->totalBytes;
    reading.pressure = pressureOf(memory->pressure);
    reading.swapUsed = memory->swapUsedBytes;
  } else {
    const auto pages = ::sysconf(_SC_PHYS_PAGES);
    reading.memoryTotal = pages > 0 ? static_cast<std::uint64_t>(pages) * platform::pageBytes() : 0;
  }
  if (const auto thermal = platform::readThermal(roots)) reading.thermal = thermalOf(*thermal);
  if (const auto disk = platform::readDiskCapacity(sources_.diskPath)) {
    reading.disk = VitalsSnapshot::Disk{disk->totalBytes, disk->availableBytes};
  }
  if (const auto battery = platform::readPower(roots).battery) {
    if (battery->fullChargeCapacity && battery->designCapacity && *battery->designCapacity > 0) {
      reading.batteryHealth =
          static_cast<double>(*battery->fullChargeCapacity) / static_cast<double>(*battery->designCapacity);
    }
  }
  reading.seconds = seconds;
  reading.ostrin = sources_.self;
  reading.at = std::chrono::system_clock::now();
  return reading;
}

std::optional<bool> LiveProcesses::isInBackground(std::int32_t pid, std::uint64_t started) {
  if (!sameProcess(sources_.roots, pid, started)) return std::nullopt;
  const auto cgroup = platform::processCgroup(sources_.roots, pid);
  const auto group = cgroup ? BackgroundBand::groupOf(*cgroup) : std::nullopt;
  // The group is read after the start time: check again that the pid was
  // not reused in between.
  if (!sameProcess(sources_.roots, pid, started)) return std::nullopt;
  return group && band_->holds(*group);
}

void LiveProcesses::setBackground(std::int32_t pid, std::uint64_t started, bool on) {
  const auto& roots = sources_.roots;
  if (pid < 2 || pid == sources_.self) throw Failure::notAllowed();
  const auto owner = ownerOf(roots, pid);
  if (!owner) throw Failure::gone();
  if (*owner != sources_.user) throw Failure::notAllowed();
  const auto stat = sameProcess(roots, pid, started);
  if (!stat) throw Failure::gone();
  const auto path = platform::processProgram(roots, pid);
  if (!path) throw Failure::gone();
  const auto cgroup = platform::processCgroup(roots, pid);
  if (isSystemPath(*path)) {
    const auto job = isServiceJob(cgroup ? std::optional<std::string_view>(*cgroup) : std::nullopt, stat->parent);
    if (job != false) throw Failure::notAllowed();
  }
  const auto group = cgroup ? BackgroundBand::groupOf(*cgroup) : std::nullopt;
  if (!group) throw Failure::gone();
  const std::string identity = processIdentity(pid, started);
  if (on) {
    band_->enter(pid, identity, *group);
  } else if (band_->holds(*group)) {
    band_->leave(pid, identity);
  }
}

bool LiveProcesses::quitApp(const LoadApp& app, std::stop_token stop) {
  if (app.pid == sources_.self) return true;
  if (!sameProcess(sources_.roots, app.pid, app.started)) return true;
  // Held from before the request, so the wait below watches this process
  // and no later one that reuses its pid.
  const int pidfd = openPidfd(app.pid);
  if (pidfd < 0) return true;
  struct Closer {
    int descriptor;
    ~Closer() { ::close(descriptor); }
  } closer{pidfd};
  if (!sameProcess(sources_.roots, app.pid, app.started)) return true;
  if (!sources_.windows || !sources_.closeWindow) return false;
  std::map<std::int64_t, bool> members;
  for (auto& running : platform::runningDesktopApps(sources_.roots.proc, sources_.user,
                                                    sources_.installedApps ? sources_.installedApps()
                                                                           : std::vector<platform::DesktopEntry>())) {
    if (running.entry.path == app.bundle) members[running.pid] = true;
  }
  if (!members.contains(app.pid)) return true;
  bool asked = false;
  for (const auto& window : sources_.windows().value_or(std::vector<platform::DesktopWindow>())) {
    if (members.contains(window.pid)) asked = sources_.closeWindow(window.id) || asked;
  }
  if (!asked) return false;
  return endsWithin(pidfd, std::chrono::seconds(3), stop);
}

}  // namespace ostrin::vitals
