#include "OstrinSpec/Health/HealthScore.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Health/LoadReading.hpp"
#include "Platform/Language/ByteCountText.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace ostrin {
namespace {

using Pressure = VitalsSnapshot::Pressure;
using Thermal = VitalsSnapshot::Thermal;
using Kind = HealthScore::Penalty::Kind;

constexpr auto minuteWindow = std::chrono::seconds(60);
constexpr auto halfMinuteWindow = std::chrono::seconds(30);
constexpr std::uint64_t largestCount = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// The inputs of one moment, as the snapshot gives them.
struct Reading {
  bool hasCoreKinds = false;
  Pressure pressure = Pressure::normal;
  std::uint64_t memoryUsed = 0;
  std::uint64_t memoryTotal = 0;
  std::uint64_t swapUsed = 0;
  Thermal thermal = Thermal::nominal;
  std::optional<std::uint64_t> diskAvailable;
  std::optional<std::uint64_t> diskTotal;
  std::optional<double> batteryHealth;
};

// A reading plus what the recent history adds.
struct ScoreInputs {
  Reading reading;
  double share = 0;
  std::optional<double> whole;
  std::optional<double> span;
  double memoryRaw = 0;
  double heatRaw = 0;
  Pressure worstPressure = Pressure::normal;
  Thermal worstThermal = Thermal::nominal;
};

Reading readingOf(const VitalsSnapshot& snapshot) {
  Reading reading;
  const auto& kinds = snapshot.cpu.kinds;
  reading.hasCoreKinds = std::find(kinds.begin(), kinds.end(), VitalsSnapshot::CoreKind::performance) != kinds.end();
  reading.pressure = snapshot.memory.pressure;
  reading.memoryUsed = snapshot.memory.usedBytes;
  reading.memoryTotal = snapshot.memory.totalBytes;
  reading.swapUsed = snapshot.memory.swapUsedBytes;
  reading.thermal = snapshot.thermal;
  if (snapshot.disk.totalBytes != 0) {
    reading.diskAvailable = snapshot.disk.availableBytes;
    reading.diskTotal = snapshot.disk.totalBytes;
  }
  if (snapshot.power.hasBattery && snapshot.power.battery) reading.batteryHealth = snapshot.power.battery->health;
  return reading;
}

int pressureRank(Pressure pressure) {
  switch (pressure) {
    case Pressure::normal: return 0;
    case Pressure::warning: return 1;
    case Pressure::critical: return 2;
  }
  return 0;
}

int thermalRank(Thermal thermal) {
  switch (thermal) {
    case Thermal::nominal: return 0;
    case Thermal::fair: return 1;
    case Thermal::serious: return 2;
    case Thermal::critical: return 3;
  }
  return 0;
}

ScoreInputs inputsOf(const VitalsSnapshot& snapshot, const std::vector<VitalsSample>& history) {
  const Date moment = snapshot.at;
  std::vector<VitalsSample> recent;
  for (const auto& sample : history) {
    if (sample.at <= moment && sample.at >= moment - minuteWindow) recent.push_back(sample);
  }
  if (recent.empty() || recent.back().at != moment) recent.push_back(VitalsSample::fromSnapshot(snapshot));

  ScoreInputs inputs;
  inputs.reading = readingOf(snapshot);
  double share = 0;
  double whole = 0;
  for (const auto& sample : recent) {
    share += sample.performance.value_or(sample.cpu);
    whole += sample.cpu;
  }
  const auto count = static_cast<double>(recent.size());
  inputs.share = share / count;
  inputs.whole = whole / count;
  inputs.span = std::chrono::duration<double>(moment - recent.front().at).count();

  double memorySum = 0;
  double heatSum = 0;
  std::size_t halfCount = 0;
  inputs.worstPressure = inputs.reading.pressure;
  inputs.worstThermal = inputs.reading.thermal;
  bool first = true;
  for (const auto& sample : recent) {
    if (sample.at < moment - halfMinuteWindow) continue;
    const Pressure pressure = sample.pressure.value_or(inputs.reading.pressure);
    const Thermal thermal = sample.thermal.value_or(inputs.reading.thermal);
    memorySum += HealthScore::memoryPoints(pressure);
    heatSum += HealthScore::heatPoints(thermal);
    if (first || pressureRank(pressure) > pressureRank(inputs.worstPressure)) inputs.worstPressure = pressure;
    if (first || thermalRank(thermal) > thermalRank(inputs.worstThermal)) inputs.worstThermal = thermal;
    first = false;
    ++halfCount;
  }
  if (halfCount > 0) {
    inputs.memoryRaw = memorySum / static_cast<double>(halfCount);
    inputs.heatRaw = heatSum / static_cast<double>(halfCount);
  }
  return inputs;
}

// Halves away from zero.
std::int64_t rounded(double value) {
  return std::llround(value);
}

std::string memoryCount(std::uint64_t bytes) {
  return platform::memoryByteCount(std::min(bytes, largestCount));
}

std::string fileCount(std::uint64_t bytes) {
  return platform::fileByteCount(std::min(bytes, largestCount));
}

std::string memorySentence(Pressure now, Pressure worst, const std::string& inUse) {
  switch (now) {
    case Pressure::warning: return "Memory is under pressure: " + inUse;
    case Pressure::critical: return "Memory is nearly full: " + inUse;
    case Pressure::normal: break;
  }
  return worst == Pressure::critical ? "Memory was nearly full in the last half minute"
                                     : "Memory was under pressure in the last half minute";
}

std::string processorSentence(std::optional<double> span, const std::string& subject, double share) {
  const std::int64_t percent = share >= 0 ? rounded(std::min(share, 1.0) * 100) : 0;
  if (span && *span >= 45) return subject + " averaged " + std::to_string(percent) + "% busy over the last minute";
  return subject + (subject == "The performance cores" ? " are " : " is ") + std::to_string(percent) + "% busy";
}

std::string heatSentence(Thermal now, Thermal worst) {
  switch (now) {
    case Thermal::fair: return "Your Mac is warm";
    case Thermal::serious: return "Your Mac is hot, so macOS is slowing the chip to cool it";
    case Thermal::critical: return "Your Mac is very hot, so macOS is slowing everything to cool it";
    case Thermal::nominal: break;
  }
  return std::string("Your Mac was ") + (worst == Thermal::fair ? "warm" : "hot") + " in the last half minute";
}

HealthScore scored(const ScoreInputs& inputs) {
  const Reading& reading = inputs.reading;
  std::vector<HealthScore::Penalty> penalties;
  double rawSum = 0;
  const auto add = [&](Kind kind, double raw, std::int64_t points, auto line, std::optional<std::string> help,
                       std::optional<HealthScore::Fix> fix) {
    rawSum += raw;
    if (points >= 1) penalties.push_back({kind, points, line(), std::move(help), fix});
  };

  const std::string inUse = memoryCount(reading.memoryUsed) + " of " + memoryCount(reading.memoryTotal) + " in use";
  add(Kind::memory, inputs.memoryRaw, rounded(inputs.memoryRaw),
      [&] { return memorySentence(reading.pressure, inputs.worstPressure, inUse); },
      "Balance the load asks before quitting apps you aren't using.", HealthScore::Fix::balance);

  const double swapRaw = HealthScore::swapPoints(reading.swapUsed, reading.memoryTotal);
  add(Kind::swap, swapRaw, rounded(swapRaw),
      [&] { return memoryCount(reading.swapUsed) + " of memory is swapped to the disk"; },
      "Quitting apps you aren't using lets macOS free it over time.", std::nullopt);

  const double cores = HealthScore::corePoints(inputs.share);
  const bool wholeCounts = reading.hasCoreKinds && inputs.whole && *inputs.whole >= 0;
  const double whole = wholeCounts ? HealthScore::wholePoints(*inputs.whole) : 0;
  const double processorRaw = std::max(cores, whole);
  add(Kind::processor, processorRaw, rounded(processorRaw),
      [&] {
        if (whole > cores) return processorSentence(inputs.span, "The processor", *inputs.whole);
        return processorSentence(inputs.span, reading.hasCoreKinds ? "The performance cores" : "The processor",
                                 inputs.share);
      },
      reading.hasCoreKinds ? "Balance the load moves background work to the efficiency cores."
                           : "Balance the load gives background work a lower priority.",
      HealthScore::Fix::balance);

  add(Kind::heat, inputs.heatRaw, rounded(inputs.heatRaw),
      [&] { return heatSentence(reading.thermal, inputs.worstThermal); }, std::nullopt, std::nullopt);

  if (reading.diskAvailable && reading.diskTotal) {
    const std::uint64_t available = *reading.diskAvailable;
    const std::uint64_t total = *reading.diskTotal;
    const double raw = HealthScore::diskPoints(available, total);
    add(Kind::disk, raw, rounded(raw),
        [&] {
          const double free = static_cast<double>(std::min(available, total)) /
                              static_cast<double>(std::max<std::uint64_t>(total, 1));
          const auto percent = static_cast<std::int64_t>(std::floor(free * 100));
          return std::string(free < 0.1 ? "Only " : "") + std::to_string(percent) + "% of the disk is free: " +
                 fileCount(available) + " of " + fileCount(total);
        },
        "Storage shows what fills it.", HealthScore::Fix::storage);
  }

  if (reading.batteryHealth) {
    const double raw = HealthScore::batteryPoints(reading.batteryHealth);
    add(Kind::battery, raw, rounded(raw),
        [&] {
          return "The battery holds " + std::to_string(rounded(*reading.batteryHealth * 100)) + "% of what it held new";
        },
        "Balancing can't change that: only a new battery can.", std::nullopt);
  }

  // Penalties are made in kind order, so a stable sort keeps that order for equal points.
  std::stable_sort(penalties.begin(), penalties.end(), [](const auto& a, const auto& b) { return a.points > b.points; });
  std::int64_t taken = 0;
  for (const auto& penalty : penalties) taken += penalty.points;
  HealthScore score;
  score.value = std::max<std::int64_t>(100 - taken, 0);
  score.penalties = std::move(penalties);
  score.exact = std::max(100 - rawSum, 0.0);
  return score;
}

}  // namespace

