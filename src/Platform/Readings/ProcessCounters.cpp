#include "Platform/Readings/ProcessCounters.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ostrin::platform {

std::optional<ProcessStat> parseProcessStat(std::string_view text) {
  const auto open = text.find(" (");
  const auto close = text.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
  const auto pid = signedNumber(text.substr(0, open));
  // After the name: state(3) ppid(4) … utime(14) stime(15) … starttime(22)
  // vsize(23) rss(24); fields[0] is the state, field 3.
  const auto fields = textFields(text.substr(close + 1));
  if (!pid || *pid <= 0 || *pid > INT32_MAX || fields.size() < 22) return std::nullopt;
  const auto parent = signedNumber(fields[1]);
  const auto user = unsignedNumber(fields[11]);
  const auto system = unsignedNumber(fields[12]);
  const auto started = unsignedNumber(fields[19]);
  const auto resident = signedNumber(fields[21]);
  if (!parent || !user || !system || !started || !resident) return std::nullopt;
  ProcessStat stat;
  stat.pid = static_cast<std::int32_t>(*pid);
  stat.name = std::string(text.substr(open + 2, close - open - 2));
  stat.parent = static_cast<std::int32_t>(*parent);
  stat.ticks = *user + *system;
  stat.started = *started;
  stat.residentPages = *resident > 0 ? static_cast<std::uint64_t>(*resident) : 0;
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

}  // namespace

std::optional<std::vector<ProcessCounters>> readProcessCounters(const ReadingRoots& roots,
                                                                const std::function<bool(std::uint32_t)>& wanted,
                                                                bool withIO,
                                                                const std::map<std::int32_t, ProcessCounters>& earlier) {
  const FileDescriptor folder(::open(roots.proc.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const auto entries = folder.isOpen() ? folderEntriesAt(folder.get(), ".") : std::nullopt;
  if (!entries) return std::nullopt;
  std::vector<ProcessCounters> processes;
  for (const auto& entry : *entries) {
    if (entry.empty() || !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    // Opened relative to the process folder, owner read from the open file
    // (its files belong to the process's user): no path is walked twice. A
    // process that exited since the listing drops out here.
    const FileDescriptor statFile(::openat(folder.get(), (entry + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
    struct stat facts {};
    if (!statFile.isOpen() || ::fstat(statFile.get(), &facts) != 0 || !wanted(facts.st_uid)) continue;
    const auto statText = smallText(statFile.get());
    const auto stat = statText ? parseProcessStat(*statText) : std::nullopt;
    if (!stat) continue;
    ProcessCounters process;
    process.pid = stat->pid;
    process.name = stat->name;
    process.started = stat->started;
    process.ticks = stat->ticks;
    process.residentBytes = stat->residentPages * pageBytes();
    process.user = facts.st_uid;
    if (withIO) {
      const auto before = earlier.find(process.pid);
      const bool known = before != earlier.end() && before->second.started == process.started;
      if (known && before->second.ticks == process.ticks) {
        process.io = before->second.io;
      } else if (known) {
        const FileDescriptor ioFile(::openat(folder.get(), (entry + "/io").c_str(), O_RDONLY | O_CLOEXEC));
        const auto io = ioFile.isOpen() ? smallText(ioFile.get()) : std::nullopt;
        if (io) process.io = parseProcessIO(*io);
      }
    }
    processes.push_back(std::move(process));
  }
  std::sort(processes.begin(), processes.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
  return processes;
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
