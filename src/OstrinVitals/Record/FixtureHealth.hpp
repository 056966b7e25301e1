#pragma once
// A made-up week of the machine's health, written into an empty health
// record folder of its own, so that a health history can be shown and
// answered from without anything of the person's own record. The points are
// fixed: the same moment and calendar always give the same record.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/HealthPoint.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace ostrin::vitals {

struct FixtureHealth {
  struct Seeded {
    std::int64_t quarters = 0;
    std::int64_t minutes = 0;

    bool operator==(const Seeded&) const = default;
  };

  FixtureHealth() = delete;

  // Quarter hours of the last 8 days and minutes of the last 25 hours, from
  // 08:00 to 19:59 local time. Throws ToolFailure (refused) when the folder
  // already holds a record, or any of its files: the record file is created
  // exclusively, so a record that appears meanwhile is refused too, never
  // written into. Throws std::system_error when the folder cannot be made,
  // and ToolFailure (unavailable) when the points could not be written; the
  // record's files are then removed again.
  static Seeded seed(const std::string& folder, Date now, const Calendar& calendar);

  // The made-up points of every step from `from` to `to`, the steps on
  // multiples of `step` seconds since 1970, in time order.
  static std::vector<HealthPoint> points(Date from, Date to, const Calendar& calendar, std::int64_t step);
};

}  // namespace ostrin::vitals
