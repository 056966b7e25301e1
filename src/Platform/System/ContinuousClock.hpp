#pragma once
// The clock that keeps counting while the machine sleeps, and waits measured
// on it. A limit of "two seconds" or a pause of "an hour" means time as the
// person lives it, so a suspend in between must not stretch it.

#include <chrono>
#include <stop_token>

namespace ostrin::platform {

// CLOCK_BOOTTIME: monotonic like steady_clock, but it also counts the time
// spent suspended.
struct ContinuousClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ContinuousClock>;
  static constexpr bool is_steady = true;

  static time_point now() noexcept;
};

// Waits until the deadline passes on the continuous clock or until stop is
// requested, whichever comes first. True when the deadline passed; false when
// stop came first, or had been requested already. Throws std::system_error
// when the kernel refuses a timer.
bool sleepUntil(ContinuousClock::time_point deadline, std::stop_token stop);

}  // namespace ostrin::platform
