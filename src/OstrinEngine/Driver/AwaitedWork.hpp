#pragma once
// Work that a run waits for on a thread of its own, given back on the run's
// thread: its value, or, when the run was stopped or ran out of time
// meanwhile, the run's stop; any other failure passes on as it came.

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/Stop.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"

#include <exception>
#include <functional>
#include <stop_token>
#include <utility>
#include <variant>

namespace ostrin::engine {

template <class T>
T awaitedWork(RunDriver& driver, std::function<T(std::stop_token)> work) {
  auto result = driver.awaitWithinTime<T>(std::move(work));
  if (result.index() == 0) return std::move(std::get<0>(result));
  try {
    std::rethrow_exception(std::get<1>(result));
  } catch (const Cancellation&) {
    driver.checkpoint();
    throw Stop::cancelled();
  }
}

}  // namespace ostrin::engine
