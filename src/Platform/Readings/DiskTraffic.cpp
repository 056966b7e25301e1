#include "Platform/Readings/DiskTraffic.hpp"

#include "Platform/Files/FileText.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>

namespace ostrin::platform {

std::optional<DiskCounters> parseDiskTraffic(std::string_view text, const std::set<std::string, std::less<>>& disks) {
  // major minor name reads merged sectors-read ms writes merged sectors-written ...
  std::optional<DiskCounters> counters;
  for (const auto line : textLines(text)) {
    const auto fields = textFields(line);
    if (fields.size() < 10 || !disks.contains(fields[2])) continue;
    const auto read = unsignedNumber(fields[5]);
    const auto written = unsignedNumber(fields[9]);
    if (!read || !written) continue;
    if (!counters) counters = DiskCounters{};
    counters->read += *read * 512;
    counters->written += *written * 512;
  }
  return counters;
}

std::set<std::string, std::less<>> physicalDisks(const ReadingRoots& roots) {
  std::set<std::string, std::less<>> disks;
  for (const auto& name : folderEntries(roots.sys + "/block").value_or(std::vector<std::string>())) {
    struct stat facts {};
    if (::stat((roots.sys + "/block/" + name + "/device").c_str(), &facts) == 0) disks.insert(name);
  }
  return disks;
}

std::optional<DiskCounters> readDiskTraffic(const ReadingRoots& roots) {
  const auto text = fileText(roots.proc + "/diskstats");
  if (!text) return std::nullopt;
  return parseDiskTraffic(*text, physicalDisks(roots));
}

std::optional<DiskCapacity> readDiskCapacity(const std::string& path) {
  struct statvfs facts {};
  if (::statvfs(path.c_str(), &facts) != 0 || facts.f_blocks == 0) return std::nullopt;
  const std::uint64_t unit = facts.f_frsize ? facts.f_frsize : facts.f_bsize;
  return DiskCapacity{facts.f_blocks * unit, facts.f_bavail * unit};
}

std::optional<double> parseGraphicsBusy(std::string_view text) {
  const auto percent = unsignedNumber(text);
  if (!percent || *percent > 100) return std::nullopt;
  return static_cast<double>(*percent) / 100;
}

std::optional<double> readGraphicsUse(const ReadingRoots& roots) {
  std::optional<double> busiest;
  const std::string folder = roots.sys + "/class/drm";
  for (const auto& name : folderEntries(folder).value_or(std::vector<std::string>())) {
    // card0, card1…; their connectors (card0-DP-1) have no busy figure.
    if (!name.starts_with("card") || name.find('-') != std::string::npos) continue;
    const auto text = fileText(folder + "/" + name + "/device/gpu_busy_percent");
    if (const auto busy = text ? parseGraphicsBusy(*text) : std::nullopt) busiest = std::max(busiest.value_or(0), *busy);
  }
  return busiest;
}

}  // namespace ostrin::platform
