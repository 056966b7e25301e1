#pragma once
// The machine's memory from /proc/meminfo, zswap or zram, and the kernel's
// pressure stall information. Memory is split the way the health views show
// it: app memory is anonymous pages, wired is what the kernel holds for
// itself and cannot reclaim (unreclaimable slab, kernel stacks, page tables),
// compressed is what zswap or zram hold, swap is swap in use.
//
// Pressure comes from /proc/pressure/memory, the share of the last ten
// seconds in which tasks waited for memory:
//   critical when every task waited ("full avg10") 10% of the time or more,
//            or some task did ("some avg10") 40% of the time or more;
//   warning  when some task waited 10% of the time or more;
//   normal   otherwise, and on a kernel without pressure information.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Readings/ReadingText.hpp"

namespace ostrin::platform {

enum class MemoryPressureReading { normal, warning, critical };

struct MemoryReading {
  std::uint64_t totalBytes = 0;
  std::uint64_t usedBytes = 0;
  std::uint64_t appBytes = 0;
  std::uint64_t wiredBytes = 0;
  std::uint64_t compressedBytes = 0;
  std::uint64_t swapUsedBytes = 0;
  MemoryPressureReading pressure = MemoryPressureReading::normal;

  bool operator==(const MemoryReading&) const = default;
};

// The "Name: N kB" lines of /proc/meminfo, in bytes.
std::map<std::string, std::uint64_t, std::less<>> parseMeminfo(std::string_view text);

// The pressure of /proc/pressure/memory's text; none when it holds no
// "some" average.
std::optional<MemoryPressureReading> parseMemoryPressure(std::string_view text);

// The bytes of memory a zram device uses for what it holds: the third figure
// of its mm_stat.
std::optional<std::uint64_t> parseZramUse(std::string_view mmStat);

// The reading made of meminfo's text, the pressure (normal when none) and
// what zram holds (when there is zram). None when meminfo lacks a figure the
// split needs: a missing figure is not taken as 0.
std::optional<MemoryReading> memoryReading(std::string_view meminfo, std::optional<MemoryPressureReading> pressure,
                                           std::optional<std::uint64_t> zramBytes);

std::optional<MemoryReading> readMemory(const ReadingRoots& roots);

}  // namespace ostrin::platform
