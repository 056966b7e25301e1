#include "Platform/Readings/ProcessCounters.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>

namespace ostrin::platform {

std::optional<ProcessStat> parseProcessStat(std::string_view text) {
  const auto open = text.find(" (");
  const auto close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  const auto pid = signedNumber(text.substr(0, open));
  // After the name: state(3) ppid(4) … utime(14) stime(15) … starttime(22)
  // vsize(23) rss(24); fields[0] is the state, field 3. Only the first 22
  // are looked at, split in place: a sweep parses a line per process.
  std::array<std::string_view, 22> fields;
  std::size_t count = 0;
  const auto rest = text.substr(close + 1);
  for (std::size_t i = 0; i < rest.size() && count < fields.size();) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\n')) ++i;
    const auto start = i;
    while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t' && rest[i] != '\n') ++i;
    if (i > start) fields[count++] = rest.substr(start, i - start);
  }
  if (!pid || *pid <= 0 || *pid > INT32_MAX || count < fields.size()) return std::nullopt;
  const auto parent = signedNumber(fields[1]);
  const auto group = signedNumber(fields[2]);
  const auto user = unsignedNumber(fields[11]);
  const auto system = unsignedNumber(fields[12]);
  const auto started = unsignedNumber(fields[19]);
  const auto resident = signedNumber(fields[21]);
  const auto threads = signedNumber(fields[17]);
  if (!parent || !group || !user || !system || !started || !resident || !threads) return std::nullopt;
  ProcessStat stat;
  stat.pid = static_cast<std::int32_t>(*pid);
  stat.name = std::string(text.substr(open + 2, close - open - 2));
  stat.parent = static_cast<std::int32_t>(*parent);
  stat.group = static_cast<std::int32_t>(*group);
  stat.ticks = *user + *system;
  stat.started = *started;
  stat.residentPages = *resident > 0 ? static_cast<std::uint64_t>(*resident) : 0;
  stat.threads = *threads;
  return stat;
}

std::optional<ProcessIO> parseProcessIO(std::string_view text) {
  std::optional<std::uint64_t> read;
  std::optional<std::uint64_t> written;
  for (const auto line : textLines(text)) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const auto key = line.substr(0, colon);
    if (key == "read_bytes") read = unsignedNumber(line.substr(colon + 1));
    if (key == "write_bytes") written = unsignedNumber(line.substr(colon + 1));
  }
  if (!read || !written) return std::nullopt;
  return ProcessIO{*read, *written};
}

namespace {

std::string unescapeUnit(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
      const auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
      };
      const int high = hex(text[i + 2]);
      const int low = hex(text[i + 3]);
      if (high >= 0 && low >= 0) {
        plain.push_back(static_cast<char>(high * 16 + low));
        i += 3;
        continue;
      }
    }
    plain.push_back(text[i]);
  }
  return plain;
}

}  // namespace

std::vector<std::string> appUnitIds(std::string_view cgroup) {
  // The unified hierarchy's line is "0::<path>"; the unit is its last piece.
  std::string_view path;
  for (const auto line : textLines(cgroup)) {
    if (line.starts_with("0::")) path = line.substr(3);
  }
  const auto slash = path.rfind('/');
  std::string_view unit = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (!unit.starts_with("app-")) return {};
  unit.remove_prefix(4);
  if (unit.ends_with(".scope")) {
    unit.remove_suffix(6);
    const auto dash = unit.rfind('-');
    if (dash == std::string_view::npos) return {};
    unit = unit.substr(0, dash);
  } else if (unit.ends_with(".service")) {
    unit.remove_suffix(8);
    unit = unit.substr(0, unit.find('@'));
  } else {
    return {};
  }
  if (unit.empty()) return {};
  std::vector<std::string> ids{unescapeUnit(unit)};
  if (const auto dash = unit.find('-'); dash != std::string_view::npos && dash + 1 < unit.size()) {
    ids.push_back(unescapeUnit(unit.substr(dash + 1)));
  }
  return ids;
}

std::uint64_t ticksPerSecond() {
  static const std::uint64_t ticks = [] {
    const long value = ::sysconf(_SC_CLK_TCK);
    return value > 0 ? static_cast<std::uint64_t>(value) : 100;
  }();
  return ticks;
}

