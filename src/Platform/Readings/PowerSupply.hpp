#pragma once
// The machine's power: whether it runs on wall power, its batteries' charge,
// condition and capacity, from /sys/class/power_supply, and how hot it runs
// against the trip points of /sys/class/thermal. Each supply's uevent file is
// parsed by a pure function; a figure the kernel does not give stays absent.

#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

struct BatteryReading {
  // Charge, 0...1.
  std::optional<double> charge;
  std::optional<bool> isCharging;
  std::optional<std::int64_t> cycleCount;
  // In the kernel's unit divided by a thousand: mWh when it counts energy,
  // mAh when it counts charge.
  std::optional<std::int64_t> designCapacity;
  std::optional<std::int64_t> fullChargeCapacity;
  // The kernel's word for the battery's health ("Good", "Dead", …).
  std::optional<std::string> healthWords;
  // Power through the battery, negative while it discharges.
  std::optional<double> watts;
  std::optional<std::int64_t> minutesToEmpty;
  std::optional<std::int64_t> minutesToFull;

  bool operator==(const BatteryReading&) const = default;
};

// What one power supply's uevent text says about it.
struct PowerSupplyReading {
  enum class Kind { battery, mains, other };

  Kind kind = Kind::other;
  // Powers the machine itself, rather than a mouse or a headset.
  bool isSystem = true;
  // For mains and USB supplies: connected.
  std::optional<bool> online;
  std::optional<BatteryReading> battery;

  bool operator==(const PowerSupplyReading&) const = default;
};

PowerSupplyReading parsePowerSupply(std::string_view uevent);

struct PowerReading {
  bool onAC = false;
  // The first system battery; none on a machine without one.
  std::optional<BatteryReading> battery;

  bool operator==(const PowerReading&) const = default;
};

// The machine's power from its supplies. Without a battery it runs on wall
// power; with one, on wall power when a mains or USB supply is online or the
// battery is charging.
PowerReading powerOf(const std::vector<PowerSupplyReading>& supplies);

PowerReading readPower(const ReadingRoots& roots);

enum class ThermalReading { nominal, fair, serious, critical };

// One thermal zone: its temperature and trip points, in millidegrees, each
// trip point with its type ("passive", "active", "hot", "critical").
struct ThermalZone {
  std::int64_t temperature = 0;
  std::vector<std::pair<std::string, std::int64_t>> trips;
};

// How hot a zone runs: critical at or over its critical trip point, serious
// at or over its hot one, fair at or over its first passive one, else
// nominal. None for a zone without any of those trip points.
std::optional<ThermalReading> thermalOf(const ThermalZone& zone);

// The worst of the zones; none when no zone could be judged.
std::optional<ThermalReading> readThermal(const ReadingRoots& roots);

}  // namespace ostrin::platform
