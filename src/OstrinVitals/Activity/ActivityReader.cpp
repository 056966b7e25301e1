#include "OstrinVitals/Activity/ActivityReader.hpp"

#include "OstrinVitals/Activity/AgentFinder.hpp"
#include "OstrinVitals/Activity/SocketParsers.hpp"
#include "OstrinVitals/Processes/LiveProcesses.hpp"
#include "OstrinVitals/Sampling/ReadingStates.hpp"
#include "Platform/Desktop/RunningDesktopApps.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Readings/AwakeInhibitors.hpp"
#include "Platform/Readings/DiskTraffic.hpp"
#include "Platform/Readings/MemoryReading.hpp"
#include "Platform/Readings/NetworkCounters.hpp"
#include "Platform/Readings/ProcessCounters.hpp"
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
#include <cstring>
#include <limits>
#include <map>

namespace ostrin::vitals {
namespace {

// A sample more than this many seconds after the last measures from a fresh one.
constexpr double freshSeconds = 4;
// How often the installed apps are read again.
constexpr double installedSeconds = 30;
constexpr int quitPolls = 30;

// The naming facts of one process, kept while its pid names it.
struct ActivityIdentity {
  std::uint64_t startTicks = 0;
  std::optional<std::string> path;
  // Its program's name.
  std::string name;
  // The installed app whose scope it runs in.
  std::optional<std::string> app;
  // Its kind outside an app's scope.
  ProcessKind kind = ProcessKind::background;
};

struct ActivitySeen {
  platform::ProcessCounters counters;
  double at = 0;
};

// A difference of cumulative counters; one that went down is no change.
double risen(std::uint64_t now, std::uint64_t before) {
  return now >= before ? static_cast<double>(now - before) : 0;
}

ProcessKind kindOutsideApps(bool own, const std::optional<std::string>& path, std::int32_t pid,
                            std::int32_t parent, std::int32_t group) {
  if (!path) return own ? ProcessKind::background : ProcessKind::system;
  if (!own) return ProcessKind::system;
  if (isSystemPath(*path)) {
    // A system program the person started is theirs; one the service
    // manager started as a group of its own is part of the system.
    if (parent >= 2 || group != pid) return ProcessKind::background;
    return ProcessKind::system;
  }
  return ProcessKind::background;
}

// Processes macOS cannot run without, by name.
bool isNeededByMacOS(std::string_view name) {
  static constexpr std::array<std::string_view, 29> names{
      "kernel_task", "launchd",      "WindowServer",     "loginwindow",    "logd",           "configd",
      "opendirectoryd", "securityd", "powerd",           "coreaudiod",     "fseventsd",      "diskarbitrationd",
      "apfsd",       "UserEventAgent", "distnoted",      "cfprefsd",       "mds",            "mds_stores",
      "Dock",        "SystemUIServer", "ControlCenter",  "Finder",         "thermalmonitord", "trustd",
      "syspolicyd",  "airportd",     "bluetoothd",       "mDNSResponder",  "NotificationCenter"};
  return std::find(names.begin(), names.end(), name) != names.end();
}

int openProcessHandle(std::int32_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

int signalThrough(int pidfd, int signal) {
  return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0));
}

}  // namespace

struct ActivityReader::State {
  explicit State(platform::ReadingRoots roots) : sweep(std::move(roots)) {}

  platform::ProcessSweep sweep;
  std::map<std::int32_t, ActivitySeen> previous;
  std::map<std::int32_t, ActivityIdentity> identities;
  std::optional<std::vector<platform::CoreTicks>> previousTicks;
  std::optional<platform::DiskCounters> previousDisk;
  std::optional<std::map<std::string, platform::InterfaceCounters>> previousNetwork;
  std::optional<double> previousAt;
  std::map<std::uint32_t, std::string> users;
  std::vector<platform::DesktopEntry> installed;
  std::vector<std::string> installedIds;
  std::optional<double> installedAt;

