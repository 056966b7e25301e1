#pragma once
// One point of the Mac's health history: what the Mac did during one minute,
// quarter hour or hour, summed up from the live readings, with the apps that
// led it. The health record stores them, the health page draws them and the
// answers about the Mac's past read them.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct HealthPoint {
  // One app's share of a point.
  struct App {
    // Unique within a point.
    std::string name;
    // Mean processor use over the point; 100 is one full core.
    double cpu = 0;
    // The most memory it held in any reading of the point.
    std::uint64_t memoryBytes = 0;
    // Mean power over the point; absent when no reading gave it.
    std::optional<double> watts;

    bool operator==(const App&) const = default;
  };

  // The whole minute, quarter hour or hour the point stands for.
  Date start;
  // Seconds of readings behind the point: at most 60, 900 or 3600.
  double seconds = 0;
  // Time-weighted mean busy share of the whole processor, 0...1.
  double cpu = 0;
  // Highest busy share of one reading.
  double cpuPeak = 0;
  // Time-weighted mean share of memory in use, 0...1.
  double memory = 0;
  double memoryPeak = 0;
  // The worst pressure seen.
  VitalsSnapshot::Pressure pressure = VitalsSnapshot::Pressure::normal;
  // Share of the time under pressure that was not normal, 0...1.
  double pressureShare = 0;
  // The most swap in use.
  std::uint64_t swapBytes = 0;
  // Time-weighted mean bytes a second.
  double networkIn = 0;
  double networkOut = 0;
  // Mean bytes a second over the time that had disk readings; absent when none had.
  std::optional<double> diskRead;
  std::optional<double> diskWritten;
  // The worst thermal state seen.
  VitalsSnapshot::Thermal thermal = VitalsSnapshot::Thermal::nominal;
  // The latest battery charge, 0...1; absent on a Mac without a battery.
  std::optional<double> charge;
  // The leading apps, busiest first.
  std::vector<App> apps;

  bool operator==(const HealthPoint&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const HealthPoint::App& value);
void decode(const Decoder& decoder, HealthPoint::App& value);
void encode(Encoder& encoder, const HealthPoint& value);
void decode(const Decoder& decoder, HealthPoint& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::HealthPoint::App> {
  std::size_t operator()(const ostrin::HealthPoint::App& value) const noexcept;
};
template <>
struct std::hash<ostrin::HealthPoint> {
  std::size_t operator()(const ostrin::HealthPoint& value) const noexcept;
};