HealthScore HealthScore::fromSnapshot(const VitalsSnapshot& snapshot, const std::vector<VitalsSample>& history) {
  return scored(inputsOf(snapshot, history));
}

HealthScore::Reading HealthScore::Reading::ofLoad(const LoadReading& load) {
  Reading reading;
  reading.performance = std::clamp(load.performance.value_or(load.processor), 0.0, 1.0);
  reading.hasCoreKinds = load.performance.has_value();
  reading.pressure = load.pressure;
  reading.memoryUsed = load.memoryUsed;
  reading.memoryTotal = load.memoryTotal;
  reading.swapUsed = load.swapUsed.value_or(0);
  reading.thermal = load.thermal.value_or(Thermal::nominal);
  if (load.disk && load.disk->totalBytes != 0) {
    reading.diskAvailable = load.disk->availableBytes;
    reading.diskTotal = load.disk->totalBytes;
  }
  reading.batteryHealth = load.batteryHealth;
  return reading;
}

HealthScore HealthScore::fromReading(const Reading& reading) {
  ScoreInputs inputs;
  inputs.reading.hasCoreKinds = reading.hasCoreKinds;
  inputs.reading.pressure = reading.pressure;
  inputs.reading.memoryUsed = reading.memoryUsed;
  inputs.reading.memoryTotal = reading.memoryTotal;
  inputs.reading.swapUsed = reading.swapUsed;
  inputs.reading.thermal = reading.thermal;
  inputs.reading.diskAvailable = reading.diskAvailable;
  inputs.reading.diskTotal = reading.diskTotal;
  inputs.reading.batteryHealth = reading.batteryHealth;
  inputs.share = reading.performance;
  inputs.whole = reading.whole;
  inputs.memoryRaw = HealthScore::memoryPoints(reading.pressure);
  inputs.heatRaw = HealthScore::heatPoints(reading.thermal);
  inputs.worstPressure = reading.pressure;
  inputs.worstThermal = reading.thermal;
  return scored(inputs);
}

