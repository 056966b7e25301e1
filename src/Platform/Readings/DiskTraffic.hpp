#pragma once
// The start-up disk's capacity, the bytes read from and written to the
// machine's disks since start-up, and how busy its graphics processor is.
// Traffic counts whole physical disks only: partitions, loop devices, device
// mapper volumes and zram would count the same bytes twice or count memory.

#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ostrin::platform {

struct DiskCounters {
  std::uint64_t read = 0;
  std::uint64_t written = 0;

  bool operator==(const DiskCounters&) const = default;
};

// The bytes of /proc/diskstats's lines for the named disks (sectors of 512
// bytes); none when no named disk has a line.
std::optional<DiskCounters> parseDiskTraffic(std::string_view text, const std::set<std::string, std::less<>>& disks);

// The disks of /sys/block backed by a device of their own.
std::set<std::string, std::less<>> physicalDisks(const ReadingRoots& roots);

std::optional<DiskCounters> readDiskTraffic(const ReadingRoots& roots);

struct DiskCapacity {
  std::uint64_t totalBytes = 0;
  std::uint64_t availableBytes = 0;

  bool operator==(const DiskCapacity&) const = default;
};

// The volume that holds the path; none when it cannot be read.
std::optional<DiskCapacity> readDiskCapacity(const std::string& path);

// The busy share, 0...1, of a graphics card's gpu_busy_percent text; none
// for anything but a whole number from 0 to 100.
std::optional<double> parseGraphicsBusy(std::string_view text);

// The busiest of the cards that report how busy they are (amdgpu does);
// none on a machine where no card does.
std::optional<double> readGraphicsUse(const ReadingRoots& roots);

}  // namespace ostrin::platform
