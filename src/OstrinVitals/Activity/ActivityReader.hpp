#pragma once
// The activity page's source on Linux: every process read in-process from
// /proc (no ps, top or lsof), each a row with its owner, name, app, kind and
// processor, memory, thread and disk figures as rates since the previous
// sample; the whole machine's figures of the same moment; the AI agent
// sessions among the rows; the details of one process; and quitting a
// process or a whole agent session through a pidfd opened before its start
// is checked, so a pid that now names another process is never signalled.
// Energy, wake-ups and per-process network traffic are not kept by Linux and
// stay absent.

#include "OstrinSpec/Health/ActivityProviding.hpp"
#include "OstrinVitals/Activity/ProcessNaming.hpp"
#include "Platform/Desktop/DesktopEntries.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrin::vitals {

class ActivityReader final : public ActivityProviding {
 public:
  using Entry = ProcessEntry;

  struct Sources {
    platform::ReadingRoots roots;
    // The application's effective uid and pid.
    std::uint32_t user = 0;
    std::int32_t self = 0;
    // The installed apps whose systemd scopes name a process's app.
    std::function<std::vector<platform::DesktopEntry>()> installedApps;
    // The processes that hold the machine awake.
    std::function<std::set<std::int32_t>()> keepAwake;
    // Seconds on a clock that keeps counting while the machine sleeps.
    std::function<double()> clock;
    // Waits the seconds, whatever the caller's stop request says.
    std::function<void(double seconds)> sleep;
    std::function<Date()> now;
  };

  static Sources liveSources(const std::string& home);

  // onlyQuits: in the sandbox, the stand-in processes this application
  // started, the only ones it may quit; listsEverything: with onlyQuits,
  // every process is listed rather than only the application's own.
  ActivityReader(Sources sources, std::optional<std::set<std::int32_t>> onlyQuits, bool listsEverything);
  ~ActivityReader() override;

  // The first sample, or one more than 4 s after the last, builds a sample
  // to measure from and waits a second before the one it returns.
  std::optional<ActivitySample> sample(const ActivityNeeds& needs, std::stop_token stop) override;
  ProcessDetails details(const ProcessRow& row) override;
  std::optional<std::string> quitRefusal(const ProcessRow& row) const override;
  // SIGTERM, or SIGKILL with force, then up to 3 s for it to end.
  QuitOutcome quit(const ProcessRow& row, bool force, std::stop_token stop) override;
  std::optional<std::string> sessionQuitRefusal(const AgentSession& session) const override;
  QuitOutcome quitSession(const AgentSession& session, bool force, std::stop_token stop) override;

 private:
  struct State;

  std::optional<ActivitySample> build();
  QuitOutcome quitProcess(const ProcessRow& row, bool force, bool skipRefusal);

  const Sources sources_;
  const std::optional<std::set<std::int32_t>> onlyQuits_;
  const bool listsEverything_;
  const std::optional<Date> boot_;
  // One sample at a time; details and quitting do not wait for it.
  std::mutex sampling_;
  std::unique_ptr<State> state_;
};

}  // namespace ostrin::vitals
