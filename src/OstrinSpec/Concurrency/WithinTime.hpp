#pragma once
// Waiting for slow work up to a time limit without stopping it. A page that
// would rather show nothing than wait asks for the work's result within a
// duration: it gets the result when the work comes first and none when the
// time runs out first, while the work itself runs on to its end.

#include "OstrinSpec/Concurrency/Mutex.hpp"

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace ostrin {

struct WithinTime {
  // Runs work on a thread of its own and waits up to `within` on the
  // continuous clock (time asleep counts) for its result. Gives none when the
  // limit passes first, when the caller's stop is requested first, or when the
  // work throws. The work is never interrupted: it may outlive this call, so
  // it must own what it touches (values, shared ownership), never the
  // caller's locals.
  template <class Work>
  static std::optional<std::remove_cvref_t<std::invoke_result_t<Work&>>> answer(std::chrono::nanoseconds within,
                                                                                Work work,
                                                                                std::stop_token stop = {});

 private:
  // Sleeps until the limit passes or wake is requested. A timer the kernel
  // refuses ends the sleep at once, as a limit already passed.
  static void sleepWithin(std::chrono::nanoseconds within, std::stop_token wake);

  // One call's meeting point, shared by the caller and the work's thread so
  // that either may be the last to let go of it.
  template <class Result>
  struct Answer {
    Mutex<bool> answered{false};
    std::promise<std::optional<Result>> delivery;
    std::stop_source wake;

    // The first value given reaches the caller; later ones are dropped.
    void give(std::optional<Result> value) {
      const bool first = answered.withLock([](bool& given) { return !std::exchange(given, true); });
      if (!first) return;
      try {
        delivery.set_value(std::move(value));
      } catch (...) {
        // A result that could not be moved in: the caller still gets an answer.
        delivery.set_value(std::nullopt);
      }
      wake.request_stop();
    }
  };
};

template <class Work>
std::optional<std::remove_cvref_t<std::invoke_result_t<Work&>>> WithinTime::answer(std::chrono::nanoseconds within,
                                                                                   Work work,
                                                                                   std::stop_token stop) {
  using Result = std::remove_cvref_t<std::invoke_result_t<Work&>>;
  static_assert(!std::is_void_v<Result>, "the work must give a value");

  const auto shared = std::make_shared<Answer<Result>>();
  auto delivered = shared->delivery.get_future();
  try {
    // Detached: nothing waits for the work once the caller has its answer.
    std::thread([shared, work = std::move(work)]() mutable {
      try {
        shared->give(std::optional<Result>(work()));
      } catch (...) {
        shared->give(std::nullopt);
      }
    }).detach();
  } catch (const std::system_error&) {
    return std::nullopt;
  }

  {
    const std::stop_callback onStop(stop, [&shared] { shared->wake.request_stop(); });
    sleepWithin(within, shared->wake.get_token());
  }
  shared->give(std::nullopt);
  return delivered.get();
}

}  // namespace ostrin
