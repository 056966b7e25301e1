#pragma once
// The internal NVMe drive's own health log (its SMART page): how much of its
// rated writing it has done, its spare blocks, its warnings. Asking a drive
// for the page needs the administrator's rights on Linux, so for a person
// the reading is absent, never made up.

#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace ostrin::vitals::DriveWear {

struct Reading {
  // Share of the rated write endurance used, in percent; may exceed 100.
  std::int64_t percentageUsed = 0;
  std::int64_t availableSpare = 0;
  std::int64_t spareThreshold = 0;
  // 0 is no warning.
  std::int64_t criticalWarning = 0;
  std::optional<std::int64_t> temperatureCelsius;
  double bytesWritten = 0;
  std::uint64_t powerOnHours = 0;
  std::uint64_t unsafeShutdowns = 0;
  std::uint64_t mediaErrors = 0;
  bool operator==(const Reading&) const = default;
};

// The reading of a log page; none for fewer than 176 bytes.
std::optional<Reading> decode(std::span<const std::uint8_t> page);

// The first NVMe controller under the roots' /sys/class/nvme whose device
// (in `devices`, "/dev" live) answers the request for its log page.
std::optional<Reading> read(const platform::ReadingRoots& roots, const std::string& devices = "/dev");

}  // namespace ostrin::vitals::DriveWear
