#include "OstrinVitals/Checkup/CheckupReader.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace ostrin::vitals {
namespace {

constexpr auto hourSpan = std::chrono::seconds(3'600);
constexpr auto keptSpan = std::chrono::seconds(7'776'000);
constexpr auto reportSpan = std::chrono::seconds(2'592'000);

std::optional<std::vector<CheckupPoint>> readPoints(const std::string& file) {
  const auto text = platform::fileText(file);
  if (!text) return std::nullopt;
  try {
    return decodedFromText<std::vector<CheckupPoint>>(*text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Writes the text to a new file beside the path and renames it over it, so
// that a reader sees the old history or the new, never half of one.
bool writeReplacing(const std::string& path, const std::string& text) {
  std::string temporary = path + ".XXXXXX";
  const platform::FileDescriptor file(::mkstemp(temporary.data()));
  if (!file.isOpen()) return false;
  std::size_t written = 0;
  while (written < text.size()) {
    const auto count = ::write(file.get(), text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  if (written != text.size() || ::fsync(file.get()) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The program an apport report names: "_usr_bin_gedit.1000.crash" is
// /usr/bin/gedit run by uid 1000.
std::optional<std::string> reportedProgram(std::string_view name) {
  if (!name.ends_with(".crash")) return std::nullopt;
  name.remove_suffix(6);
  if (const auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
  if (!name.starts_with('_')) return std::nullopt;
  std::string program(name);
  std::replace(program.begin(), program.end(), '_', '/');
  return program;
}

std::optional<std::string> sysText(const std::string& path) {
  const auto text = platform::fileText(path);
  if (!text) return std::nullopt;
  return std::string(platform::trimText(*text));
}

}  // namespace

CheckupReader::Sources CheckupReader::liveSources() {
  Sources sources;
  sources.now = [] { return std::chrono::system_clock::now(); };
  sources.facts = [] {
    Facts facts;
    const platform::ReadingRoots roots;
    if (const auto load = platform::fileText(roots.proc + "/loadavg")) {
      const auto fields = platform::textFields(*load);
      if (fields.size() >= 3) {
        const auto one = platform::decimalNumber(fields[0]);
        const auto five = platform::decimalNumber(fields[1]);
        const auto fifteen = platform::decimalNumber(fields[2]);
        if (one && five && fifteen) facts.loadAverages = std::array<double, 3>{*one, *five, *fifteen};
      }
    }
    if (const auto info = platform::fileText(roots.proc + "/cpuinfo")) {
      for (const auto line : platform::textLines(*info)) {
        if (!line.starts_with("model name")) continue;
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) facts.chip = std::string(platform::trimText(line.substr(colon + 1)));
        break;
      }
    }
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    facts.processors = processors > 0 ? processors : 0;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) facts.installedMemory = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    timespec boot{};
    if (::clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
      facts.uptime = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
    }
    return facts;
  };
  return sources;
}

CheckupReader::CheckupReader(std::string home, std::string historyFile, bool standIn, Sources sources)
    : home_(std::move(home)), historyFile_(std::move(historyFile)), standIn_(standIn), sources_(std::move(sources)) {}

CheckupReader::~CheckupReader() = default;

std::optional<bool> CheckupReader::encryptedRoot(const platform::ReadingRoots& roots) {
  const auto mounts = platform::fileText(roots.proc + "/self/mountinfo");
  if (!mounts) return std::nullopt;
  std::string device;
  for (const auto line : platform::textLines(*mounts)) {
    // id parent major:minor root mount-point …
    const auto fields = platform::textFields(line);
    if (fields.size() >= 5 && fields[4] == "/") device = std::string(fields[2]);
  }
  if (device.empty()) return std::nullopt;
  const std::string block = roots.sys + "/dev/block/" + device;
  struct stat facts {};
  // A root that is no block device (an overlay, a network file system) says
  // nothing of the disk under it.
  if (::stat(block.c_str(), &facts) != 0) return std::nullopt;
  // The device itself, or what it is built on (a volume group on an
  // encrypted partition), is a dm-crypt target.
  std::vector<std::string> pending{block};
  for (std::size_t i = 0; i < pending.size() && i < 16; ++i) {
    if (const auto uuid = sysText(pending[i] + "/dm/uuid"); uuid && uuid->starts_with("CRYPT-")) return true;
    for (const auto& slave : platform::folderEntries(pending[i] + "/slaves").value_or(std::vector<std::string>())) {
      pending.push_back(pending[i] + "/slaves/" + slave);
    }
  }
  return false;
}

std::optional<std::vector<CheckupReader::Report>> CheckupReader::readReports(const std::vector<std::string>& folders,
                                                                             Date cutOff) {
  std::optional<std::vector<Report>> reports;
  for (const auto& folder : folders) {
    const platform::FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto entries = handle.isOpen() ? platform::folderEntriesAt(handle.get(), ".") : std::nullopt;
    if (!entries) continue;
    if (!reports) reports.emplace();
    for (const auto& name : *entries) {
      const auto program = reportedProgram(name);
      if (!program) continue;
      struct stat facts {};
      // Only regular files count; a link or a pipe is never followed or opened.
      if (::fstatat(handle.get(), name.c_str(), &facts, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(facts.st_mode)) continue;
      const Date date = std::chrono::system_clock::from_time_t(facts.st_mtim.tv_sec) +
                        std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::nanoseconds(facts.st_mtim.tv_nsec));
      if (date < cutOff) continue;
      const auto slash = program->rfind('/');
      reports->push_back(Report{program->substr(slash + 1), Report::Kind::crash, date, folder + "/" + name,
                                program->starts_with("/usr/") || program->starts_with("/bin/") ||
                                    program->starts_with("/sbin/")});
    }
  }
  if (reports) {
    std::stable_sort(reports->begin(), reports->end(), [](const auto& a, const auto& b) { return a.path < b.path; });
  }
  return reports;
}

std::vector<CheckupReader::Drive> CheckupReader::readDrives(const platform::ReadingRoots& roots) {
  std::vector<Drive> drives;
  auto names = platform::folderEntries(roots.sys + "/block").value_or(std::vector<std::string>());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    // Whole disks of hardware only: no loop, RAM, zram or mapped devices.
    if (name.starts_with("loop") || name.starts_with("ram") || name.starts_with("zram") || name.starts_with("dm-")) {
      continue;
    }
    const std::string folder = roots.sys + "/block/" + name;
    if (::access((folder + "/device").c_str(), F_OK) != 0) continue;
    Drive drive;
    drive.name = sysText(folder + "/device/model").value_or(name);
    if (drive.name.empty()) drive.name = name;
    if (const auto sectors = sysText(folder + "/size")) {
      if (const auto count = platform::unsignedNumber(*sectors)) drive.bytes = *count * 512;
    }
    // The drive's own health needs root to ask: it stays unknown.
    drives.push_back(std::move(drive));
  }
  return drives;
}

CheckupReader::Slow CheckupReader::quickSlow(Date now) const {
  Slow slow;
  slow.reports = readReports(sources_.reportFolders, now - reportSpan);
  return slow;
}

CheckupReader::Slow CheckupReader::slowReadings(Date now) const {
  Slow slow = quickSlow(now);
  slow.fileVault = encryptedRoot(sources_.roots);
  slow.drives = readDrives(sources_.roots);
  return slow;
}

namespace {

CheckupReader::Slow sandboxSlow() {
  CheckupReader::Slow slow;
  slow.fileVault = true;
  slow.firewall = false;
  slow.integrity = true;
  slow.gatekeeper = true;
  slow.drives = {CheckupReader::Drive{"Stand-in SSD", "Verified", 1'000'000'000'000}};
  slow.reports.emplace();
  return slow;
}

}  // namespace

MacCheckup CheckupReader::runCheckup(const std::optional<VitalsSnapshot>& snapshot) {
  const Date now = sources_.now();
  std::optional<Slow> cached;
  {
    const std::lock_guard lock(mutex_);
    cached = lastSlow_;
  }
  if (!cached) {
    // Taken outside the lock, so that quick check-ups are answered meanwhile.
    cached = standIn_ ? sandboxSlow() : slowReadings(now);
    const std::lock_guard lock(mutex_);
    lastSlow_ = cached;
  }
  Slow slow = *cached;
  // Crash reports come and go between check-ups; the rest stays as first read.
  if (!standIn_) slow.reports = readReports(sources_.reportFolders, now - reportSpan);
  const Facts facts = sources_.facts ? sources_.facts() : Facts{};
  MacCheckup checkup = makeCheckup(snapshot, slow, facts, now);
  appendPoint(checkup);
  return checkup;
}

MacCheckup CheckupReader::quickCheckup(const std::optional<VitalsSnapshot>& snapshot) {
  const Date now = sources_.now();
  std::optional<Slow> cached;
  {
    const std::lock_guard lock(mutex_);
    cached = lastSlow_;
  }
  const bool pending = !standIn_ && !cached;
  const Slow slow = cached ? *cached : standIn_ ? sandboxSlow() : quickSlow(now);
  const Facts facts = sources_.facts ? sources_.facts() : Facts{};
  return provisional(makeCheckup(snapshot, slow, facts, now), pending);
}

std::vector<CheckupPoint> CheckupReader::scoreHistory() {
  const std::lock_guard lock(mutex_);
  return readPoints(historyFile_).value_or(std::vector<CheckupPoint>());
}

void CheckupReader::forgetSlowReadings() {
  const std::lock_guard lock(mutex_);
  lastSlow_.reset();
}

void CheckupReader::appendPoint(const MacCheckup& checkup) {
  const std::lock_guard lock(mutex_);
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(historyFile_).parent_path(), ignored);
  auto points = readPoints(historyFile_);
  if (!points) {
    points.emplace();
    // A history that does not read is kept aside rather than written over,
    // so 90 days of scores are not lost to one bad write.
    struct stat facts {};
    if (::lstat(historyFile_.c_str(), &facts) == 0) {
      const std::string aside = historyFile_ + ".unreadable";
      ::rename(historyFile_.c_str(), aside.c_str());
    }
  }
  const CheckupPoint point = scorePoint(checkup);
  if (!points->empty() && checkup.read - points->back().date < hourSpan) {
    points->back() = point;
  } else {
    points->push_back(point);
  }
  std::erase_if(*points, [&](const CheckupPoint& p) { return p.date < checkup.read - keptSpan; });
  writeReplacing(historyFile_, encodedText(*points));
}

}  // namespace ostrin::vitals