  const std::string& userName(std::uint32_t uid) {
    auto found = users.find(uid);
    if (found == users.end()) found = users.emplace(uid, userNameOf(uid)).first;
    return found->second;
  }
};

ActivityReader::Sources ActivityReader::liveSources(const std::string& home) {
  Sources sources;
  sources.user = ::geteuid();
  sources.self = ::getpid();
  sources.installedApps = [home] {
    return platform::installedEntries(platform::liveApplicationFolders(home), platform::liveLanguage());
  };
  sources.keepAwake = [] {
    std::set<std::int32_t> pids;
    for (const auto& inhibitor : platform::readInhibitors(std::chrono::milliseconds(250)).value_or(
             std::vector<platform::Inhibitor>())) {
      if ((platform::keepsAwake(inhibitor) || platform::keepsDisplayOn(inhibitor)) && inhibitor.pid > 0) {
        pids.insert(inhibitor.pid);
      }
    }
    return pids;
  };
  sources.clock = [] {
    return std::chrono::duration<double>(platform::ContinuousClock::now().time_since_epoch()).count();
  };
  sources.sleep = [](double seconds) {
    // Not cut short by a stop request: a sample goes on to its end.
    platform::sleepUntil(platform::ContinuousClock::now() +
                             std::chrono::duration_cast<platform::ContinuousClock::duration>(
                                 std::chrono::duration<double>(seconds)),
                         std::stop_token());
  };
  sources.now = [] { return std::chrono::system_clock::now(); };
  return sources;
}

ActivityReader::ActivityReader(Sources sources, std::optional<std::set<std::int32_t>> onlyQuits, bool listsEverything)
    : sources_(std::move(sources)),
      onlyQuits_(std::move(onlyQuits)),
      listsEverything_(listsEverything),
      boot_(bootTime(sources_.roots)),
      state_(std::make_unique<State>(sources_.roots)) {}

ActivityReader::~ActivityReader() = default;

std::optional<ActivitySample> ActivityReader::sample(const ActivityNeeds&, std::stop_token) {
  const std::lock_guard held(sampling_);
  const auto& previousAt = state_->previousAt;
  if (!previousAt || sources_.clock() - *previousAt > freshSeconds) {
    // Rates need a reading to measure from.
    build();
    sources_.sleep(1);
  }
  return build();
}

