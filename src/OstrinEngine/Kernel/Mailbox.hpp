#pragma once
// The queue through which threads that work for a run (model calls, streamed
// answers, the network watch) hand work back to the run's own thread. Only
// the run's thread runs the jobs, and only while it waits, so everything the
// run owns is touched by one thread and needs no lock.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace ostrin::engine {

class Mailbox : public std::enable_shared_from_this<Mailbox> {
 public:
  static std::shared_ptr<Mailbox> make() { return std::shared_ptr<Mailbox>(new Mailbox()); }
  Mailbox(const Mailbox&) = delete;
  Mailbox& operator=(const Mailbox&) = delete;

  // From any thread. The job runs on the run's thread, after the jobs posted
  // before it; once the mailbox is closed it is dropped unrun.
  void post(std::function<void()> job);
  // From any thread: makes a waiting run look at its condition again.
  void wake();
  // A job that wakes this mailbox, holding it only weakly, for whoever will
  // finish something the run waits for.
  std::function<void()> waker();

  // On the run's thread: runs the posted jobs in order, and waits for more,
  // until done() holds; done() is asked each time the queue has run empty.
  // Work whose end must follow its earlier jobs posts its end as a job too.
  void runUntil(const std::function<bool()>& done);
  // On the run's thread: runs the jobs posted so far, without waiting.
  void runPending();
  // Drops the jobs not run and every later one.
  void close();

 private:
  Mailbox() = default;
  // Takes the next job, or none; the lock is held.
  std::function<void()> takeLocked();

  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  bool woken_ = false;
  bool closed_ = false;
};

}  // namespace ostrin::engine