std::uint64_t pageBytes() {
  static const std::uint64_t bytes = [] {
    const long value = ::sysconf(_SC_PAGESIZE);
    return value > 0 ? static_cast<std::uint64_t>(value) : 4096;
  }();
  return bytes;
}

namespace {

// The whole of a small /proc file, which the kernel hands over in one read.
std::optional<std::string> smallText(int descriptor) {
  char buffer[4096];
  ssize_t count = 0;
  do {
    count = ::read(descriptor, buffer, sizeof buffer);
  } while (count < 0 && errno == EINTR);
  if (count < 0 || static_cast<std::size_t>(count) >= sizeof buffer) return std::nullopt;
  return std::string(buffer, static_cast<std::size_t>(count));
}

// Read again from the start into the buffer: /proc regenerates the text on
// every read.
std::optional<std::string_view> smallTextAgain(int descriptor, std::array<char, 4096>& buffer) {
  ssize_t count = 0;
  do {
    count = ::pread(descriptor, buffer.data(), buffer.size(), 0);
  } while (count < 0 && errno == EINTR);
  if (count <= 0 || static_cast<std::size_t>(count) >= buffer.size()) return std::nullopt;
  return std::string_view(buffer.data(), static_cast<std::size_t>(count));
}

// Each kept process holds up to two files.
std::size_t keptStatLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  constexpr std::size_t most = 16384;
  if (limit.rlim_cur == RLIM_INFINITY) return most;
  return std::min<std::size_t>(most, static_cast<std::size_t>(limit.rlim_cur) / 8);
}

// Sweeps between two whole reads of a process that has not run, and
// between two listings of /proc while new pids are looked at one by one.
constexpr std::uint64_t keptRefresh = 15;
// A run time no read gives: the next sweep reads the process whole.
constexpr std::uint64_t unknownRunTime = UINT64_MAX;

// The first figure of /proc/<pid>/schedstat: nanoseconds the thread ran.
std::optional<std::uint64_t> runTimeAgain(int descriptor, std::array<char, 4096>& buffer) {
  const auto text = smallTextAgain(descriptor, buffer);
  if (!text) return std::nullopt;
  const auto end = text->find(' ');
  return unsignedNumber(text->substr(0, end));
}

bool isProcessEntry(const std::string& entry) {
  return !entry.empty() && std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pids handed out since the last sweep are looked at one by one instead of
// listing /proc while there are at most this many.
constexpr std::int64_t probeLimit = 64;

// The last pid the kernel handed out (to a process or a thread), the last
// figure of loadavg; none when it cannot be read.
std::optional<std::int64_t> lastPidHandedOut(int folder, std::array<char, 4096>& buffer) {
  const FileDescriptor file(::openat(folder, "loadavg", O_RDONLY | O_CLOEXEC));
  const auto text = file.isOpen() ? smallTextAgain(file.get(), buffer) : std::nullopt;
  if (!text) return std::nullopt;
  const auto line = trimText(*text);
  const auto number = unsignedNumber(line.substr(line.rfind(' ') + 1));
  if (!number || *number > INT32_MAX) return std::nullopt;
  return static_cast<std::int64_t>(*number);
}

// Whether the folder shows the processes of this program's own pid
// namespace, the one whose pids loadavg counts: its "self" is this process
// under the pid it has here.
bool showsOwnNamespace(int folder) {
  std::array<char, 32> target{};
  const auto length = ::readlinkat(folder, "self", target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return false;
  return unsignedNumber(std::string_view(target.data(), static_cast<std::size_t>(length))) ==
         static_cast<std::uint64_t>(::getpid());
}

enum class Probed { process, other, absent };

// /proc opens a thread by its id too, though it lists only processes: a pid
// found by probing counts when it leads its thread group.
Probed probePid(int folder, const std::string& entry, std::array<char, 4096>& buffer) {
  const FileDescriptor file(::openat(folder, (entry + "/status").c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.isOpen()) return errno == ENOENT ? Probed::absent : Probed::other;
  const auto text = smallTextAgain(file.get(), buffer);
  if (!text) return Probed::other;
  for (const auto line : textLines(*text)) {
    if (!line.starts_with("Tgid:")) continue;
    return unsignedNumber(trimText(line.substr(5))) == unsignedNumber(entry) ? Probed::process : Probed::other;
  }
  return Probed::other;
}

std::string pidEntry(std::int64_t pid) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), pid).ptr;
  return std::string(digits.data(), end);
}

}  // namespace

