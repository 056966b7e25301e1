#include "OstrinEngine/Kernel/Mailbox.hpp"

#include <utility>

namespace ostrin::engine {

void Mailbox::post(std::function<void()> job) {
  {
    std::lock_guard guard(lock_);
    if (closed_) return;
    jobs_.push_back(std::move(job));
  }
  changed_.notify_all();
}

void Mailbox::wake() {
  {
    std::lock_guard guard(lock_);
    woken_ = true;
  }
  changed_.notify_all();
}

std::function<void()> Mailbox::waker() {
  return [weak = weak_from_this()] {
    if (const auto mailbox = weak.lock()) mailbox->wake();
  };
}

std::function<void()> Mailbox::takeLocked() {
  if (jobs_.empty()) return {};
  auto job = std::move(jobs_.front());
  jobs_.pop_front();
  return job;
}

void Mailbox::runUntil(const std::function<bool()>& done) {
  std::unique_lock guard(lock_);
  while (true) {
    while (auto job = takeLocked()) {
      guard.unlock();
      job();
      guard.lock();
    }
    woken_ = false;
    guard.unlock();
    if (done()) return;
    guard.lock();
    // A wake or a job that came while done() was asked is not missed: either
    // set woken_ or queued a job under the lock before this wait looks.
    changed_.wait(guard, [this] { return woken_ || !jobs_.empty(); });
  }
}

void Mailbox::runPending() {
  std::unique_lock guard(lock_);
  while (auto job = takeLocked()) {
    guard.unlock();
    job();
    guard.lock();
  }
}

void Mailbox::close() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard guard(lock_);
    closed_ = true;
    dropped.swap(jobs_);
  }
  // The dropped jobs are destroyed here, outside the lock: what they hold may
  // post again, and is refused.
}

}  // namespace ostrin::engine
