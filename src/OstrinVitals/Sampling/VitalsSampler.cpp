#include "OstrinVitals/Sampling/VitalsSampler.hpp"

#include "OstrinSpec/Health/HealthRecordReading.hpp"
#include "OstrinVitals/Sampling/ReadingStates.hpp"
#include "Platform/Desktop/DesktopEntries.hpp"
#include "Platform/Readings/AwakeInhibitors.hpp"
#include "Platform/Readings/DiskTraffic.hpp"
#include "Platform/Readings/MemoryReading.hpp"
#include "Platform/Readings/NetworkCounters.hpp"
#include "Platform/Readings/PowerSupply.hpp"
#include "Platform/Readings/ProcessorTicks.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <thread>

namespace ostrin::vitals {

using namespace std::chrono_literals;

namespace {

constexpr auto margin = 100ms;
constexpr std::size_t reasonLimit = 160;

template <typename Value>
struct Cached {
  Value value;
  VitalsSampler::Clock::time_point at;
};

double seconds(VitalsSampler::Duration duration) { return std::chrono::duration<double>(duration).count(); }

VitalsSnapshot::CoreKind kindOf(platform::CoreKindReading kind) {
  switch (kind) {
    case platform::CoreKindReading::performance:
      return VitalsSnapshot::CoreKind::performance;
    case platform::CoreKindReading::efficiency:
      return VitalsSnapshot::CoreKind::efficiency;
    case platform::CoreKindReading::unknown:
      return VitalsSnapshot::CoreKind::unknown;
  }
  return VitalsSnapshot::CoreKind::unknown;
}

VitalsSnapshot::Power powerOf(const platform::PowerReading& reading) {
  VitalsSnapshot::Power power;
  power.onAC = reading.onAC;
  power.hasBattery = reading.battery.has_value();
  if (!reading.battery) return power;
  const auto& source = *reading.battery;
  power.charge = source.charge;
  power.isCharging = source.isCharging;
  VitalsSnapshot::Power::Battery battery;
  battery.cycleCount = source.cycleCount;
  battery.designCapacity = source.designCapacity;
  battery.fullChargeCapacity = source.fullChargeCapacity;
  if (source.designCapacity && source.fullChargeCapacity && *source.designCapacity > 0) {
    battery.health = static_cast<double>(*source.fullChargeCapacity) / static_cast<double>(*source.designCapacity);
  }
  battery.conditionWords = source.healthWords;
  if (source.healthWords) {
    battery.condition = *source.healthWords == "Good" ? VitalsSnapshot::Power::Battery::Condition::normal
                        : *source.healthWords == "Unknown"
                            ? VitalsSnapshot::Power::Battery::Condition::unknown
                            : VitalsSnapshot::Power::Battery::Condition::serviceRecommended;
  }
  battery.watts = source.watts;
  battery.minutesToEmpty = source.minutesToEmpty;
  battery.minutesToFull = source.minutesToFull;
  power.battery = battery;
  return power;
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

struct VitalsSampler::State {
  struct Baseline {
    Clock::time_point at;
    std::optional<std::vector<platform::CoreTicks>> cores;
    std::map<std::string, platform::InterfaceCounters> interfaces;
  };
  struct ProcessTable {
    Clock::time_point at;
    CounterTable counters;
  };
  struct Identity {
    std::uint64_t started = 0;
    std::string name;
    bool isApp = false;
    Clock::time_point at;
  };

  explicit State(const platform::ReadingRoots& roots) : sweep(roots) {}

  std::optional<Baseline> baseline;
  platform::ProcessSweep sweep;
  std::optional<ProcessTable> processes;
  std::optional<ProcessTable> otherUsers;
  std::optional<std::vector<ProcessUsage>> otherUsage;
  std::optional<Clock::time_point> otherUsersBlockedUntil;
  std::optional<std::vector<VitalsSnapshot::Process>> top;
  std::optional<std::vector<VitalsSnapshot::Process>> heavy;
  std::optional<std::vector<VitalsSnapshot::AppUsage>> apps;
  std::map<std::int32_t, Identity> identities;
  std::optional<Cached<platform::DiskCounters>> disks;
  std::optional<VitalsSnapshot::DiskActivity> diskActivity;
  std::optional<Cached<VitalsSnapshot::Disk>> disk;
  std::optional<Cached<VitalsSnapshot::Power>> power;
  std::optional<Cached<VitalsSnapshot::Awake>> awake;
  // The kinds of the cores, by number, read once.
  std::optional<std::map<int, VitalsSnapshot::CoreKind>> kinds;
  // Desktop-file ids (without ".desktop") to app names, read once.
  std::optional<std::map<std::string, std::string, std::less<>>> appNames;
};

VitalsSampler::Sources VitalsSampler::liveSources() {
  Sources sources;
  sources.user = static_cast<std::uint32_t>(::getuid());
  const char* home = std::getenv("HOME");
  for (const auto& folder : platform::liveApplicationFolders(home ? home : "")) {
    sources.applicationFolders.push_back(folder.path);
  }
  return sources;
}

struct VitalsSampler::Subscriptions {
  struct Mailbox {
    std::optional<VitalsSnapshot> newest;
    bool ended = false;
  };
  struct Subscriber {
    Duration interval;
    Clock::time_point due;
    bool processes = false;
    std::shared_ptr<Mailbox> mailbox;
  };

  std::mutex mutex;
  // Signals the loop (a subscriber came or went) and the streams (a reading
  // arrived or the sampler went away).
  std::condition_variable_any changed;
  std::map<std::uint64_t, Subscriber> subscribers;
  std::uint64_t nextID = 0;
};

class VitalsSampler::Stream final : public VitalsStream {
 public:
  Stream(std::shared_ptr<Subscriptions> subscriptions, std::uint64_t id, std::shared_ptr<Subscriptions::Mailbox> mailbox)
      : subscriptions_(std::move(subscriptions)), id_(id), mailbox_(std::move(mailbox)) {}
  ~Stream() override {
    const std::lock_guard lock(subscriptions_->mutex);
    subscriptions_->subscribers.erase(id_);
    subscriptions_->changed.notify_all();
  }
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;

  std::optional<VitalsSnapshot> next(std::stop_token stop) override {
    std::unique_lock lock(subscriptions_->mutex);
    subscriptions_->changed.wait(lock, stop, [&] { return mailbox_->newest || mailbox_->ended; });
    if (!mailbox_->newest) return std::nullopt;
    return std::exchange(mailbox_->newest, std::nullopt);
  }

 private:
  std::shared_ptr<Subscriptions> subscriptions_;
  std::uint64_t id_;
  std::shared_ptr<Subscriptions::Mailbox> mailbox_;
};

VitalsSampler::VitalsSampler(Configuration configuration, std::shared_ptr<HealthRecordReading> record, Sources sources)
    : configuration_(configuration),
      record_(std::move(record)),
      sources_(std::move(sources)),
      state_(std::make_unique<State>(sources_.roots)),
      subscriptions_(std::make_shared<Subscriptions>()) {
  configuration_.warmUp = std::max<Duration>(configuration_.warmUp, 100ms);
  configuration_.topProcessCount = std::max<std::int64_t>(configuration_.topProcessCount, 0);
}

VitalsSampler::~VitalsSampler() {
  if (loop_.joinable()) {
    loop_.request_stop();
    loop_.join();
  }
  const std::lock_guard lock(subscriptions_->mutex);
  for (auto& [id, subscriber] : subscriptions_->subscribers) subscriber.mailbox->ended = true;
  subscriptions_->changed.notify_all();
}

std::unique_ptr<VitalsStream> VitalsSampler::subscribe(std::chrono::nanoseconds interval, bool processes) {
  auto mailbox = std::make_shared<Subscriptions::Mailbox>();
  std::uint64_t id = 0;
  {
    const std::lock_guard lock(subscriptions_->mutex);
    id = subscriptions_->nextID++;
    subscriptions_->subscribers.emplace(id, Subscriptions::Subscriber{std::max<Duration>(interval, 100ms), Clock::now(), processes, mailbox});
    subscriptions_->changed.notify_all();
  }
  if (!loop_.joinable()) loop_ = std::jthread([this](std::stop_token stop) { runLoop(stop); });
  return std::make_unique<Stream>(subscriptions_, id, std::move(mailbox));
}

void VitalsSampler::runLoop(std::stop_token stop) {
  auto& subscriptions = *subscriptions_;
  std::unique_lock lock(subscriptions.mutex);
  while (!stop.stop_requested()) {
    if (subscriptions.subscribers.empty()) {
      subscriptions.changed.wait(lock, stop, [&] { return !subscriptions.subscribers.empty(); });
      continue;
    }
    auto earliest = Clock::time_point::max();
    auto shortest = Duration::max();
    for (const auto& [id, subscriber] : subscriptions.subscribers) {
      earliest = std::min(earliest, subscriber.due);
      shortest = std::min(shortest, subscriber.interval);
    }
    {
      const std::lock_guard readings(mutex_);
      if (latestAt_) earliest = std::max(earliest, *latestAt_ + margin);
    }
    if (earliest > Clock::now()) {
      const auto count = subscriptions.subscribers.size();
      subscriptions.changed.wait_until(lock, stop, earliest, [&] { return subscriptions.subscribers.size() != count; });
      continue;
    }
    bool processes = false;
    bool awake = false;
    const auto now = Clock::now();
    for (const auto& [id, subscriber] : subscriptions.subscribers) {
      if (subscriber.due > now + shortest / 2 || !subscriber.processes) continue;
      processes = true;
      awake = awake || subscriber.interval <= 2500ms;
    }
    lock.unlock();
    const auto snapshot = sharedReading(processes, awake);
    lock.lock();
    if (stop.stop_requested()) break;
    // Delivered to every subscriber due now, also those that fell due while
    // the reading was taken.
    const auto delivered = Clock::now();
    for (auto& [id, subscriber] : subscriptions.subscribers) {
      if (subscriber.due > delivered + shortest / 2) continue;
      subscriber.mailbox->newest = snapshot;
      const auto late = delivered - subscriber.due;
      subscriber.due = (late > subscriber.interval / 2 ? delivered : subscriber.due) + subscriber.interval;
    }
    subscriptions.changed.notify_all();
  }
}

VitalsSnapshot VitalsSampler::snapshot() { return sharedReading(true, true); }

std::shared_ptr<HealthRecordReading> VitalsSampler::healthRecord() { return record_; }

std::vector<VitalsSample> VitalsSampler::recentSamples() {
  const Date limit = std::chrono::system_clock::now() - std::chrono::seconds(90);
  const std::lock_guard lock(mutex_);
  std::vector<VitalsSample> samples;
  for (const auto& sample : recent_) {
    if (!(sample.at < limit)) samples.push_back(sample);
  }
  return samples;
}

VitalsSnapshot VitalsSampler::sharedReading(bool processes, bool awake) {
  std::unique_lock lock(mutex_);
  while (reading_) {
    const bool sweeps = readingSweeps_;
    const auto done = readingsDone_;
    finished_.wait(lock, [&] { return readingsDone_ != done; });
    if ((sweeps || !processes) && latest_) return *latest_;
  }
  reading_ = true;
  readingSweeps_ = processes;
  lock.unlock();
  VitalsSnapshot snapshot = takeReading(processes, awake);
  lock.lock();
  reading_ = false;
  ++readingsDone_;
  finished_.notify_all();
  return snapshot;
}

VitalsSnapshot VitalsSampler::takeReading(bool processes, bool awake) {
  const bool sweep = processes && configuration_.processInterval && configuration_.topProcessCount > 0;
  std::optional<VitalsSnapshot> latest;
  {
    const std::lock_guard lock(mutex_);
    latest = latest_;
  }
  if (state_->baseline && latest) {
    const auto age = Clock::now() - state_->baseline->at;
    if (age < margin && (!sweep || state_->top)) return *latest;
    if (age > configuration_.staleAfter) reset();
  }
  if (!state_->baseline) {
    read(sweep, false);
    std::this_thread::sleep_for(configuration_.warmUp);
  }
  VitalsSnapshot snapshot = read(sweep, awake);
  addSample(snapshot);
  return snapshot;
}

void VitalsSampler::reset() {
  state_->baseline.reset();
  {
    const std::lock_guard lock(mutex_);
    latestAt_.reset();
  }
  state_->processes.reset();
  state_->otherUsers.reset();
  state_->otherUsage.reset();
  state_->top.reset();
  state_->apps.reset();
  state_->disks.reset();
  state_->diskActivity.reset();
}

VitalsSnapshot VitalsSampler::read(bool sweep, bool awake) {
  auto& state = *state_;
  refreshCaches(Clock::now());
  const auto now = Clock::now();
  VitalsSnapshot snapshot;
  snapshot.at = std::chrono::system_clock::now();
  const auto ticks = platform::readCoreTicks(sources_.roots);
  auto interfaces = platform::readInterfaceCounters(sources_.roots);

  std::optional<VitalsSnapshot> latest;
  {
    const std::lock_guard lock(mutex_);
    latest = latest_;
  }
  const auto previous = std::move(state.baseline);
  state.baseline = State::Baseline{now, ticks ? ticks : (previous ? previous->cores : std::nullopt), interfaces};
  {
    const std::lock_guard lock(mutex_);
    latestAt_ = now;
  }

  auto& cpu = snapshot.cpu;
  if (latest) {
    cpu.total = latest->cpu.total;
    cpu.perCore = latest->cpu.perCore;
  }
  if (previous) {
    if (ticks && previous->cores) {
      const auto use = platform::processorUse(*previous->cores, *ticks);
      cpu.total = use.total;
      cpu.perCore = use.perCore;
    }
    const auto rates = platform::networkRates(previous->interfaces, interfaces, seconds(now - previous->at));
    snapshot.network = {rates.received, rates.sent};
  }
  if (!state.kinds) {
    state.kinds.emplace();
    if (ticks) {
      const auto kinds = platform::readCoreKinds(sources_.roots, *ticks);
      for (std::size_t i = 0; i < ticks->size() && i < kinds.size(); ++i) (*state.kinds)[(*ticks)[i].core] = kindOf(kinds[i]);
    }
  }
  // The kinds follow the cores of this reading; cores that came online
  // since the layout was read are unknown.
  const auto& cores = state.baseline->cores;
  if (cores && cores->size() == cpu.perCore.size()) {
    for (const auto& core : *cores) {
      const auto found = state.kinds->find(core.core);
      cpu.kinds.push_back(found == state.kinds->end() ? VitalsSnapshot::CoreKind::unknown : found->second);
    }
  } else {
    cpu.kinds.assign(cpu.perCore.size(), VitalsSnapshot::CoreKind::unknown);
  }
  for (const auto& [core, kind] : *state.kinds) {
    if (kind == VitalsSnapshot::CoreKind::performance) ++cpu.performanceCores;
    if (kind == VitalsSnapshot::CoreKind::efficiency) ++cpu.efficiencyCores;
  }

  if (sweep) {
    sweepProcesses();
    if (awake) readAwake(Clock::now());
  }

  if (const auto memory = platform::readMemory(sources_.roots)) {
    snapshot.memory = {memory->totalBytes,      memory->usedBytes,     memory->appBytes, memory->wiredBytes,
                       memory->compressedBytes, memory->swapUsedBytes, pressureOf(memory->pressure)};
  } else if (latest) {
    snapshot.memory = latest->memory;
  } else {
    const auto pages = ::sysconf(_SC_PHYS_PAGES);
    snapshot.memory.totalBytes = pages > 0 ? static_cast<std::uint64_t>(pages) * platform::pageBytes() : 0;
  }
  if (state.disk) snapshot.disk = state.disk->value;
  if (state.power) snapshot.power = state.power->value;
  snapshot.thermal = thermalOf(platform::readThermal(sources_.roots));
  snapshot.gpu = platform::readGraphicsUse(sources_.roots);
  timespec boot{};
  if (::clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
    snapshot.uptimeSeconds = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
  }
  snapshot.topProcesses = state.top.value_or(std::vector<VitalsSnapshot::Process>());
  snapshot.heaviestProcesses = state.heavy;
  if (state.awake) snapshot.awake = state.awake->value;
  snapshot.apps = state.apps;
  snapshot.diskActivity = state.diskActivity;
  return snapshot;
}

void VitalsSampler::refreshCaches(Clock::time_point now) {
  auto& state = *state_;
  if (!state.disk || now - state.disk->at + margin >= 60s) {
    if (const auto capacity = platform::readDiskCapacity(sources_.diskPath)) {
      state.disk = Cached<VitalsSnapshot::Disk>{{capacity->totalBytes, capacity->availableBytes}, now};
    }
  }
  if (!state.power || now - state.power->at + margin >= 5s) {
    state.power = Cached<VitalsSnapshot::Power>{powerOf(platform::readPower(sources_.roots)), now};
  }
}

void VitalsSampler::readAwake(Clock::time_point now) {
  auto& state = *state_;
  if (state.awake && now - state.awake->at + margin < 5s) return;
  if (!sources_.readsInhibitors) return;
  // Without an answer from logind the holders could not be read: the last
  // ones stay, or there are none to show, which is not "nothing holds it".
  const auto inhibitors = platform::readInhibitors(500ms);
  if (!inhibitors) return;
  VitalsSnapshot::Awake awake;
  const auto self = static_cast<std::int32_t>(::getpid());
  for (const auto& inhibitor : *inhibitors) {
    if (!platform::keepsAwake(inhibitor)) continue;
    const auto reason = platform::tidiedText(inhibitor.why, reasonLimit);
    const auto who = platform::tidiedText(inhibitor.who, reasonLimit);
    auto holder = std::find_if(awake.holders.begin(), awake.holders.end(),
                               [&](const auto& held) { return held.pid == inhibitor.pid; });
    if (holder == awake.holders.end()) {
      VitalsSnapshot::Awake::Holder made;
      made.pid = inhibitor.pid;
      ProcessUsage usage;
      usage.pid = inhibitor.pid;
      const auto [name, isApp] = identity(usage, now);
      made.name = name ? platform::tidiedText(*name, reasonLimit) : who;
      made.isApp = isApp;
      made.isOstrin = inhibitor.pid == self;
      if (name && who != made.name && !who.empty()) made.through = who;
      awake.holders.push_back(std::move(made));
      holder = std::prev(awake.holders.end());
    }
    if (!reason.empty() && std::find(holder->reasons.begin(), holder->reasons.end(), reason) == holder->reasons.end()) {
      holder->reasons.push_back(reason);
    }
    holder->keepsDisplayOn = holder->keepsDisplayOn || platform::keepsDisplayOn(inhibitor);
  }
  state.awake = Cached<VitalsSnapshot::Awake>{std::move(awake), now};
}

void VitalsSampler::sweepProcesses() {
  auto& state = *state_;
  if (!configuration_.processInterval || configuration_.topProcessCount < 1) return;
  const auto now = Clock::now();
  if (state.processes && state.top && now - state.processes->at + margin < *configuration_.processInterval) return;
  const auto user = sources_.user;
  // Other users' processes come along in the same pass when they are due,
  // so no process's file is read twice for one reading.
  const bool othersDue = otherUsersDue(now);
  const auto mine = [user](std::uint32_t owner) { return owner == user; };
  static const CounterTable none;
  auto swept = state.sweep.read(othersDue ? std::function<bool(std::uint32_t)>([](std::uint32_t) { return true; })
                                                : std::function<bool(std::uint32_t)>(mine),
                                      mine, state.processes ? state.processes->counters : none);
  if (!swept) {
    if (othersDue) blockOtherUsers(now);
    return;
  }
  CounterTable counters;
  CounterTable others;
  // The sweep gives them in pid order, so each goes at the end of its table.
  for (auto& process : *swept) {
    auto& table = process.user == user ? counters : others;
    table.emplace_hint(table.end(), process.pid, std::move(process));
  }
  std::optional<State::ProcessTable> previous;
  if (state.processes && now - state.processes->at <= configuration_.staleAfter) previous = std::move(state.processes);
  state.processes = State::ProcessTable{now, std::move(counters)};
  if (othersDue) takeOtherUsers(std::move(others), Clock::now());

  if (const auto disks = platform::readDiskTraffic(sources_.roots)) {
    if (state.disks && now - state.disks->at <= configuration_.staleAfter) {
      const double elapsed = seconds(now - state.disks->at);
      if (elapsed > 0 && disks->read >= state.disks->value.read && disks->written >= state.disks->value.written) {
        state.diskActivity = VitalsSnapshot::DiskActivity{static_cast<double>(disks->read - state.disks->value.read) / elapsed,
                                                          static_cast<double>(disks->written - state.disks->value.written) / elapsed};
      } else {
        state.diskActivity.reset();
      }
    }
    state.disks = Cached<platform::DiskCounters>{*disks, now};
  }
  if (!previous) return;

  auto all = usages(state.processes->counters, previous->counters, seconds(now - previous->at));
  if (state.otherUsage) {
    for (const auto& usage : *state.otherUsage) {
      if (!state.processes->counters.contains(usage.pid)) all.push_back(usage);
    }
  }
  if (configuration_.appCount > 0) {
    state.apps = groupIntoApps(all, configuration_.appCount, [&](const ProcessUsage& usage) { return identity(usage, now); });
    std::vector<std::int32_t> present;
    present.reserve(all.size());
    for (const auto& usage : all) present.push_back(usage.pid);
    std::sort(present.begin(), present.end());
    std::erase_if(state.identities, [&](const auto& entry) {
      return !std::binary_search(present.begin(), present.end(), entry.first);
    });
  }
  const auto nameOf = [&](const ProcessUsage& usage) -> std::optional<std::string> {
    if (const auto found = state.identities.find(usage.pid); found != state.identities.end()) return found->second.name;
    return identity(usage, now).first;
  };
  state.top = busiestProcesses(all, configuration_.topProcessCount, nameOf);
  state.heavy = heaviestProcesses(all, configuration_.topProcessCount, nameOf);
}

bool VitalsSampler::otherUsersDue(Clock::time_point now) const {
  const auto& state = *state_;
  if (!configuration_.otherUsersInterval) return false;
  if (state.otherUsersBlockedUntil && now < *state.otherUsersBlockedUntil) return false;
  return !(state.otherUsers && state.otherUsage && now - state.otherUsers->at + margin < *configuration_.otherUsersInterval);
}

void VitalsSampler::blockOtherUsers(Clock::time_point now) {
  auto& state = *state_;
  state.otherUsers.reset();
  state.otherUsage = std::vector<ProcessUsage>();
  state.otherUsersBlockedUntil = now + 60s;
}

void VitalsSampler::takeOtherUsers(CounterTable counters, Clock::time_point then) {
  auto& state = *state_;
  if (state.otherUsers) state.otherUsage = usages(counters, state.otherUsers->counters, seconds(then - state.otherUsers->at));
  state.otherUsers = State::ProcessTable{then, std::move(counters)};
}

std::pair<std::optional<std::string>, bool> VitalsSampler::identity(const ProcessUsage& usage, Clock::time_point now) {
  auto& state = *state_;
  if (const auto found = state.identities.find(usage.pid);
      found != state.identities.end() && found->second.started == usage.started && (usage.started != 0 || now - found->second.at < 60s)) {
    return {found->second.name, found->second.isApp};
  }
  if (!state.appNames) {
    state.appNames.emplace();
    std::vector<platform::ApplicationFolder> folders;
    for (const auto& folder : sources_.applicationFolders) folders.push_back({folder, false});
    for (const auto& entry : platform::installedEntries(folders, platform::liveLanguage())) {
      auto id = entry.id;
      if (id.ends_with(".desktop")) id.resize(id.size() - 8);
      state.appNames->emplace(std::move(id), entry.name);
    }
  }
  std::optional<std::string> name;
  bool isApp = false;
  // An app is a process of the unit its desktop launched it in; anything
  // else is shown by its program's name.
  if (const auto cgroup = platform::processCgroup(sources_.roots, usage.pid)) {
    for (const auto& id : platform::appUnitIds(*cgroup)) {
      if (const auto found = state.appNames->find(id); found != state.appNames->end() && !found->second.empty()) {
        name = found->second;
        isApp = true;
        break;
      }
    }
  }
  if (!name) {
    if (const auto program = platform::processProgram(sources_.roots, usage.pid); program && !baseName(*program).empty()) {
      name = baseName(*program);
    } else if (const auto processes = state.processes ? state.processes->counters.find(usage.pid) : CounterTable::const_iterator();
               state.processes && processes != state.processes->counters.end() && !processes->second.name.empty()) {
      name = processes->second.name;
    } else if (state.otherUsers) {
      if (const auto other = state.otherUsers->counters.find(usage.pid); other != state.otherUsers->counters.end() && !other->second.name.empty()) {
        name = other->second.name;
      }
    }
  }
  if (name) {
    state.identities[usage.pid] = State::Identity{usage.started, *name, isApp, now};
  } else {
    state.identities.erase(usage.pid);
  }
  return {name, isApp};
}

void VitalsSampler::addSample(const VitalsSnapshot& snapshot) {
  const std::lock_guard lock(mutex_);
  latest_ = snapshot;
  recent_.push_back(VitalsSample::fromSnapshot(snapshot));
  const Date limit = snapshot.at - std::chrono::seconds(90);
  const auto firstKept = std::find_if(recent_.begin(), recent_.end(), [&](const auto& sample) { return !(sample.at < limit); });
  recent_.erase(recent_.begin(), firstKept);
}

}  // namespace ostrin::vitals
