#pragma once
// Instants written as UTC wall-clock readings, for the tests of dates.

#include "OstrinSpec/Coding/Date.hpp"

#include <chrono>

namespace ostrin {

inline Date utc(int y, unsigned m, unsigned d, int hour = 0, int minute = 0) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}} + hours{hour} + minutes{minute};
}

}  // namespace ostrin
