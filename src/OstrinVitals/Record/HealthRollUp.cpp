#include "OstrinVitals/Record/HealthRollUp.hpp"

#include "OstrinVitals/Sampling/ProcessUsage.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace ostrin::vitals {

int pressureRank(VitalsSnapshot::Pressure pressure) {
  switch (pressure) {
    case VitalsSnapshot::Pressure::normal:
      return 0;
    case VitalsSnapshot::Pressure::warning:
      return 1;
    case VitalsSnapshot::Pressure::critical:
      return 2;
  }
  return 0;
}

int thermalRank(VitalsSnapshot::Thermal thermal) {
  switch (thermal) {
    case VitalsSnapshot::Thermal::nominal:
      return 0;
    case VitalsSnapshot::Thermal::fair:
      return 1;
    case VitalsSnapshot::Thermal::serious:
      return 2;
    case VitalsSnapshot::Thermal::critical:
      return 3;
  }
  return 0;
}

namespace {

bool busierFirst(const HealthPoint::App& a, const HealthPoint::App& b) {
  if (a.cpu != b.cpu) return a.cpu > b.cpu;
  return appNameKey(a.name) < appNameKey(b.name);
}

struct AppTotal {
  // The first spelling met of the app's name.
  std::string name;
  double cpu = 0;
  std::uint64_t memory = 0;
  double watts = 0;
  double wattTime = 0;
};

// The time-weighted mean of an optional figure over the points that have it.
std::optional<double> presentMean(const std::vector<HealthPoint>& points, std::optional<double> HealthPoint::*field) {
  double sum = 0;
  double time = 0;
  for (const auto& point : points) {
    if (!(point.*field)) continue;
    sum += *(point.*field) * point.seconds;
    time += point.seconds;
  }
  if (!(time > 0)) return std::nullopt;
  return sum / time;
}

}  // namespace

std::vector<HealthPoint::App> keepLeadingApps(const std::vector<HealthPoint::App>& apps) {
  std::set<std::string> kept;
  auto byCPU = apps;
  std::sort(byCPU.begin(), byCPU.end(), busierFirst);
  for (std::size_t i = 0; i < byCPU.size() && i < 5; ++i) kept.insert(byCPU[i].name);
  auto byMemory = apps;
  std::sort(byMemory.begin(), byMemory.end(), [](const auto& a, const auto& b) {
    if (a.memoryBytes != b.memoryBytes) return a.memoryBytes > b.memoryBytes;
    return appNameKey(a.name) < appNameKey(b.name);
  });
  for (std::size_t i = 0; i < byMemory.size() && i < 3; ++i) kept.insert(byMemory[i].name);
  std::vector<HealthPoint::App> powered;
  std::copy_if(apps.begin(), apps.end(), std::back_inserter(powered), [](const auto& app) { return app.watts.value_or(0) > 0; });
  std::stable_sort(powered.begin(), powered.end(), [](const auto& a, const auto& b) { return *a.watts > *b.watts; });
  for (std::size_t i = 0; i < powered.size() && i < 3; ++i) kept.insert(powered[i].name);
  std::vector<HealthPoint::App> result;
  for (const auto& app : apps) {
    if (kept.erase(app.name) > 0) result.push_back(app);
  }
  std::sort(result.begin(), result.end(), busierFirst);
  return result;
}

std::optional<HealthPoint> combine(const std::vector<HealthPoint>& points, Date start) {
  double total = 0;
  for (const auto& point : points) total += point.seconds;
  if (points.empty() || !(total > 0)) return std::nullopt;
  HealthPoint result;
  result.start = start;
  result.seconds = total;
  std::map<std::string, AppTotal> apps;
  for (const auto& point : points) {
    result.cpu += point.cpu * point.seconds;
    result.memory += point.memory * point.seconds;
    result.pressureShare += point.pressureShare * point.seconds;
    result.networkIn += point.networkIn * point.seconds;
    result.networkOut += point.networkOut * point.seconds;
    result.cpuPeak = std::max(result.cpuPeak, point.cpuPeak);
    result.memoryPeak = std::max(result.memoryPeak, point.memoryPeak);
    result.swapBytes = std::max(result.swapBytes, point.swapBytes);
    if (pressureRank(point.pressure) > pressureRank(result.pressure)) result.pressure = point.pressure;
    if (thermalRank(point.thermal) > thermalRank(result.thermal)) result.thermal = point.thermal;
    if (point.charge) result.charge = point.charge;
    for (const auto& app : point.apps) {
      auto& sum = apps[appNameKey(app.name)];
      if (sum.name.empty()) sum.name = app.name;
      sum.cpu += app.cpu * point.seconds;
      sum.memory = std::max(sum.memory, app.memoryBytes);
      if (app.watts) {
        sum.watts += *app.watts * point.seconds;
        sum.wattTime += point.seconds;
      }
    }
  }
  result.cpu /= total;
  result.memory /= total;
  result.pressureShare /= total;
  result.networkIn /= total;
  result.networkOut /= total;
  result.diskRead = presentMean(points, &HealthPoint::diskRead);
  result.diskWritten = presentMean(points, &HealthPoint::diskWritten);
  std::vector<HealthPoint::App> totals;
  for (const auto& [key, sum] : apps) {
    totals.push_back({sum.name, sum.cpu / total, sum.memory, sum.wattTime > 0 ? std::optional<double>(sum.watts / total) : std::nullopt});
  }
  result.apps = keepLeadingApps(totals);
  return result;
}

}  // namespace ostrin::vitals
