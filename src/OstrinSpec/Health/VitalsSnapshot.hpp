#pragma once
// One reading of the Mac's vitals at one instant: processor, memory, start-up
// disk, power and battery, heat, graphics, network, uptime, the busiest
// processes, who keeps the Mac awake, the apps in use and the disk traffic.
// The sampler fills it; the health views, the Mac status tool and the health
// record read it. An absent figure is one the sampler had no value for, which
// is not the same as zero.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct VitalsSnapshot {
  // Not ordered: code that ranks them compares cases explicitly.
  enum class Pressure { normal, warning, critical };
  enum class Thermal { nominal, fair, serious, critical };
  enum class CoreKind { performance, efficiency, unknown };

  struct CPU {
    // Busy fraction of the whole processor, 0...1.
    double total = 0;
    // Busy fraction of each logical processor, in processor order.
    std::vector<double> perCore;
    // The kind of each logical processor, parallel to perCore.
    std::vector<CoreKind> kinds;
    std::int64_t performanceCores = 0;
    std::int64_t efficiencyCores = 0;
    bool operator==(const CPU&) const = default;
  };

  struct Memory {
    // Physical memory.
    std::uint64_t totalBytes = 0;
    std::uint64_t usedBytes = 0;
    std::uint64_t appBytes = 0;
    std::uint64_t wiredBytes = 0;
    std::uint64_t compressedBytes = 0;
    std::uint64_t swapUsedBytes = 0;
    Pressure pressure = Pressure::normal;
    bool operator==(const Memory&) const = default;
  };

  // Capacity of the start-up volume.
  struct Disk {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
    bool operator==(const Disk&) const = default;
  };

  struct Network {
    double bytesInPerSecond = 0;
    double bytesOutPerSecond = 0;
    bool operator==(const Network&) const = default;
  };

  struct DiskActivity {
    double readPerSecond = 0;
    double writtenPerSecond = 0;
    bool operator==(const DiskActivity&) const = default;
  };

  struct Power {
    struct Battery {
      enum class Condition { normal, serviceRecommended, unknown };

      std::optional<std::int64_t> cycleCount;
      std::optional<std::int64_t> designCapacity;
      std::optional<std::int64_t> fullChargeCapacity;
      // Share of the capacity when new that it still holds (1 = as new).
      std::optional<double> health;
      Condition condition = Condition::unknown;
      // The system's own words for the condition.
      std::optional<std::string> conditionWords;
      // Power through the battery; its sign follows the current's.
      std::optional<double> watts;
      std::optional<std::int64_t> minutesToEmpty;
      std::optional<std::int64_t> minutesToFull;
      // Rated watts of the connected power adapter.
      std::optional<std::int64_t> adapterWatts;
      bool operator==(const Battery&) const = default;
    };

    bool hasBattery = false;
    // Charge as a fraction of the full charge.
    std::optional<double> charge;
    std::optional<bool> isCharging;
    // Runs on wall power.
    bool onAC = false;
    std::optional<Battery> battery;
    bool operator==(const Power&) const = default;
  };

  // One process; identified by pid.
  struct Process {
    std::int32_t pid = 0;
    // The name shown for it (app name or process name).
    std::string name;
    // Percent of one core: 150 is one and a half cores.
    double cpuPercent = 0;
    std::uint64_t memoryBytes = 0;
    // memoryBytes is a resident-set size rather than the process's footprint.
    bool memoryIsResident = false;
    bool operator==(const Process&) const = default;
  };

  // An app, or a group of processes, in use; identified by name.
  struct AppUsage {
    std::string name;
    // The process that stands for the app.
    std::int32_t pid = 0;
    // A user-facing app rather than a background process.
    bool isApp = false;
    // How many processes were counted into it.
    std::int64_t processes = 0;
    double cpuPercent = 0;
    std::uint64_t memoryBytes = 0;
    bool memoryIsResident = false;
    std::optional<double> energyWatts;
    std::optional<double> diskReadPerSecond;
    std::optional<double> diskWrittenPerSecond;
    bool operator==(const AppUsage&) const = default;
  };

  struct Awake {
    // A process that keeps the Mac awake; identified by name.
    struct Holder {
      std::string name;
      std::int32_t pid = 0;
      bool isApp = false;
      // Short phrases saying why it keeps the Mac awake.
      std::vector<std::string> reasons;
      // At least one of its holds keeps the display on too.
      bool keepsDisplayOn = false;
      // When its hold began, when known.
      std::optional<Date> since;
      // The holder is this application itself.
      bool isOstrin = false;
      // The process through which the hold is registered, when not the holder.
      std::optional<std::string> through;
      bool operator==(const Holder&) const = default;
    };

    std::vector<Holder> holders;
    // The system sleep timer, as the power settings give it.
    std::optional<std::int64_t> sleepMinutes;
    std::optional<std::int64_t> displaySleepMinutes;
    bool operator==(const Awake&) const = default;
  };

  Date at;
  CPU cpu;
  Memory memory;
  Disk disk;
  Power power;
  Thermal thermal = Thermal::nominal;
  // Graphics busy fraction, 0...1.
  std::optional<double> gpu;
  Network network;
  double uptimeSeconds = 0;
  // The busiest processes by processor, busiest first.
  std::vector<Process> topProcesses;
  // The processes with the most memory, largest first.
  std::optional<std::vector<Process>> heaviestProcesses;
  std::optional<Awake> awake;
  std::optional<std::vector<AppUsage>> apps;
  std::optional<DiskActivity> diskActivity;

  bool operator==(const VitalsSnapshot&) const = default;
};

