#include "OstrinSpec/Concurrency/WithinTime.hpp"

#include "Platform/System/ContinuousClock.hpp"

namespace ostrin {

void WithinTime::sleepWithin(std::chrono::nanoseconds within, std::stop_token wake) {
  using platform::ContinuousClock;
  const auto now = ContinuousClock::now();
  const auto deadline =
      within >= ContinuousClock::time_point::max() - now ? ContinuousClock::time_point::max() : now + within;
  try {
    platform::sleepUntil(deadline, std::move(wake));
  } catch (const std::system_error&) {
    // Treated as the limit passing: the caller is answered rather than failed.
  }
}

}  // namespace ostrin
