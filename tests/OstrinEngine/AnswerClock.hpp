#pragma once
// Fixed instants for the answers' tests: the clock never comes from the
// machine running them.

#include "OstrinSpec/Coding/Date.hpp"

#include <chrono>

namespace ostrin::engine {

// An instant given in UTC.
inline Date utc(int year, unsigned month, unsigned day, int hour, int minute = 0, int second = 0) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
         minutes{minute} + seconds{second};
}

}  // namespace ostrin::engine
