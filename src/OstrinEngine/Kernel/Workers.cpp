#include "OstrinEngine/Kernel/Workers.hpp"

#include <atomic>
#include <memory>
#include <utility>

namespace ostrin::engine {

Workers::~Workers() {
  stopAndJoinAll();
}

void Workers::start(std::function<void(std::stop_token)> body) {
  std::list<Worker> ended;
  auto flag = std::make_shared<std::atomic<bool>>(false);
  std::jthread thread([body = std::move(body), flag](std::stop_token stop) {
    body(stop);
    flag->store(true);
  });
  {
    std::lock_guard guard(lock_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      const auto next = std::next(it);
      if (it->ended->load()) ended.splice(ended.end(), workers_, it);
      it = next;
    }
    workers_.push_back({std::move(thread), std::move(flag)});
  }
  // The ended threads are joined here, outside the lock, as `ended` goes.
}

void Workers::stopAndJoinAll() {
  while (true) {
    std::list<Worker> taken;
    {
      std::lock_guard guard(lock_);
      taken.swap(workers_);
    }
    if (taken.empty()) return;
    for (auto& worker : taken) worker.thread.request_stop();
    for (auto& worker : taken) {
      // A thread never joins itself. The engine's threads hold neither the
      // kernel nor this set, so only a part the engine was given that owns
      // the engine can make it go away from one of them; that thread is left
      // to end by itself, and can start no thread more.
      if (worker.thread.get_id() == std::this_thread::get_id()) worker.thread.detach();
    }
  }
}

}  // namespace ostrin::engine