std::optional<ActivitySample> ActivityReader::build() {
  State& state = *state_;
  const std::uint32_t user = sources_.user;
  const auto isOwn = [user](std::uint32_t uid) { return user == 0 || uid == user; };
  std::map<std::int32_t, platform::ProcessCounters> earlier;
  for (const auto& [pid, seen] : state.previous) earlier.emplace_hint(earlier.end(), pid, seen.counters);
  const auto counted = state.sweep.read([](std::uint32_t) { return true; }, isOwn, earlier);
  if (!counted) return std::nullopt;

  const double at = sources_.clock();
  const Date date = sources_.now();
  const double elapsed = state.previousAt ? std::max(0.0, at - *state.previousAt) : 0;
  const auto awake = sources_.keepAwake ? sources_.keepAwake() : std::set<std::int32_t>();
  if (sources_.installedApps && (!state.installedAt || at - *state.installedAt >= installedSeconds)) {
    state.installed = sources_.installedApps();
    state.installedIds.clear();
    for (const auto& entry : state.installed) state.installedIds.push_back(entry.id);
    state.installedAt = at;
  }
  const double ticks = static_cast<double>(platform::ticksPerSecond());

  std::map<std::int32_t, ActivitySeen> previous;
  std::map<std::int32_t, ActivityIdentity> identities;
  std::vector<ProcessRow> rows;
  rows.reserve(counted->size());
  std::int64_t threadSum = 0;
  for (const auto& counters : *counted) {
    const bool own = isOwn(counters.user);
    const auto kept = state.identities.find(counters.pid);
    ActivityIdentity identity;
    if (kept != state.identities.end() && kept->second.startTicks == counters.started) {
      identity = kept->second;
    } else {
      identity.startTicks = counters.started;
      identity.path = platform::processProgram(sources_.roots, counters.pid);
      identity.name = processName(counters.pid, identity.path, counters.name);
      if (own && !state.installedIds.empty()) {
        if (const auto cgroup = platform::processCgroup(sources_.roots, counters.pid)) {
          if (const auto id = platform::entryIdOfCgroup(*cgroup, state.installedIds)) {
            const auto entry = std::find_if(state.installed.begin(), state.installed.end(),
                                            [&](const platform::DesktopEntry& e) { return e.id == *id; });
            if (entry != state.installed.end()) identity.app = entry->name;
          }
        }
      }
      identity.kind = kindOutsideApps(own, identity.path, counters.pid, counters.parent, counters.group);
    }

    ProcessRow row;
    row.pid = counters.pid;
    if (counters.parent >= 1) row.parent = counters.parent;
    row.name = identity.name;
    row.app = identity.kind == ProcessKind::system ? std::nullopt : identity.app;
    row.path = identity.path;
    row.user = state.userName(counters.user);
    row.isOwn = own;
    row.kind = identity.kind;
    row.preventsSleep = awake.contains(counters.pid);
    row.started = startDate(boot_, counters.started);
    row.cpuSeconds = static_cast<double>(counters.ticks) / ticks;
    row.realMemory = counters.residentBytes;
    row.threads = counters.threads;
    if (counters.io) {
      row.diskReadTotal = counters.io->read;
      row.diskWrittenTotal = counters.io->written;
    }
    // A process under a reused pid starts its rates afresh.
    const auto before = state.previous.find(counters.pid);
    if (before != state.previous.end() && before->second.counters.started == counters.started && elapsed > 0) {
      const auto& old = before->second.counters;
      row.cpuPercent = risen(counters.ticks, old.ticks) / ticks / elapsed * 100;
      if (counters.io && old.io) {
        row.diskReadPerSecond = risen(counters.io->read, old.io->read) / elapsed;
        row.diskWrittenPerSecond = risen(counters.io->written, old.io->written) / elapsed;
      }
    }
    threadSum += counters.threads;
    previous.emplace_hint(previous.end(), counters.pid, ActivitySeen{counters, at});
    identities.emplace_hint(identities.end(), counters.pid, std::move(identity));
    rows.push_back(std::move(row));
  }

  // A process in an app's scope is the app unless its parent runs in the
  // same app: then it works in the background for it.
  std::map<std::int32_t, const ActivityIdentity*> byPid;
  for (const auto& [pid, identity] : identities) byPid.emplace(pid, &identity);
  for (auto& row : rows) {
    const auto& identity = *byPid.at(row.pid);
    if (!row.isOwn || !identity.app) continue;
    const auto parent = row.parent ? byPid.find(*row.parent) : byPid.end();
    if (parent != byPid.end() && parent->second->app == identity.app) continue;
    row.kind = ProcessKind::app;
    row.name = *identity.app;
  }
  attributeApps(rows);
  state.previous = std::move(previous);
  state.identities = std::move(identities);

  const std::int32_t me = sources_.self;
  if (onlyQuits_ && !listsEverything_) {
    const auto parents = parentMap(rows);
    std::erase_if(rows, [&](const ProcessRow& row) { return !descendsFromApp(row.pid, me, parents); });
  }
  dropAppDescendants(rows, me, onlyQuits_.value_or(std::set<std::int32_t>()), parentMap(rows));

  ActivityTotals totals;
  totals.date = date;
  const auto& roots = sources_.roots;
  std::int64_t processors = 1;
  if (const auto coreTicks = platform::readCoreTicks(roots)) {
    if (state.previousTicks) totals.cpu = platform::processorUse(*state.previousTicks, *coreTicks).total;
    processors = std::max<std::int64_t>(1, static_cast<std::int64_t>(coreTicks->size()));
    state.previousTicks = coreTicks;
  }
  if (const auto memory = platform::readMemory(roots)) {
    totals.memoryUsed = memory->usedBytes;
    totals.memoryTotal = memory->totalBytes;
    totals.compressed = memory->compressedBytes;
    totals.swapUsed = memory->swapUsedBytes;
    totals.pressure = pressureOf(memory->pressure);
  }
  if (const auto disk = platform::readDiskTraffic(roots)) {
    if (state.previousDisk && elapsed > 0) {
      totals.diskReadPerSecond = risen(disk->read, state.previousDisk->read) / elapsed;
      totals.diskWrittenPerSecond = risen(disk->written, state.previousDisk->written) / elapsed;
    }
    state.previousDisk = disk;
  }
  const auto network = platform::readInterfaceCounters(roots);
  if (state.previousNetwork && elapsed > 0) {
    const auto rates = platform::networkRates(*state.previousNetwork, network, elapsed);
    totals.networkInPerSecond = rates.received;
    totals.networkOutPerSecond = rates.sent;
  }
  state.previousNetwork = network;
  state.previousAt = at;
  double ownPercent = 0;
  for (const auto& row : ownRows(rows)) ownPercent += row.cpuPercent;
  totals.cpuUser = std::min(ownPercent / (static_cast<double>(processors) * 100), totals.cpu);
  totals.cpuSystem = std::max(0.0, totals.cpu - totals.cpuUser);
  totals.processes = static_cast<std::int64_t>(rows.size());
  if (threadSum >= 1) totals.threads = threadSum;

  // Command lines are read only for the person's own processes, and not at
  // all when this application runs as root, where every process would count
  // as the person's.
  std::set<std::int32_t> readable;
  if (user != 0) {
    for (const auto& row : rows) {
      if (row.isOwn) readable.insert(row.pid);
    }
  }
  const auto arguments = [&](std::int32_t pid) -> std::optional<std::vector<std::string>> {
    if (!readable.contains(pid)) return std::nullopt;
    const auto text = platform::fileText(roots.proc + "/" + std::to_string(pid) + "/cmdline");
    return text ? AgentFinder::parseArguments(*text) : std::nullopt;
  };
  auto agents = AgentFinder::reading(rows, processors, totals.memoryTotal, arguments);
  std::map<std::int32_t, std::string> agentOf;
  for (const auto& agent : agents.agents) {
    for (const auto& session : agent.sessions) {
      for (const auto& process : session.processes) agentOf.insert_or_assign(process.pid, agent.name);
    }
  }
  for (auto& row : rows) {
    if (const auto found = agentOf.find(row.pid); found != agentOf.end()) row.agent = found->second;
  }
  return ActivitySample{std::move(rows), totals, std::move(agents)};
}

