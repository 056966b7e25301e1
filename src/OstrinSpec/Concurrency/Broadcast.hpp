#pragma once
// One sender, any number of listeners: every value sent goes to each listener
// registered at that moment, in the order sent. Each listener holds at most
// `limit` values it has not read: one that falls further behind loses the
// oldest of them, so a listener whose handle lives on but is no longer read
// cannot make the sender's memory grow without end. A listener is registered
// for as long as its handle lives, so a consumer that goes away stops
// receiving without having to say so, and a listener whose broadcast goes
// away sees its stream end.

#include "OstrinSpec/Concurrency/AsyncStream.hpp"
#include "OstrinSpec/Concurrency/Mutex.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>

namespace ostrin {

template <class T>
class Broadcast {
  struct Listeners {
    std::uint64_t nextKey = 0;
    std::map<std::uint64_t, typename AsyncStream<T>::Continuation> byKey;
  };
  using Shared = Mutex<Listeners>;

 public:
  // A registration and the stream it receives on.
  class Listener {
   public:
    Listener(Listener&& other) noexcept = default;
    Listener& operator=(Listener&& other) noexcept {
      if (this != &other) {
        unregister();
        stream_ = std::move(other.stream_);
        shared_ = std::move(other.shared_);
        key_ = other.key_;
      }
      return *this;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() { unregister(); }

    // The next value sent after this listener was registered, waiting for
    // it; none once the broadcast has gone away, or when stop is requested first.
    std::optional<T> next(std::stop_token stop = {}) { return stream_.next(std::move(stop)); }

   private:
    friend class Broadcast;
    Listener(AsyncStream<T> stream, std::weak_ptr<Shared> shared, std::uint64_t key)
        : stream_(std::move(stream)), shared_(std::move(shared)), key_(key) {}

    void unregister() {
      // A moved-from listener holds no registration.
      if (const auto shared = std::exchange(shared_, {}).lock()) {
        shared->withLock([&](Listeners& listeners) { listeners.byKey.erase(key_); });
      }
    }

    AsyncStream<T> stream_;
    std::weak_ptr<Shared> shared_;
    std::uint64_t key_ = 0;
  };

  // How many unread values each listener holds unless told otherwise: far more
  // than a listener that keeps reading ever has waiting.
  static constexpr std::size_t standardLimit = 4096;

  explicit Broadcast(std::size_t limit = standardLimit) : limit_(limit < 1 ? 1 : limit) {}
  Broadcast(const Broadcast&) = delete;
  Broadcast& operator=(const Broadcast&) = delete;

  // A new, independent listener that receives every value sent from now on.
  Listener listen() {
    auto [stream, continuation] = AsyncStream<T>::make();
    const std::uint64_t key = shared_->withLock([&](Listeners& listeners) {
      const std::uint64_t k = listeners.nextKey++;
      listeners.byKey.emplace(k, std::move(continuation));
      return k;
    });
    return Listener(std::move(stream), shared_, key);
  }

  // Sends value to every listener registered now. Sends from several threads
  // reach every listener in one and the same order.
  void send(const T& value) {
    shared_->withLock([&](Listeners& listeners) {
      for (const auto& [key, continuation] : listeners.byKey) continuation.yieldKeepingAtMost(value, limit_);
    });
  }

 private:
  std::size_t limit_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace ostrin
