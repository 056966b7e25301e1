#pragma once
// The threads the engine starts: one per run, and one per model call or
// stream a run waits for. A model call that outlives its wait (the run was
// stopped, or its time ran out) keeps running on its own until it answers;
// the engine joins every one of them before it goes away, and a thread that
// has ended is joined as soon as the next one starts.

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace ostrin::engine {

class Workers {
 public:
  Workers() = default;
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;
  // Stops and joins every thread.
  ~Workers();

  // Runs body on a thread of its own; its stop token is asked to stop when
  // the engine goes away. From any thread.
  void start(std::function<void(std::stop_token)> body);
  // Asks every thread to stop and joins them all, with those they start
  // while they end.
  void stopAndJoinAll();

 private:
  struct Worker {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  std::mutex lock_;
  std::list<Worker> workers_;
};

}  // namespace ostrin::engine
