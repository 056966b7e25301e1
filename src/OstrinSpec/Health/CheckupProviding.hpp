#pragma once
// The check-up service the check-up page holds: a full check-up that takes
// the slow readings once and keeps a score history, a quick one that waits
// for nothing and shows what is not read yet as being read, and the saved
// scores. None of them fails: what cannot be read says so.

#include "OstrinSpec/Health/MacCheckup.hpp"
#include "OstrinSpec/Health/VitalsSnapshot.hpp"

#include <optional>
#include <vector>

namespace ostrin {

class CheckupProviding {
 public:
  virtual ~CheckupProviding();

  // Blocks until the slow readings are taken (the first time) and adds the
  // score to the history.
  virtual MacCheckup runCheckup(const std::optional<VitalsSnapshot>& snapshot) = 0;
  // Runs no program and writes nothing.
  virtual MacCheckup quickCheckup(const std::optional<VitalsSnapshot>& snapshot) = 0;
  // Oldest first.
  virtual std::vector<CheckupPoint> scoreHistory() = 0;
  // The next full check-up takes the slow readings again.
  virtual void forgetSlowReadings() = 0;
};

}  // namespace ostrin
