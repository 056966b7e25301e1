#pragma once
// The service that reads the computer's load, moves the person's processes
// between the foreground and background bands and quits apps. The
// load-balancing tools hold it and the vitals module implements it. A process
// is named by its id and start time together: an operation whose start time
// no longer matches treats the process as gone.

#include "OstrinSpec/Health/LoadReading.hpp"
#include "OstrinSpec/Health/ProcessControlFailure.hpp"

#include <cstdint>
#include <optional>
#include <stop_token>

namespace ostrin {

class ProcessControl {
 public:
  virtual ~ProcessControl();

  // The load measured over a window of the given seconds (none: an instant
  // reading); none when the process table cannot be read. A stop request
  // only shortens the window.
  virtual std::optional<LoadReading> readLoad(double seconds, std::stop_token stop) = 0;
  // Whether the process runs in the background band; none when it is gone.
  virtual std::optional<bool> isInBackground(std::int32_t pid, std::uint64_t started) = 0;
  // Moves the process into the band or out of it. Throws ProcessControlFailure.
  virtual void setBackground(std::int32_t pid, std::uint64_t started, bool on) = 0;
  // Asks the app to quit the way its own Quit command does; true once it is
  // no longer running as that app (and for this application itself, which is
  // never asked), false while it is still open.
  virtual bool quitApp(const LoadApp& app, std::stop_token stop) = 0;
};

}  // namespace ostrin
