#pragma once
// One value behind a lock: the way shared state outside a run's own thread is
// kept (the run registry, feed caches, sandbox stores). The value is reachable
// only inside withLock, so it cannot be touched unlocked by mistake.

#include <mutex>
#include <type_traits>
#include <utility>

namespace ostrin {

template <class Value>
class Mutex {
 public:
  explicit Mutex(Value initial = Value{}) : value_(std::move(initial)) {}
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  // Runs body with the value under the lock and returns what it returns. An
  // exception from body releases the lock, keeps whatever body changed, and
  // passes on unchanged. Not recursive: body must not lock this Mutex again,
  // and must not wait for anything.
  template <class Body>
  std::invoke_result_t<Body, Value&> withLock(Body&& body) {
    std::lock_guard guard(lock_);
    return std::forward<Body>(body)(value_);
  }

 private:
  std::mutex lock_;
  Value value_;
};

}  // namespace ostrin
