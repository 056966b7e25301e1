#pragma once
// How well the Mac is doing right now, as one number from 0 to 100 with the
// reasons that pulled it below 100. Worked out from one reading and the recent
// samples, so a short burst of load or heat is smoothed over the last half
// minute or minute. Pure: no clock and no state.

#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Health/VitalsSample.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct LoadReading;

struct HealthScore {
  // What the health page can offer to raise the score.
  enum class Fix { balance, storage };
  // The word shown beside the score.
  enum class Grade { excellent, good, fair, poor };

  // One reason the score is below 100; a score holds at most one of each kind.
  struct Penalty {
    // Also the order of penalties with equal points.
    enum class Kind { memory, swap, processor, heat, disk, battery };

    Kind kind = Kind::memory;
    // At least 1.
    std::int64_t points = 0;
    // What was measured, beginning with a capital letter.
    std::string line;
    // What can be done.
    std::optional<std::string> help;
    std::optional<Fix> fix;

    bool operator==(const Penalty&) const = default;
  };

  // The inputs of one moment without a history, as a load reading gives them.
  struct Reading {
    // Busy share of the performance cores, or of the processor without core kinds, 0...1.
    double performance = 0;
    std::optional<double> whole;
    bool hasCoreKinds = false;
    VitalsSnapshot::Pressure pressure = VitalsSnapshot::Pressure::normal;
    std::uint64_t memoryUsed = 0;
    std::uint64_t memoryTotal = 0;
    std::uint64_t swapUsed = 0;
    VitalsSnapshot::Thermal thermal = VitalsSnapshot::Thermal::nominal;
    std::optional<std::uint64_t> diskAvailable;
    std::optional<std::uint64_t> diskTotal;
    std::optional<double> batteryHealth;

    // The performance share (the processor's without one) clamped to 0...1,
    // no swap and nominal heat when absent, no disk when its total is 0.
    static Reading ofLoad(const LoadReading& load);

    bool operator==(const Reading&) const = default;
  };

  // 0...100, the score shown to the person.
  std::int64_t value = 0;
  // Most points first; equal points in kind order.
  std::vector<Penalty> penalties;
  // The score before each penalty was rounded, 0...100.
  double exact = 0;

  // The score at the snapshot's moment; samples later than it or more than a
  // minute older are not used.
  static HealthScore fromSnapshot(const VitalsSnapshot& snapshot, const std::vector<VitalsSample>& history);
  // The score of one moment on its own: memory and heat as they are now.
  static HealthScore fromReading(const Reading& reading);

  // The fixes the penalties point to, each once, in the order first met.
  std::vector<Fix> fixes() const;

  // 90 and above excellent, 75 to 89 good, 50 to 74 fair, below 50 poor.
  static Grade grade(std::int64_t value);
  // "Excellent", "Good", "Fair", "Poor".
  static std::string_view title(Grade grade);
  // The system symbol that stands for a kind of penalty.
  static std::string_view symbol(Penalty::Kind kind);

  // The rules, each usable alone; all unrounded.
  static double memoryPoints(VitalsSnapshot::Pressure pressure);
  static double heatPoints(VitalsSnapshot::Thermal thermal);
  static double swapPoints(std::uint64_t swapBytes, std::uint64_t memoryTotalBytes);
  static double corePoints(double share);
  static double wholePoints(double share);
  static double diskPoints(std::uint64_t availableBytes, std::uint64_t totalBytes);
  static double batteryPoints(std::optional<double> health);

  bool operator==(const HealthScore&) const = default;
};

template <>
struct RawValues<HealthScore::Fix> {
  static constexpr std::array<std::string_view, 2> texts{"balance", "storage"};
};
template <>
struct RawValues<HealthScore::Grade> {
  static constexpr std::array<std::string_view, 4> texts{"excellent", "good", "fair", "poor"};
};
template <>
struct RawValues<HealthScore::Penalty::Kind> {
  static constexpr std::array<std::string_view, 6> texts{"memory", "swap", "processor", "heat", "disk", "battery"};
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const HealthScore::Penalty& value);
void decode(const Decoder& decoder, HealthScore::Penalty& value);
void encode(Encoder& encoder, const HealthScore& value);
void decode(const Decoder& decoder, HealthScore& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::HealthScore::Penalty> {
  std::size_t operator()(const ostrin::HealthScore::Penalty& value) const noexcept;
};
template <>
struct std::hash<ostrin::HealthScore> {
  std::size_t operator()(const ostrin::HealthScore& value) const noexcept;
};
