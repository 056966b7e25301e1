#pragma once
// The made-up processes that `--processes FILE` gives the harness, so that the
// load tools run the same way on any machine, whether or not it has a
// background band. The file is a JSON object: "readings", the load readings
// handed out in turn (the last one stays), each with "processor", "memoryUsed",
// "memoryTotal", "pressure", optional "performance" and "thermal", and
// "processes" (each as a load reading lists it: "pid", "started", "name",
// "command", "path", "isMine", "cpuPercent", "memoryBytes", "isBackground",
// optional "isLaunchdJob"); and "refuses", the pids whose moves the system
// refuses. Moves change nothing beyond this one run.

#include "OstrinSpec/Health/ProcessControl.hpp"

#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace ostrin::dev {

class MadeUpProcesses : public ProcessControl {
 public:
  // Throws std::runtime_error with a sentence when the file cannot be read or
  // is not such an object.
  static std::shared_ptr<MadeUpProcesses> read(const std::string& path);

  std::optional<LoadReading> readLoad(double seconds, std::stop_token stop) override;
  std::optional<bool> isInBackground(std::int32_t pid, std::uint64_t started) override;
  void setBackground(std::int32_t pid, std::uint64_t started, bool on) override;
  bool quitApp(const LoadApp& app, std::stop_token stop) override;

 private:
  std::mutex mutex_;
  std::deque<LoadReading> readings_;
  std::set<std::int32_t> refuses_;
  std::set<std::string> inBand_;
};

}  // namespace ostrin::dev
