#pragma once
// Threads that a long-lived service starts for work that outlives the call
// that started it (a streamed answer, say). The group owns them: each can be
// stopped through the stop source start gives back, finished ones are joined
// as new ones start, and the group stops and joins the rest when it goes away.

#include "OstrinSpec/Concurrency/Mutex.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace ostrin::apple {

class TaskGroup {
 public:
  TaskGroup() = default;
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;
  ~TaskGroup();

  // Runs body on a thread of its own with the token of the source it returns.
  // The body must catch what it throws. Throws std::system_error when no
  // thread can be started.
  std::stop_source start(std::function<void(std::stop_token)> body);

 private:
  struct Task {
    std::stop_source stop;
    std::shared_ptr<std::atomic<bool>> done;
    std::jthread thread;
  };
  Mutex<std::vector<Task>> tasks_;
};

}  // namespace ostrin::apple
