#pragma once
// Where a run and the outside world meet: the run waits here for the person's
// answers to its questions and reads whether it was stopped; the kernel hands
// in answers and stops from any thread. An answer may come before the run
// asks, and is kept until it does.

#include "OstrinEngine/Kernel/Mailbox.hpp"
#include "OstrinSpec/Concurrency/Mutex.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <functional>
#include <map>
#include <stop_token>

namespace ostrin::engine {

class RunControl {
 public:
  enum class Reply { granted, denied, cancelled };

  RunControl() = default;
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // On the run's thread: the answer to the approval, waiting for it while the
  // run's posted jobs go on. Cancelled at once for a stopped run, even when an
  // answer came early; an early answer is used at once otherwise. Each
  // approval is waited for by one wait at a time.
  Reply reply(const UUID& approval, Mailbox& mailbox);
  // From any thread: resumes the wait for the approval, or keeps the answer
  // for when the run asks (a later answer replaces an earlier one).
  void answer(const UUID& approval, bool granted);
  // From any thread: the run is stopped for good; the abandon hook, when one
  // is set, is called (it stays set), and every wait ends as cancelled.
  void cancel();

  bool isCancelled();
  // Asked to stop when the run is stopped, for the calls a run blocks on
  // (readers, services) that take a stop token.
  std::stop_token stopToken() const { return stopping_.get_token(); }
  // The hook that a stop calls to end what the run waits for, in place of
  // any earlier one. When the run is stopped already it is called at once.
  // The hook must not wait; it may be called after it was cleared, by a stop
  // that came at that moment, so it holds what it touches.
  void setAbandon(std::function<void()> hook);
  void clearAbandon();

 private:
  struct State {
    bool isCancelled = false;
    // The waits not yet answered, each with what wakes its run.
    std::map<UUID, std::function<void()>> waiting;
    // Answers that reached a wait and that the wait has not taken yet.
    std::map<UUID, Reply> resumed;
    std::map<UUID, bool> early;
    std::function<void()> abandon;
  };
  Mutex<State> state_;
  std::stop_source stopping_;
};

}  // namespace ostrin::engine
