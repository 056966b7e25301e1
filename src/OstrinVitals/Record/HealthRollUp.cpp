#include "OstrinVitals/Record/HealthRollUp.hpp"

#include "OstrinVitals/Sampling/ProcessUsage.hpp"

#include <algorithm>
#include <map>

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
  AppSums sums;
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

HealthPoint::App minuteApp(const std::string& name, const AppSums& sums, double seconds) {
  return {name, sums.cpu / seconds, sums.memory,
          sums.wattTime > 0 ? std::optional<double>(sums.watts / seconds) : std::nullopt};
}

std::vector<HealthPoint::App> keptApps(const std::vector<HealthPoint::App>& candidates) {
  auto byCPU = candidates;
  std::sort(byCPU.begin(), byCPU.end(), busierFirst);
  byCPU.resize(std::min<std::size_t>(byCPU.size(), 5));
  auto byMemory = candidates;
  std::sort(byMemory.begin(), byMemory.end(), [](const auto& a, const auto& b) {
    if (a.memoryBytes != b.memoryBytes) return a.memoryBytes > b.memoryBytes;
    return appNameKey(a.name) < appNameKey(b.name);
  });
  byMemory.resize(std::min<std::size_t>(byMemory.size(), 3));
  std::vector<HealthPoint::App> powered;
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(powered),
               [](const auto& app) { return app.watts.value_or(0) > 0; });
  std::stable_sort(powered.begin(), powered.end(), [](const auto& a, const auto& b) { return *a.watts > *b.watts; });
  powered.resize(std::min<std::size_t>(powered.size(), 3));
  // A later pick of the same name stands in for an earlier one.
  std::map<std::string, HealthPoint::App> picks;
  for (const auto* list : {&byCPU, &byMemory, &powered}) {
    for (const auto& app : *list) picks.insert_or_assign(app.name, app);
  }
  std::vector<HealthPoint::App> kept;
  for (auto& [name, app] : picks) kept.push_back(std::move(app));
  std::sort(kept.begin(), kept.end(), busierFirst);
  return kept;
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
      auto& total = apps[appNameKey(app.name)];
      if (total.name.empty()) total.name = app.name;
      auto& sum = total.sums;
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
  for (const auto& [key, app] : apps) totals.push_back(minuteApp(app.name, app.sums, total));
  result.apps = keptApps(totals);
  return result;
}

}  // namespace ostrin::vitals
