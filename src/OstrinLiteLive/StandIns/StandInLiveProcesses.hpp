#pragma once
// Process control over the computer's real processes that may act only on a
// fixed set of process ids: it shows the real load, but lists only those
// processes and apps, and refuses to move or quit anything else. The Lite
// edition puts it in place of the live process control when its options
// name the processes that may be acted on, so that balancing and quitting can
// be tried on a few chosen real processes.

#include "OstrinSpec/Health/ProcessControl.hpp"

#include <memory>
#include <set>

namespace ostrin::live {

class StandInLiveProcesses final : public ProcessControl {
 public:
  StandInLiveProcesses(std::set<std::int32_t> allowed, std::shared_ptr<ProcessControl> live);
  ~StandInLiveProcesses() override;

  // The live reading with only the allowed processes and apps listed; the
  // processor, memory and every other figure stay the whole computer's.
  std::optional<LoadReading> readLoad(double seconds, std::stop_token stop) override;
  // None for a process not allowed.
  std::optional<bool> isInBackground(std::int32_t pid, std::uint64_t started) override;
  // Throws notAllowed, doing nothing, for a process not allowed; an allowed
  // one is moved exactly as the live control moves it, failures included.
  void setBackground(std::int32_t pid, std::uint64_t started, bool on) override;
  // False, doing nothing, for an app not allowed.
  bool quitApp(const LoadApp& app, std::stop_token stop) override;

 private:
  std::set<std::int32_t> allowed_;
  std::shared_ptr<ProcessControl> live_;
};

}  // namespace ostrin::live
