#pragma once
// The whole computer at the moment of an activity sample, beside its process
// rows; and what a caller asks of a sample.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace ostrin {

struct ActivityTotals {
  // When the sample was taken; the record's identity.
  Date date;
  // Busy share of the whole processor, 0 to 1.
  double cpu = 0;
  // The share of the person's own processes that are not part of the
  // system, never above cpu; cpuUser + cpuSystem is cpu.
  double cpuUser = 0;
  double cpuSystem = 0;
  std::uint64_t memoryUsed = 0;
  std::uint64_t memoryTotal = 0;
  std::uint64_t compressed = 0;
  std::uint64_t swapUsed = 0;
  VitalsSnapshot::Pressure pressure = VitalsSnapshot::Pressure::normal;
  // The rows' power together; absent when no row has a figure.
  std::optional<double> watts;
  double diskReadPerSecond = 0;
  double diskWrittenPerSecond = 0;
  double networkInPerSecond = 0;
  double networkOutPerSecond = 0;
  // Rows in the sample.
  std::int64_t processes = 0;
  // Threads of every process together; absent when that is below 1.
  std::optional<std::int64_t> threads;

  bool operator==(const ActivityTotals&) const = default;
};

struct ActivityNeeds {
  // Per-process network figures are wanted.
  bool network = false;
  // The caller shows AI agent sessions.
  bool agents = false;

  bool operator==(const ActivityNeeds&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const ActivityTotals& value);
void decode(const Decoder& decoder, ActivityTotals& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::ActivityTotals> {
  std::size_t operator()(const ostrin::ActivityTotals& value) const noexcept;
};
template <>
struct std::hash<ostrin::ActivityNeeds> {
  std::size_t operator()(const ostrin::ActivityNeeds& value) const noexcept;
};
