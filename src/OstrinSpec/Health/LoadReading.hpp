#pragma once
// One short measurement of what weighs on the Mac, from which load balancing
// decides which apps to quit and which processes to move to the background:
// processor shares by core kind, memory and its pressure, the processes and
// the running apps, the application's own process, and the swap, heat, disk
// and battery figures the health score also weighs.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/LoadApp.hpp"
#include "OstrinSpec/Health/LoadProcess.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrin {

struct LoadReading {
  Date at;
  // The length of the measurement.
  double seconds = 0;
  // Busy shares of the performance and efficiency cores; absent when no core
  // is known to be of that kind.
  std::optional<double> performance;
  std::optional<double> efficiency;
  // Busy share of the whole processor.
  double processor = 0;
  std::int64_t performanceCores = 0;
  std::int64_t efficiencyCores = 0;
  std::uint64_t memoryUsed = 0;
  std::uint64_t memoryTotal = 0;
  VitalsSnapshot::Pressure pressure = VitalsSnapshot::Pressure::normal;
  std::vector<LoadProcess> processes;
  std::vector<LoadApp> apps;
  // The application's own process id.
  std::int32_t ostrin = 0;
  std::optional<std::uint64_t> swapUsed;
  std::optional<VitalsSnapshot::Thermal> thermal;
  // The start-up volume's capacity.
  std::optional<VitalsSnapshot::Disk> disk;
  // Full charge as a share of the design capacity; absent without a battery.
  std::optional<double> batteryHealth;

  LoadReading();
  LoadReading(const LoadReading&);
  LoadReading(LoadReading&&) noexcept;
  LoadReading& operator=(const LoadReading&);
  LoadReading& operator=(LoadReading&&) noexcept;
  ~LoadReading();

  // The first app in list order that is frontmost; none when no app is.
  std::optional<LoadApp> frontApp() const;

  bool operator==(const LoadReading&) const;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const LoadReading& value);
void decode(const Decoder& decoder, LoadReading& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::LoadReading> {
  std::size_t operator()(const ostrin::LoadReading& value) const noexcept;
};
