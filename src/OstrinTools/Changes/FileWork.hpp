#pragma once
// The one way blocking file work leaves the caller: every plan and run of the
// file tools, the file selector and the local suggestions hand their disk
// work to offload, which looks once whether the caller has been stopped and
// then runs the work to its end. Tools are called on the run's own worker
// thread, which may block, so the work runs there; what a stop that comes
// later means is for the caller to decide at its next check.

#include <exception>
#include <stop_token>
#include <utility>

namespace ostrin::tools {

// Thrown by offload when the caller was stopped before the work began; no
// file was touched.
class Cancelled : public std::exception {
 public:
  const char* what() const noexcept override;
};

// Runs the work and gives what it returns or throws, unless a stop has been
// requested, in which case it throws Cancelled without running it.
template <class Work>
auto offload(const std::stop_token& stop, Work&& work) -> decltype(std::forward<Work>(work)()) {
  if (stop.stop_requested()) throw Cancelled();
  return std::forward<Work>(work)();
}

}  // namespace ostrin::tools