std::optional<std::string> ActivityReader::quitRefusal(const ProcessRow& row) const {
  const std::string app = appDisplayName();
  if (row.pid == sources_.self) return "This is " + app + " itself. Quit it from its own menu.";
  if (row.pid == 0) {
    return std::string("This is macOS's own kernel: nothing can quit it. When it is busy, macOS is often cooling the "
                       "Mac down.");
  }
  if (row.pid < 2) return std::string("macOS needs it to keep running.");
  // Run as root, every process would pass for the person's own.
  if (sources_.user == 0) {
    return app + " is running as root here, so it quits no process: every process would count as yours.";
  }
  if (onlyQuits_) {
    if (onlyQuits_->contains(row.pid)) return std::nullopt;
    return "This is a sandbox: " + app + " quits only the stand-in processes it started here.";
  }
  if (!row.isOwn) {
    return "It runs as " + row.user + ", not as you: it belongs to macOS or another account, and " + app +
           " never quits it.";
  }
  if (isNeededByMacOS(row.name)) return "macOS needs " + row.name + " to keep running, so " + app + " leaves it alone.";
  // Linux keeps nearly every program under /usr, the person's apps too: only
  // a system program that is part of the system by its kind is refused.
  if (row.path && isSystemPath(*row.path) && !row.path->starts_with("/System/Applications/") &&
      row.kind == ProcessKind::system) {
    return "It is part of macOS, which starts it again when it is needed, so " + app + " leaves it alone.";
  }
  return std::nullopt;
}

