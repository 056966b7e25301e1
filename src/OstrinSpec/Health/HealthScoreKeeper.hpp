#pragma once
// Keeps the health score shown live steady: it gathers the last minute of
// samples the score smooths over, looks again only about every three
// seconds of reading time, and moves the shown value by a single point only
// when the exact score is well away from it. After a load balance the
// balanced score is shown at once and the history before it dropped. A plain
// value, changed in place by its one owner.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/HealthScore.hpp"
#include "OstrinSpec/Health/VitalsSample.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrin {

struct HealthScoreKeeper {
  // Seconds between looks; a look is taken once 2.95 of them have passed.
  static constexpr double interval = 3.0;
  // How far the exact score must be from the shown value before a one-point
  // change is shown.
  static constexpr double step = 0.75;

  std::optional<HealthScore> shown;
  // Oldest first, at most a minute old after each update.
  std::vector<VitalsSample> samples;
  // The reading time of the last look.
  std::optional<Date> looked;

  // The score to show now, or none when the shown one stays.
  std::optional<HealthScore> update(const VitalsSnapshot& snapshot);
  // Shows the given value at once, with the snapshot's penalties unless the
  // value is 100 or more, and drops the samples from before it.
  HealthScore settle(std::int64_t value, const VitalsSnapshot& snapshot);
};

}  // namespace ostrin