std::vector<HealthScore::Fix> HealthScore::fixes() const {
  std::vector<Fix> found;
  for (const auto& penalty : penalties) {
    if (!penalty.fix || std::find(found.begin(), found.end(), *penalty.fix) != found.end()) continue;
    found.push_back(*penalty.fix);
  }
  return found;
}

double HealthScore::memoryPoints(VitalsSnapshot::Pressure pressure) {
  switch (pressure) {
    case Pressure::normal: return 0;
    case Pressure::warning: return 15;
    case Pressure::critical: return 30;
  }
  return 0;
}

double HealthScore::heatPoints(VitalsSnapshot::Thermal thermal) {
  switch (thermal) {
    case Thermal::nominal: return 0;
    case Thermal::fair: return 5;
    case Thermal::serious: return 15;
    case Thermal::critical: return 30;
  }
  return 0;
}

double HealthScore::swapPoints(std::uint64_t swapBytes, std::uint64_t memoryTotalBytes) {
  if (swapBytes == 0 || memoryTotalBytes == 0) return 0;
  return std::min(static_cast<double>(swapBytes) / (static_cast<double>(memoryTotalBytes) * 0.25), 1.0) * 10;
}

double HealthScore::corePoints(double share) {
  if (!(share > 0.6)) return 0;
  return (std::min(share, 1.0) - 0.6) * 20 / 0.4;
}

