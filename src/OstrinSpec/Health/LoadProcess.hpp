#pragma once
// One process of a short load measurement, as load balancing weighs it. A
// process id is reused once its process ends, so the process is told apart by
// its id together with its start time.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostrin {

struct LoadProcess {
  std::int32_t pid = 0;
  // The process's start time in the kernel's own units, not converted.
  std::uint64_t started = 0;
  std::string name;
  // The command as the process table gives it.
  std::string command;
  // The program's path.
  std::string path;
  // The app bundle the process belongs to; absent for a process of no app.
  std::optional<std::string> app;
  // It belongs to the person's own user.
  bool isMine = false;
  // Processor use in percent over the measurement.
  double cpuPercent = 0;
  std::uint64_t memoryBytes = 0;
  std::optional<double> energyWatts;
  // It already runs with background priority.
  bool isBackground = false;
  std::optional<std::int32_t> parent;
  // Absent when unknown.
  std::optional<bool> isLaunchdJob;
  // Processor time used since it started, in seconds.
  std::optional<double> cpuSeconds;
  // Seconds since it started.
  std::optional<double> age;

  // A process as the live and the sandbox process lists see it; its parent,
  // launchd flag, processor seconds and age are left empty.
  static LoadProcess make(std::int32_t pid, std::uint64_t started, std::string name, std::string command,
                          std::string path, std::optional<std::string> app, bool isMine, double cpuPercent,
                          std::uint64_t memoryBytes, std::optional<double> energyWatts, bool isBackground);

  // A copy whose parent is absent.
  LoadProcess withoutParent() const;

  // The text that names this process and no later one with the same id ("412:1000").
  std::string identity() const;
  // The average processor share over its whole life, in percent; none without
  // processor seconds or a positive age.
  std::optional<double> lifetimeCPUPercent() const;

  bool operator==(const LoadProcess&) const = default;
};

class Encoder;
class Decoder;
// "started" is a JSON integer while a double holds it exactly (below 2^53) and
// decimal text beyond, so that no start time is ever read back changed.
void encode(Encoder& encoder, const LoadProcess& value);
void decode(const Decoder& decoder, LoadProcess& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::LoadProcess> {
  std::size_t operator()(const ostrin::LoadProcess& value) const noexcept;
};