ProcessSweep::ProcessSweep(ReadingRoots roots) : ProcessSweep(std::move(roots), keptStatLimit()) {}

ProcessSweep::ProcessSweep(ReadingRoots roots, std::size_t keptLimit) : roots_(std::move(roots)), keptLimit_(keptLimit) {}

ProcessSweep::~ProcessSweep() = default;
ProcessSweep::ProcessSweep(ProcessSweep&&) noexcept = default;
ProcessSweep& ProcessSweep::operator=(ProcessSweep&&) noexcept = default;

std::optional<std::vector<ProcessCounters>> ProcessSweep::read(const std::function<bool(std::uint32_t)>& wanted,
                                                               const std::function<bool(std::uint32_t)>& withIO,
                                                               const std::map<std::int32_t, ProcessCounters>& earlier) {
  const FileDescriptor folder(::open(roots_.proc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.isOpen()) return std::nullopt;
  std::array<char, 4096> buffer;
  // Read before the processes are, so that a pid handed out meanwhile is
  // looked at next sweep.
  const auto handedOut = lastPidHandedOut(folder.get(), buffer);
  const bool probing = handedOut && handedOut_ && complete_ && *handedOut >= *handedOut_ &&
                       *handedOut - *handedOut_ + static_cast<std::int64_t>(unseen_.size()) <= probeLimit &&
                       sweeps_ % keptRefresh != 0 && showsOwnNamespace(folder.get());
  std::vector<std::int32_t> pids;
  if (probing) {
    pids = std::move(unseen_);
    for (auto pid = *handedOut_ + 1; pid <= *handedOut; ++pid) pids.push_back(static_cast<std::int32_t>(pid));
    for (const auto& [pid, known] : kept_) pids.push_back(pid);
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
  } else if (const auto listed = folderEntriesAt(folder.get(), ".")) {
    for (const auto& entry : *listed) {
      const auto number = isProcessEntry(entry) ? unsignedNumber(entry) : std::nullopt;
      if (number && *number <= INT32_MAX) pids.push_back(static_cast<std::int32_t>(*number));
    }
  } else {
    return std::nullopt;
  }
  unseen_.clear();
  complete_ = true;
  std::map<std::int32_t, Kept> kept;
  std::vector<ProcessCounters> processes;
  processes.reserve(pids.size());
  for (const auto pid : pids) {
    const auto entry = pidEntry(pid);
    // A known process's entry moves to this sweep's table as it is, with
    // no allocation.
    auto node = kept_.extract(pid);
    Kept fresh;
    Kept& known = node.empty() ? fresh : node.mapped();
    std::optional<ProcessStat> stat;
    bool readWhole = false;
    if (known.stat.isOpen() && wanted(known.user)) {
      // Every keptRefresh sweeps it is read whole anyway, on a sweep its
      // pid picks, so that the whole reads of idle processes spread evenly
      // over the sweeps.
      const bool refresh = (sweeps_ + static_cast<std::uint64_t>(pid)) % keptRefresh == 0;
      if (known.last && known.runtime.isOpen() && !refresh) {
        // Read before the stat, so that a run between the two shows as a
        // change next time rather than hiding behind an older stat.
        const auto ran = runTimeAgain(known.runtime.get(), buffer);
        if (ran && *ran == known.ran) {
          stat = known.last;
        } else {
          known.ran = ran.value_or(unknownRunTime);
        }
      } else if (known.runtime.isOpen()) {
        known.ran = runTimeAgain(known.runtime.get(), buffer).value_or(unknownRunTime);
      }
    }
    if (!stat && known.stat.isOpen() && wanted(known.user)) {
      readWhole = true;
      const auto text = smallTextAgain(known.stat.get(), buffer);
      stat = text ? parseProcessStat(*text) : std::nullopt;
      struct stat facts {};
      if (!stat) {
        known.stat = FileDescriptor();
      } else if (stat->ticks != known.ticks) {
        if (::fstat(known.stat.get(), &facts) == 0) {
          known.user = facts.st_uid;
        } else {
          known.stat = FileDescriptor();
        }
      }
    }
    if (!known.stat.isOpen()) {
      if (probing) {
        const auto found = probePid(folder.get(), entry, buffer);
        // A pid handed out while its process was being forked shows only a
        // moment later: one of this sweep's new pids that shows nothing is
        // looked at once more next sweep.
        if (found == Probed::absent && pid > *handedOut_) unseen_.push_back(pid);
        if (found != Probed::process) continue;
      }
      // The owner is that of the process's files, read from the open file;
      // a process that exited since the listing drops out here.
      known.stat = FileDescriptor(::openat(folder.get(), (entry + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
      struct stat facts {};
      if (!known.stat.isOpen() || ::fstat(known.stat.get(), &facts) != 0) {
        // Only an ended process may go unseen by the next sweep's probing.
        if (errno != ENOENT && errno != ESRCH) complete_ = false;
        continue;
      }
      known.user = facts.st_uid;
      known.runtime = FileDescriptor();
      known.ran = unknownRunTime;
      const auto text = wanted(known.user) ? smallText(known.stat.get()) : std::nullopt;
      stat = text ? parseProcessStat(*text) : std::nullopt;
      readWhole = true;
    }
    if (stat && readWhole) {
      known.ticks = stat->ticks;
      known.last = stat;
      if (stat->threads != 1) {
        known.runtime = FileDescriptor();
        known.last.reset();
      } else if (!known.runtime.isOpen()) {
        // Its run time is first read next sweep, before its stat.
        known.runtime = FileDescriptor(::openat(folder.get(), (entry + "/schedstat").c_str(), O_RDONLY | O_CLOEXEC));
        known.ran = unknownRunTime;
      }
    }
    const std::uint32_t user = known.user;
    if (kept.size() < keptLimit_) {
      if (node.empty()) {
        kept.emplace_hint(kept.end(), pid, std::move(fresh));
      } else {
        kept.insert(kept.end(), std::move(node));
      }
    } else {
      complete_ = false;
    }
    if (!stat || !wanted(user)) continue;
    ProcessCounters process;
    process.pid = stat->pid;
    process.name = stat->name;
    process.parent = stat->parent;
    process.group = stat->group;
    process.threads = stat->threads;
    process.started = stat->started;
    process.ticks = stat->ticks;
    process.residentBytes = stat->residentPages * pageBytes();
    process.user = user;
    if (withIO(process.user)) {
      const auto before = earlier.find(process.pid);
      const bool seen = before != earlier.end() && before->second.started == process.started;
      if (seen && before->second.ticks == process.ticks) {
        process.io = before->second.io;
      } else if (seen) {
        const FileDescriptor ioFile(::openat(folder.get(), (entry + "/io").c_str(), O_RDONLY | O_CLOEXEC));
        const auto io = ioFile.isOpen() ? smallText(ioFile.get()) : std::nullopt;
        if (io) process.io = parseProcessIO(*io);
      }
    }
    processes.push_back(std::move(process));
  }
  // Files of processes that ended close here.
  kept_ = std::move(kept);
  handedOut_ = handedOut;
  ++sweeps_;
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
  return processes;
}

std::optional<std::vector<ProcessCounters>> readProcessCounters(const ReadingRoots& roots,
                                                                const std::function<bool(std::uint32_t)>& wanted,
                                                                bool withIO,
                                                                const std::map<std::int32_t, ProcessCounters>& earlier) {
  ProcessSweep sweep(roots, 0);
  return sweep.read(wanted, [withIO](std::uint32_t) { return withIO; }, earlier);
}

std::optional<std::string> processProgram(const ReadingRoots& roots, std::int32_t pid) {
  std::string target(4096, '\0');
  const std::string link = roots.proc + "/" + std::to_string(pid) + "/exe";
  const auto length = ::readlink(link.c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  // A program replaced while it runs reads "/usr/bin/x (deleted)".
  if (target.ends_with(" (deleted)")) target.resize(target.size() - 10);
  return target;
}

std::optional<std::string> processCgroup(const ReadingRoots& roots, std::int32_t pid) {
  return fileText(roots.proc + "/" + std::to_string(pid) + "/cgroup");
}

}  // namespace ostrin::platform
