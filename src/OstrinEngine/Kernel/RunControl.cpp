#include "OstrinEngine/Kernel/RunControl.hpp"

#include <optional>
#include <utility>
#include <vector>

namespace ostrin::engine {

RunControl::Reply RunControl::reply(const UUID& approval, Mailbox& mailbox) {
  const std::optional<Reply> now = state_.withLock([&](State& state) -> std::optional<Reply> {
    if (state.isCancelled) return Reply::cancelled;
    if (const auto found = state.early.find(approval); found != state.early.end()) {
      const Reply reply = found->second ? Reply::granted : Reply::denied;
      state.early.erase(found);
      return reply;
    }
    state.waiting[approval] = mailbox.waker();
    return std::nullopt;
  });
  if (now) return *now;
  mailbox.runUntil([&] { return state_.withLock([&](State& state) { return state.resumed.contains(approval); }); });
  return state_.withLock([&](State& state) {
    const Reply reply = state.resumed.at(approval);
    state.resumed.erase(approval);
    return reply;
  });
}

void RunControl::answer(const UUID& approval, bool granted) {
  std::function<void()> wake = state_.withLock([&](State& state) -> std::function<void()> {
    const auto parked = state.waiting.find(approval);
    if (parked == state.waiting.end()) {
      state.early[approval] = granted;
      return {};
    }
    auto waker = std::move(parked->second);
    state.waiting.erase(parked);
    state.resumed[approval] = granted ? Reply::granted : Reply::denied;
    return waker;
  });
  if (wake) wake();
}

void RunControl::cancel() {
  std::function<void()> abandon;
  std::vector<std::function<void()>> wakers;
  state_.withLock([&](State& state) {
    state.isCancelled = true;
    abandon = state.abandon;
    for (auto& [approval, waker] : state.waiting) {
      state.resumed[approval] = Reply::cancelled;
      wakers.push_back(std::move(waker));
    }
    state.waiting.clear();
  });
  // Called outside the lock: the hook offers to the run's wait, which may
  // look at this control again.
  stopping_.request_stop();
  if (abandon) abandon();
  for (const auto& wake : wakers) wake();
}

bool RunControl::isCancelled() {
  return state_.withLock([](State& state) { return state.isCancelled; });
}

void RunControl::setAbandon(std::function<void()> hook) {
  const bool stopped = state_.withLock([&](State& state) {
    state.abandon = hook;
    return state.isCancelled;
  });
  if (stopped) hook();
}

void RunControl::clearAbandon() {
  state_.withLock([](State& state) { state.abandon = nullptr; });
}

}  // namespace ostrin::engine
