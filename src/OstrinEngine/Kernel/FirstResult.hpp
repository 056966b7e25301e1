#pragma once
// The meeting point of work that races: a model call, the run's timer and the
// person stopping the run each offer a result, and the run takes the first.
// Later offers are dropped, so work that outlives the wait can still offer
// without harm; it keeps the holder alive through its own shared pointer.

#include "OstrinEngine/Kernel/Mailbox.hpp"
#include "OstrinSpec/Concurrency/Mutex.hpp"

#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace ostrin::engine {

template <class T>
class FirstResult {
 public:
  // A value, or the failure of the work (a Stop, a model error, a cancellation).
  using Result = std::variant<T, std::exception_ptr>;

  // From any thread. True when this offer was the first and is kept.
  bool offer(Result result) {
    std::function<void()> waiter;
    const bool kept = state_.withLock([&](State& state) {
      if (state.result) return false;
      state.result = std::move(result);
      waiter = std::move(state.waiter);
      return true;
    });
    if (waiter) waiter();
    return kept;
  }
  bool offerFailure(std::exception_ptr failure) { return offer(Result(std::in_place_index<1>, std::move(failure))); }

  // On the run's thread: the first result offered, running the run's posted
  // jobs while none has come.
  Result value(Mailbox& mailbox) {
    state_.withLock([&](State& state) {
      if (!state.result) state.waiter = mailbox.waker();
    });
    mailbox.runUntil([this] { return state_.withLock([](State& state) { return state.result.has_value(); }); });
    return state_.withLock([](State& state) { return *state.result; });
  }

 private:
  struct State {
    std::optional<Result> result;
    std::function<void()> waiter;
  };
  Mutex<State> state_;
};

}  // namespace ostrin::engine