double HealthScore::wholePoints(double share) {
  if (!(share > 0.5)) return 0;
  return (std::min(share, 1.0) - 0.5) * 20 * 2;
}

double HealthScore::diskPoints(std::uint64_t availableBytes, std::uint64_t totalBytes) {
  if (totalBytes == 0) return 0;
  const double free = static_cast<double>(std::min(availableBytes, totalBytes)) / static_cast<double>(totalBytes);
  if (free >= 0.2) return 0;
  if (free >= 0.1) return 5;
  if (free >= 0.05) return 15;
  return 25;
}

double HealthScore::batteryPoints(std::optional<double> health) {
  return health && *health < 0.8 ? 5 : 0;
}

void encode(Encoder& encoder, const HealthScore::Penalty& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("kind", value.kind);
    o.field("points", value.points);
    o.field("line", value.line);
    o.field("help", value.help);
    o.field("fix", value.fix);
  });
}

void decode(const Decoder& decoder, HealthScore::Penalty& value) {
  const auto o = decoder.object();
  value.kind = o.get<HealthScore::Penalty::Kind>("kind");
  value.points = o.get<std::int64_t>("points");
  value.line = o.get<std::string>("line");
  value.help = o.get<std::optional<std::string>>("help");
  value.fix = o.get<std::optional<HealthScore::Fix>>("fix");
}

void encode(Encoder& encoder, const HealthScore& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("value", value.value);
    o.field("penalties", value.penalties);
    o.field("exact", value.exact);
  });
}

void decode(const Decoder& decoder, HealthScore& value) {
  const auto o = decoder.object();
  value.value = o.get<std::int64_t>("value");
  value.penalties = o.get<std::vector<HealthScore::Penalty>>("penalties");
  value.exact = o.get<double>("exact");
}

HealthScore::Grade HealthScore::grade(std::int64_t value) {
  if (value >= 90) return Grade::excellent;
  if (value >= 75) return Grade::good;
  if (value >= 50) return Grade::fair;
  return Grade::poor;
}

std::string_view HealthScore::title(Grade grade) {
  switch (grade) {
    case Grade::excellent:
      return "Excellent";
    case Grade::good:
      return "Good";
    case Grade::fair:
      return "Fair";
    case Grade::poor:
      return "Poor";
  }
  return "Poor";
}

std::string_view HealthScore::symbol(Penalty::Kind kind) {
  switch (kind) {
    case Penalty::Kind::memory:
      return "memorychip";
    case Penalty::Kind::swap:
      return "arrow.left.arrow.right";
    case Penalty::Kind::processor:
      return "cpu";
    case Penalty::Kind::heat:
      return "thermometer.medium";
    case Penalty::Kind::disk:
      return "internaldrive";
    case Penalty::Kind::battery:
      return "battery.75percent";
  }
  return "cpu";
}

}  // namespace ostrin

std::size_t std::hash<ostrin::HealthScore::Penalty>::operator()(const ostrin::HealthScore::Penalty& value) const noexcept {
  return ostrin::hashFields(value.kind, value.points, value.line, value.help, value.fix);
}

std::size_t std::hash<ostrin::HealthScore>::operator()(const ostrin::HealthScore& value) const noexcept {
  return ostrin::hashFields(value.value, value.penalties, value.exact);
}
