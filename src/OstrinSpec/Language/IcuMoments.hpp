#pragma once
// A moment as ICU's calendars and formatters take it (a UDate): milliseconds
// since 1970, as a double. Included only by the .cpp files that talk to ICU.

#include "OstrinSpec/Coding/Date.hpp"

#include <chrono>

namespace ostrin {

inline double icuDate(Date date) {
  return std::chrono::duration<double, std::milli>(date.time_since_epoch()).count();
}

}  // namespace ostrin
