#include "OstrinApple/LanguageModel/TaskGroup.hpp"

#include <algorithm>
#include <utility>

namespace ostrin::apple {

TaskGroup::~TaskGroup() {
  auto running = tasks_.withLock([](std::vector<Task>& tasks) { return std::move(tasks); });
  for (auto& task : running) task.stop.request_stop();
  // Each jthread joins as it is destroyed.
}

std::stop_source TaskGroup::start(std::function<void(std::stop_token)> body) {
  Task task{std::stop_source(), std::make_shared<std::atomic<bool>>(false), {}};
  task.thread = std::jthread([body = std::move(body), token = task.stop.get_token(), done = task.done] {
    body(token);
    done->store(true);
  });
  const std::stop_source stop = task.stop;
  // Joined outside the lock, as this goes away.
  const auto finished = tasks_.withLock([&](std::vector<Task>& tasks) {
    const auto firstDone = std::partition(tasks.begin(), tasks.end(), [](const Task& t) { return !t.done->load(); });
    std::vector<Task> ended(std::make_move_iterator(firstDone), std::make_move_iterator(tasks.end()));
    tasks.erase(firstDone, tasks.end());
    tasks.push_back(std::move(task));
    return ended;
  });
  return stop;
}

}  // namespace ostrin::apple
