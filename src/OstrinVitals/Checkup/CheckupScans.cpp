// The scans of the check-up's slow readings: crash reports, startup items,
// apt's update settings and the last wake. They only read; a folder or file
// that cannot be read is passed over, and every path read from a folder is
// opened only as a regular file, without following a link and without
// waiting on a pipe.

#include "OstrinVitals/Checkup/CheckupReader.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>

namespace ostrin::vitals {
namespace {

Date scanModifiedDate(const struct stat& facts) {
  return std::chrono::system_clock::from_time_t(facts.st_mtim.tv_sec) +
         std::chrono::duration_cast<std::chrono::system_clock::duration>(
             std::chrono::nanoseconds(facts.st_mtim.tv_nsec));
}

// At most `limit` bytes of a regular file in an open folder; none for
// anything else (a link, a pipe, a device) or a file that cannot be opened.
std::optional<std::string> scanRegularText(int folder, const std::string& name, std::size_t limit) {
  const platform::FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat facts {};
  if (!file.isOpen() || ::fstat(file.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return std::nullopt;
  std::string text(limit, '\0');
  std::size_t filled = 0;
  while (filled < limit) {
    const auto count = ::read(file.get(), text.data() + filled, limit - filled);
    if (count < 0 && errno == EINTR) continue;
    // A read that fails part-way gives what came before it.
    if (count <= 0) break;
    filled += static_cast<std::size_t>(count);
  }
  text.resize(filled);
  return text;
}

std::optional<std::string> scanFirstLine(std::string_view text) {
  for (const auto line : platform::textLines(text)) {
    if (!platform::trimText(line).empty()) return std::string(line);
  }
  return std::nullopt;
}

// kdump keeps each crash of the kernel in a folder named by its minute.
bool isCrashDumpFolder(std::string_view name) {
  return name.size() == 12 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void scanReportFolder(int folder, const std::string& path, Date cutOff, bool dumps,
                      std::vector<CheckupReader::Report>& reports) {
  auto entries = platform::folderEntriesAt(folder, ".").value_or(std::vector<std::string>());
  std::sort(entries.begin(), entries.end());
  for (const auto& name : entries) {
    struct stat facts {};
    if (::fstatat(folder, name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(facts.st_mode) && dumps && isCrashDumpFolder(name)) {
      const platform::FileDescriptor dump(
          ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (dump.isOpen()) scanReportFolder(dump.get(), path + "/" + name, cutOff, false, reports);
      continue;
    }
    if (!S_ISREG(facts.st_mode)) continue;
    const Date date = scanModifiedDate(facts);
    if (date < cutOff) continue;
    std::optional<std::string> line;
    if (name.ends_with(".crash")) {
      if (const auto head = scanRegularText(folder, name, 2048)) line = scanFirstLine(*head);
    }
    auto report = CheckupParsers::report(name, line, date, path + "/" + name);
    if (report) reports.push_back(std::move(*report));
  }
}

bool scanExists(const std::string& path) {
  return ::access(path.c_str(), F_OK) == 0;
}

// A unit is enabled when a .wants or .requires folder beside it links it.
bool unitEnabled(const std::string& folder, const std::string& name) {
  for (const auto& entry : platform::folderEntries(folder).value_or(std::vector<std::string>())) {
    if (!entry.ends_with(".wants") && !entry.ends_with(".requires")) continue;
    struct stat facts {};
    if (::lstat((folder + "/" + entry + "/" + name).c_str(), &facts) == 0) return true;
  }
  return false;
}

// The program's path: as written when it is one, else found in the program
// folders; none when it is not there.
std::optional<std::string> programPath(const std::string& program, const std::vector<std::string>& folders) {
  if (program.starts_with('/')) return scanExists(program) ? std::optional(program) : std::nullopt;
  if (program.find('/') != std::string::npos) return std::nullopt;
  for (const auto& folder : folders) {
    if (scanExists(folder + "/" + program)) return folder + "/" + program;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<CheckupReader::Report>> CheckupReader::readReports(const std::vector<std::string>& folders,
                                                                             Date cutOff) {
  std::optional<std::vector<Report>> reports;
  for (const auto& folder : folders) {
    const platform::FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.isOpen() || !platform::folderEntriesAt(handle.get(), ".")) continue;
    if (!reports) reports.emplace();
    scanReportFolder(handle.get(), folder, cutOff, true, *reports);
  }
  return reports;
}

std::vector<std::pair<std::string, CheckupReader::Agent::Place>> CheckupReader::agentPlaces(
    const std::string& home, const std::string& settings) {
  return {{home + "/.config/autostart", Agent::Place::mine},
          {home + "/.config/systemd/user", Agent::Place::mine},
          {settings + "/xdg/autostart", Agent::Place::everyone},
          {settings + "/systemd/user", Agent::Place::everyone}};
}

std::vector<CheckupReader::Agent> CheckupReader::readAgents(
    const std::vector<std::pair<std::string, Agent::Place>>& places, const std::vector<std::string>& programFolders) {
  std::vector<Agent> agents;
  // An item of the person's own folder replaces everyone's of the same name.
  std::set<std::string> ownNames;
  for (const auto& [folder, place] : places) {
    const platform::FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.isOpen()) continue;
    auto names = platform::folderEntriesAt(handle.get(), ".").value_or(std::vector<std::string>());
    std::sort(names.begin(), names.end());
    for (const auto& name : names) {
      const bool entry = name.ends_with(".desktop");
      if (!entry && !name.ends_with(".service")) continue;
      switch (place) {
        case Agent::Place::mine: ownNames.insert(name); break;
        case Agent::Place::everyone:
          if (ownNames.contains(name)) continue;
          break;
      }
      const auto text = scanRegularText(handle.get(), name, 1 << 20);
      if (!text) continue;
      Agent agent;
      agent.file = folder + "/" + name;
      agent.place = place;
      agent.item = entry ? CheckupParsers::launchItemOfEntry(*text, agent.file)
                         : CheckupParsers::launchItemOfUnit(*text, agent.file, unitEnabled(folder, name));
      if (agent.item.program) {
        if (const auto found = programPath(*agent.item.program, programFolders)) {
          agent.item.program = *found;
          agent.programExists = true;
          agent.signer = Signing::read(*found);
        }
      }
      agents.push_back(std::move(agent));
    }
  }
  return agents;
}

std::optional<std::string> CheckupReader::lastWakeReason(const platform::ReadingRoots& roots) {
  const auto irqText = platform::fileText(roots.sys + "/power/pm_wakeup_irq");
  const auto interrupts = platform::fileText(roots.proc + "/interrupts");
  if (!irqText || !interrupts) return std::nullopt;
  const auto irq = platform::unsignedNumber(platform::trimText(*irqText));
  if (!irq) return std::nullopt;
  const auto lines = platform::textLines(*interrupts);
  if (lines.empty()) return std::nullopt;
  // "CPU0 CPU1 …", then "  9:  12  0  IO-APIC  9-fasteoi  acpi".
  const std::size_t processors = platform::textFields(lines[0]).size();
  const std::string label = std::to_string(*irq) + ":";
  for (const auto line : lines) {
    const auto fields = platform::textFields(line);
    if (fields.empty() || fields[0] != label || fields.size() <= processors + 1) continue;
    std::string devices;
    for (std::size_t i = processors + 1; i < fields.size(); ++i) {
      if (!devices.empty()) devices += ' ';
      devices += fields[i];
    }
    return devices;
  }
  return std::nullopt;
}

CheckupParsers::Updates CheckupReader::readSoftwareUpdate(const std::string& settings, const std::string& state) {
  // apt reads apt.conf, then apt.conf.d's files in name order, a later
  // setting winning.
  std::string text;
  const platform::FileDescriptor apt(::open((settings + "/apt").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (apt.isOpen()) text = scanRegularText(apt.get(), "apt.conf", 1 << 20).value_or("");
  const platform::FileDescriptor parts(
      ::open((settings + "/apt/apt.conf.d").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  auto names = parts.isOpen() ? platform::folderEntriesAt(parts.get(), ".").value_or(std::vector<std::string>())
                              : std::vector<std::string>();
  std::sort(names.begin(), names.end());
  for (const auto& name : names) text += "\n" + scanRegularText(parts.get(), name, 1 << 20).value_or("");
  std::optional<Date> lastCheck;
  struct stat facts {};
  if (::stat((state + "/apt/periodic/update-success-stamp").c_str(), &facts) == 0) lastCheck = scanModifiedDate(facts);
  return CheckupParsers::softwareUpdates(text, scanExists(state + "/dpkg/info/unattended-upgrades.list"), lastCheck);
}

}  // namespace ostrin::vitals
