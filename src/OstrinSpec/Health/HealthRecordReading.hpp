#pragma once
// Reading the Mac's health record: the stored points of a span and the start
// of the oldest. The record itself, its recorder and its database stay
// behind this interface, so its readers (the health page's history, the
// answers about the Mac's past) know none of them. Calls block the calling
// task until the answer is there; none fails: a record that cannot be read
// reads as empty.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Health/HealthPoint.hpp"

#include <optional>
#include <vector>

namespace ostrin {

class HealthRecordReading {
 public:
  virtual ~HealthRecordReading();

  // The points whose start lies at or after `from` and before `to`, by start;
  // grains may be mixed, so each point's own seconds say what it covers.
  // Empty when `from` is not before `to`.
  virtual std::vector<HealthPoint> points(Date from, Date to) = 0;
  // The start of the oldest stored point; none when nothing is stored.
  virtual std::optional<Date> firstDate() = 0;
};

}  // namespace ostrin
