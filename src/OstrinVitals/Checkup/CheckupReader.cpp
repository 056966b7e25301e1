#include "OstrinVitals/Checkup/CheckupReader.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "Platform/Files/FileReplacing.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/Readings/PowerSupply.hpp"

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

std::optional<std::string> sysText(const std::string& path) {
  const auto text = platform::fileText(path);
  if (!text) return std::nullopt;
  return std::string(platform::trimText(*text));
}

// os-release's PRETTY_NAME, its quotes undone: "Debian GNU/Linux 12 (bookworm)".
std::optional<std::string> releaseName(std::string_view text) {
  for (const auto line : platform::textLines(text)) {
    if (!line.starts_with("PRETTY_NAME=")) continue;
    auto value = platform::trimText(line.substr(12));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    if (!value.empty()) return std::string(value);
  }
  return std::nullopt;
}

// The machine's battery's temperature (it reports tenths of a degree) and
// the unit its capacities count in.
void readBatteryFacts(const platform::ReadingRoots& roots, CheckupReader::Facts& facts) {
  const std::string folder = roots.sys + "/class/power_supply";
  auto names = platform::folderEntries(folder).value_or(std::vector<std::string>());
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    const auto text = platform::fileText(folder + "/" + name + "/uevent");
    if (!text) continue;
    const auto supply = platform::parsePowerSupply(*text);
    if (supply.kind != platform::PowerSupplyReading::Kind::battery || !supply.isSystem) continue;
    for (const auto& [key, value] : platform::keyValueLines(*text)) {
      if (key == "POWER_SUPPLY_TEMP") {
        if (const auto tenths = platform::signedNumber(value)) facts.batteryCelsius = static_cast<double>(*tenths) / 10;
      } else if (key == "POWER_SUPPLY_ENERGY_FULL_DESIGN") {
        facts.batteryCapacityUnit = "mWh";
      } else if (key == "POWER_SUPPLY_CHARGE_FULL_DESIGN" && !facts.batteryCapacityUnit) {
        facts.batteryCapacityUnit = "mAh";
      }
    }
    return;
  }
}

}  // namespace

CheckupReader::Sources CheckupReader::liveSources() {
  Sources sources;
  sources.now = [] { return std::chrono::system_clock::now(); };
  sources.facts = [] {
    Facts facts = readFacts(platform::ReadingRoots{}, "/etc");
    const long processors = ::sysconf(_SC_NPROCESSORS_ONLN);
    facts.processors = processors > 0 ? processors : 0;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) {
      facts.installedMemory = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
    }
    timespec boot{};
    if (::clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
      facts.uptime = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) / 1e9;
    }
    facts.applicationFolders = {"/usr/share/applications", "/usr/local/share/applications"};
    return facts;
  };
  return sources;
}

CheckupReader::Facts CheckupReader::readFacts(const platform::ReadingRoots& roots, const std::string& settings) {
  Facts facts;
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
  facts.model = sysText(roots.sys + "/class/dmi/id/product_name");
  if (facts.model && facts.model->empty()) facts.model.reset();
  if (const auto release = platform::fileText(settings + "/os-release")) facts.system = releaseName(*release);
  readBatteryFacts(roots, facts);
  facts.powerSource = platform::readPower(roots).onAC ? "Power adapter" : "Battery";
  facts.wifi = WiFiReading::read(roots);
  return facts;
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
  slow.panicsRecorded = ::access((sources_.settings + "/default/kdump-tools").c_str(), F_OK) == 0;
  slow.updates = readSoftwareUpdate(sources_.settings, sources_.state);
  slow.lastWake = lastWakeReason(sources_.roots);
  return slow;
}

CheckupReader::Slow CheckupReader::slowReadings(Date now) const {
  Slow slow = quickSlow(now);
  slow.fileVault = encryptedRoot(sources_.roots);
  slow.drives = readDrives(sources_.roots);
  slow.wear = DriveWear::read(sources_.roots);
  slow.agents = readAgents(agentPlaces(home_, sources_.settings), sources_.programFolders);
  return slow;
}

CheckupReader::Slow CheckupReader::sandboxSlow() const {
  Slow slow;
  slow.fileVault = true;
  slow.firewall = false;
  slow.integrity = true;
  slow.gatekeeper = true;
  slow.drives = {Drive{"Stand-in SSD", "Verified", 1'000'000'000'000}};
  slow.wear = DriveWear::Reading{4, 100, 10, 0, 38, 21'000'000'000'000, 1'200, 2, 0};
  slow.lastWake = "UserActivity Assertion";
  slow.reports.emplace();
  slow.panicsRecorded = true;
  slow.agents = readAgents({{home_ + "/.config/autostart", Agent::Place::mine}}, sources_.programFolders);
  slow.updates.waiting = std::vector<std::string>{"Stand-in Update 1.0"};
  slow.updates.automaticCheck = true;
  slow.updates.automaticDownload = true;
  slow.updates.installsMacOS = false;
  slow.updates.installsSecurity = true;
  slow.updates.lastCheck = sources_.now() - std::chrono::seconds(3'600);
  return slow;
}

CheckupReader::Facts CheckupReader::facts() const {
  Facts facts = sources_.facts ? sources_.facts() : Facts{};
  facts.applicationFolders.push_back(home_ + "/.local/share/applications");
  // The sandbox shows no battery, adapter or Wi-Fi of the real machine.
  if (standIn_) {
    facts.batteryCelsius.reset();
    facts.powerSource.reset();
    facts.wifi.reset();
  }
  return facts;
}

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
  // Crash reports and startup items come and go between check-ups; the rest
  // stays as first read.
  if (standIn_) {
    slow.agents = readAgents({{home_ + "/.config/autostart", Agent::Place::mine}}, sources_.programFolders);
  } else {
    slow.reports = readReports(sources_.reportFolders, now - reportSpan);
    slow.agents = readAgents(agentPlaces(home_, sources_.settings), sources_.programFolders);
  }
  MacCheckup checkup = makeCheckup(snapshot, slow, facts(), now);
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
  return provisional(makeCheckup(snapshot, slow, facts(), now), pending);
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
  platform::replaceFileWhole(historyFile_, encodedText(*points));
}

}  // namespace ostrin::vitals