template <>
struct RawValues<VitalsSnapshot::Pressure> {
  static constexpr std::array<std::string_view, 3> texts{"normal", "warning", "critical"};
};
template <>
struct RawValues<VitalsSnapshot::Thermal> {
  static constexpr std::array<std::string_view, 4> texts{"nominal", "fair", "serious", "critical"};
};
template <>
struct RawValues<VitalsSnapshot::CoreKind> {
  static constexpr std::array<std::string_view, 3> texts{"performance", "efficiency", "unknown"};
};
template <>
struct RawValues<VitalsSnapshot::Power::Battery::Condition> {
  static constexpr std::array<std::string_view, 3> texts{"normal", "serviceRecommended", "unknown"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const VitalsSnapshot::CPU& value);
void decode(const Decoder& decoder, VitalsSnapshot::CPU& value);
void encode(Encoder& encoder, const VitalsSnapshot::Memory& value);
void decode(const Decoder& decoder, VitalsSnapshot::Memory& value);
void encode(Encoder& encoder, const VitalsSnapshot::Disk& value);
void decode(const Decoder& decoder, VitalsSnapshot::Disk& value);
void encode(Encoder& encoder, const VitalsSnapshot::Network& value);
void decode(const Decoder& decoder, VitalsSnapshot::Network& value);
void encode(Encoder& encoder, const VitalsSnapshot::DiskActivity& value);
void decode(const Decoder& decoder, VitalsSnapshot::DiskActivity& value);
void encode(Encoder& encoder, const VitalsSnapshot::Power::Battery& value);
void decode(const Decoder& decoder, VitalsSnapshot::Power::Battery& value);
void encode(Encoder& encoder, const VitalsSnapshot::Power& value);
void decode(const Decoder& decoder, VitalsSnapshot::Power& value);
void encode(Encoder& encoder, const VitalsSnapshot::Process& value);
void decode(const Decoder& decoder, VitalsSnapshot::Process& value);
void encode(Encoder& encoder, const VitalsSnapshot::AppUsage& value);
void decode(const Decoder& decoder, VitalsSnapshot::AppUsage& value);
void encode(Encoder& encoder, const VitalsSnapshot::Awake::Holder& value);
void decode(const Decoder& decoder, VitalsSnapshot::Awake::Holder& value);
void encode(Encoder& encoder, const VitalsSnapshot::Awake& value);
void decode(const Decoder& decoder, VitalsSnapshot::Awake& value);
void encode(Encoder& encoder, const VitalsSnapshot& value);
void decode(const Decoder& decoder, VitalsSnapshot& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::VitalsSnapshot::CPU> {
  std::size_t operator()(const ostrin::VitalsSnapshot::CPU& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Memory> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Memory& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Disk> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Disk& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Network> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Network& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::DiskActivity> {
  std::size_t operator()(const ostrin::VitalsSnapshot::DiskActivity& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Power::Battery> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Power::Battery& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Power> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Power& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Process> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Process& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::AppUsage> {
  std::size_t operator()(const ostrin::VitalsSnapshot::AppUsage& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Awake::Holder> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Awake::Holder& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot::Awake> {
  std::size_t operator()(const ostrin::VitalsSnapshot::Awake& value) const noexcept;
};
template <>
struct std::hash<ostrin::VitalsSnapshot> {
  std::size_t operator()(const ostrin::VitalsSnapshot& value) const noexcept;
};
