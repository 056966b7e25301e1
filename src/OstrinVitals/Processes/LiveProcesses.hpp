#pragma once
// The live process control on Linux: it reads the load of the person's own
// processes from /proc over a window, moves them into and out of the
// background band (a delegated cgroup-v2 group) after checking that the pid
// still names the process read, and asks apps to close through the window
// manager. Made only where a band exists: without one there is no process
// control, and the load tools are not offered.

#include "OstrinSpec/Health/ProcessControl.hpp"
#include "OstrinVitals/Processes/BackgroundBand.hpp"
#include "Platform/Desktop/DesktopEntries.hpp"
#include "Platform/Desktop/DesktopWindows.hpp"
#include "Platform/Readings/ProcessCounters.hpp"
#include "Platform/Readings/ReadingText.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrin::vitals {

class LiveProcesses final : public ProcessControl {
 public:
  struct Sources {
    platform::ReadingRoots roots;
    std::string diskPath = "/";
    // The application's effective uid and pid.
    std::uint32_t user = 0;
    std::int32_t self = 0;
    std::function<std::vector<platform::DesktopEntry>()> installedApps;
    // None where no window manager lists windows.
    std::function<std::optional<std::vector<platform::DesktopWindow>>()> windows;
    std::function<bool(std::uint64_t)> closeWindow;
    // The processes that hold the machine awake.
    std::function<std::set<std::int32_t>()> keepAwake;
    // Seconds since start-up, on the clock /proc's start times count on.
    std::function<double()> uptime;
    // Waits out the window and gives the seconds that passed, fewer when a
    // stop request cut it short.
    std::function<double(double seconds, std::stop_token stop)> wait;
  };

  static Sources liveSources(const std::string& home);

  // None when there is no band; also when the application runs as root, where
  // every process would count as the person's own.
  static std::shared_ptr<LiveProcesses> make(Sources sources, std::shared_ptr<BackgroundBand> band);
  ~LiveProcesses() override;

  std::optional<LoadReading> readLoad(double seconds, std::stop_token stop) override;
  std::optional<bool> isInBackground(std::int32_t pid, std::uint64_t started) override;
  void setBackground(std::int32_t pid, std::uint64_t started, bool on) override;
  bool quitApp(const LoadApp& app, std::stop_token stop) override;

 private:
  LiveProcesses(Sources sources, std::shared_ptr<BackgroundBand> band);

  Sources sources_;
  std::shared_ptr<BackgroundBand> band_;
};

// Whether a program path lies in the system's own folders ("/usr/local/"
// does not count).
bool isSystemPath(std::string_view path);
// Whether the service manager started the process: its group is a service
// unit that is not an app's, or its parent is pid 1; none when the group
// cannot be read.
std::optional<bool> isServiceJob(std::optional<std::string_view> cgroupText, std::int32_t parent);

}  // namespace ostrin::vitals