std::optional<std::string> ActivityReader::sessionQuitRefusal(const AgentSession& session) const {
  if (auto refusal = quitRefusal(session.root)) return refusal;
  const std::string app = appDisplayName();
  for (const auto& row : session.processes) {
    if (row.pid == session.root.pid) continue;
    if (row.pid < 2 || row.pid == sources_.self) return "It holds " + app + " or macOS's own launcher.";
    if (onlyQuits_ && !onlyQuits_->contains(row.pid)) {
      return "This is a sandbox: " + app + " quits only the stand-in processes it started here.";
    }
    if (!row.isOwn) return "It holds a process that runs as " + row.user + ", not as you.";
    if (isNeededByMacOS(row.name)) return "It holds " + row.name + ", which macOS needs.";
  }
  return std::nullopt;
}

QuitOutcome ActivityReader::quit(const ProcessRow& row, bool force, std::stop_token) {
  return quitProcess(row, force, false);
}

QuitOutcome ActivityReader::quitSession(const AgentSession& session, bool force, std::stop_token) {
  if (auto refusal = sessionQuitRefusal(session)) return {QuitOutcome::Refused{std::move(*refusal)}};
  for (auto row = session.processes.rbegin(); row != session.processes.rend(); ++row) {
    if (row->pid == session.root.pid) continue;
    auto outcome = quitProcess(*row, force, true);
    if (outcome.as<QuitOutcome::Refused>()) return outcome;
  }
  return quitProcess(session.root, force, true);
}

QuitOutcome ActivityReader::quitProcess(const ProcessRow& row, bool force, bool skipRefusal) {
  if (!skipRefusal) {
    if (auto refusal = quitRefusal(row)) return {QuitOutcome::Refused{std::move(*refusal)}};
  }
  const std::string app = appDisplayName();
  // Without a start to check, the pid may already name another process.
  if (!row.started) {
    return {QuitOutcome::Refused{app + " can't tell that this is still the process it listed, so it leaves it "
                                       "alone."}};
  }
  // Opened before the start is checked: the handle keeps naming this process
  // even if it ends and its pid is reused.
  const int pidfd = openProcessHandle(row.pid);
  if (pidfd < 0) {
    if (errno == ESRCH) return {QuitOutcome::Quit{}};
    return {QuitOutcome::Refused{"macOS would not let " + app + " quit it (" + std::strerror(errno) + ")."}};
  }
  struct HandleCloser {
    int descriptor;
    ~HandleCloser() { ::close(descriptor); }
  } closer{pidfd};
  const auto entry = Entry::read(sources_.roots, row.pid, boot_);
  if (!entry || entry->started != row.started) return {QuitOutcome::Quit{}};
  if (signalThrough(pidfd, force ? SIGKILL : SIGTERM) != 0 && errno != ESRCH) {
    return {QuitOutcome::Refused{"macOS would not let " + app + " quit it (" + std::strerror(errno) + ")."}};
  }
  // The handle becomes readable once the process has ended.
  for (int poll = 0; poll <= quitPolls; ++poll) {
    pollfd watched{pidfd, POLLIN, 0};
    int ready = 0;
    do {
      ready = ::poll(&watched, 1, poll == quitPolls ? 0 : 100);
    } while (ready < 0 && errno == EINTR);
    if (ready > 0) return {QuitOutcome::Quit{}};
  }
  return {QuitOutcome::StillRunning{}};
}

ProcessDetails ActivityReader::details(const ProcessRow& row) {
  ProcessDetails details;
  if (row.parent) details.parentName = parentName(sources_.roots, *row.parent);
  if (row.isOwn) details.ports = CheckupParsers::processPorts(sources_.roots, row.pid);
  // Programs carry no code signature here to name a maker.
  details.about = aboutText(row, std::nullopt);
  details.protectedBecause = quitRefusal(row);
  return details;
}

}  // namespace ostrin::vitals
