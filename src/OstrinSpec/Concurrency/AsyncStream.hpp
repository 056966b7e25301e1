#pragma once
// A stream of values that one side yields and another reads in order. It
// keeps every value until it is read (nothing is dropped, however slow the
// reader, unless the producer yields with a bound), and ends either normally
// or with a failure that the reader gets after the last value. Waits take a stop token, so a stopped reader never
// hangs on a stream that no longer moves.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace ostrin {

template <class T>
class AsyncStream {
  struct State {
    std::mutex lock;
    std::condition_variable_any changed;
    std::deque<T> pending;
    bool finished = false;
    std::exception_ptr failure;
    // Set when the reader let go before the stream ended.
    bool abandoned = false;
    std::function<void()> onTermination;

    void end(std::exception_ptr endingFailure) {
      std::function<void()> unused;
      {
        std::lock_guard guard(lock);
        if (finished) return;
        finished = true;
        failure = std::move(endingFailure);
        unused = std::move(onTermination);
      }
      changed.notify_all();
    }

    // Nothing will be read any more: what is pending is dropped, later values
    // are ignored, and a producer that has not ended yet is told.
    void abandon() {
      std::function<void()> handler;
      {
        std::lock_guard guard(lock);
        abandoned = !finished;
        finished = true;
        pending.clear();
        failure = nullptr;
        handler = std::move(onTermination);
      }
      if (handler) handler();
    }
  };

  // Shared by every copy of the reading side; when the last copy goes away,
  // the stream is abandoned.
  struct Reader {
    std::shared_ptr<State> state;
    explicit Reader(std::shared_ptr<State> s) : state(std::move(s)) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    ~Reader() { state->abandon(); }
  };

  // Shared by every copy of a continuation; when the last copy goes away
  // unfinished, the stream ends, so a producer that dies early cannot leave
  // its reader waiting forever.
  struct Producer {
    std::shared_ptr<State> state;
    explicit Producer(std::shared_ptr<State> s) : state(std::move(s)) {}
    Producer(const Producer&) = delete;
    Producer& operator=(const Producer&) = delete;
    ~Producer() { state->end(nullptr); }
  };

 public:
  // The producing side.
  class Continuation {
   public:
    // Adds a value; ignored once the stream has ended.
    void yield(T value) const {
      {
        std::lock_guard guard(producer_->state->lock);
        if (producer_->state->finished) return;
        producer_->state->pending.push_back(std::move(value));
      }
      producer_->state->changed.notify_all();
    }
    // Adds a value, first dropping the oldest values not yet read while the
    // reader has `most` or more waiting; ignored once the stream has ended.
    void yieldKeepingAtMost(T value, std::size_t most) const {
      {
        std::lock_guard guard(producer_->state->lock);
        if (producer_->state->finished) return;
        auto& pending = producer_->state->pending;
        while (!pending.empty() && pending.size() >= most) pending.pop_front();
        pending.push_back(std::move(value));
      }
      producer_->state->changed.notify_all();
    }
    // Ends the stream after the values yielded so far. Only the first ending counts.
    void finish() const { producer_->state->end(nullptr); }
    // Ends it with a failure, which the reader gets after the last value.
    void finish(std::exception_ptr failure) const { producer_->state->end(std::move(failure)); }
    // Runs handler once if the reader lets go of the stream (its last copy)
    // before the stream has ended: on the thread that lets go, or at once when
    // that has happened already. A stream that ends first never runs it. The
    // handler must not block.
    void onTermination(std::function<void()> handler) const {
      {
        std::lock_guard guard(producer_->state->lock);
        if (!producer_->state->abandoned) {
          if (!producer_->state->finished) producer_->state->onTermination = std::move(handler);
          return;
        }
      }
      handler();
    }

   private:
    friend class AsyncStream;
    explicit Continuation(std::shared_ptr<State> state) : producer_(std::make_shared<Producer>(std::move(state))) {}
    std::shared_ptr<Producer> producer_;
  };

  // A new stream and the continuation that feeds it.
  static std::pair<AsyncStream, Continuation> make() {
    auto state = std::make_shared<State>();
    return {AsyncStream(state), Continuation(state)};
  }

  // The next value, waiting for it. None when the stream has ended or stop is
  // requested first. A stream that ended with a failure throws it, once, in
  // place of the value after the last one.
  std::optional<T> next(std::stop_token stop = {}) {
    std::unique_lock guard(state_->lock);
    const bool ready = state_->changed.wait(guard, stop, [&] { return !state_->pending.empty() || state_->finished; });
    if (!ready) return std::nullopt;
    if (!state_->pending.empty()) {
      T value = std::move(state_->pending.front());
      state_->pending.pop_front();
      return value;
    }
    if (state_->failure) std::rethrow_exception(std::exchange(state_->failure, nullptr));
    return std::nullopt;
  }

 private:
  explicit AsyncStream(std::shared_ptr<State> state) : state_(state), reader_(std::make_shared<Reader>(state)) {}
  std::shared_ptr<State> state_;
  std::shared_ptr<Reader> reader_;
};

}  // namespace ostrin
