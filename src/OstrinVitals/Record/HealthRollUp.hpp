#pragma once
// How finer health points become coarser ones: fifteen minutes a quarter
// hour, four quarter hours an hour, means weighted by the seconds each point
// covers, peaks and the worst states kept, and the few apps that led kept by
// one rule that the minute points follow too.

#include "OstrinSpec/Health/HealthPoint.hpp"

#include <optional>
#include <vector>

namespace ostrin::vitals {

// The point for the span starting at `start`; none when the points are
// empty or cover no time.
std::optional<HealthPoint> combine(const std::vector<HealthPoint>& points, Date start);

// The apps a point keeps, busiest first: the five busiest, the three with
// the most memory and the three with the most power (names are distinct).
std::vector<HealthPoint::App> keepLeadingApps(const std::vector<HealthPoint::App>& apps);

// Ranks of the states, worst highest.
int pressureRank(VitalsSnapshot::Pressure pressure);
int thermalRank(VitalsSnapshot::Thermal thermal);

}  // namespace ostrin::vitals
