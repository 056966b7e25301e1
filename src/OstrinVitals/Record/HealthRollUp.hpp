#pragma once
// How finer health points become coarser ones: fifteen minutes a quarter
// hour, four quarter hours an hour, means weighted by the seconds each point
// covers, peaks and the worst states kept, and the few apps that led kept by
// one rule that the minute points follow too.

#include "OstrinSpec/Health/HealthPoint.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::vitals {

// The point for the span starting at `start`; none when the points are
// empty or cover no time.
std::optional<HealthPoint> combine(const std::vector<HealthPoint>& points, Date start);

// One app's sums over the readings of a point: processor use and power
// weighted by time, the most memory, and the time its power was known.
struct AppSums {
  double cpu = 0;
  std::uint64_t memory = 0;
  double watts = 0;
  double wattTime = 0;
};

// The app of a point from its sums over the seconds the point covers; no
// watts when its power was never known.
HealthPoint::App minuteApp(const std::string& name, const AppSums& sums, double seconds);

// The apps a point keeps, busiest first: the five busiest, the three with
// the most memory and the three with the most power (names are distinct).
std::vector<HealthPoint::App> keptApps(const std::vector<HealthPoint::App>& candidates);

// Ranks of the states, worst highest.
int pressureRank(VitalsSnapshot::Pressure pressure);
int thermalRank(VitalsSnapshot::Thermal thermal);

}  // namespace ostrin::vitals
