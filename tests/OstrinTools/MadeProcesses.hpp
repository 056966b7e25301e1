#pragma once
// A process control over made-up readings for the load tools' tests: it hands
// out the readings it is given in turn, keeps the set of processes in the
// background band, and answers moves as the test says.

#include "OstrinSpec/Health/ProcessControl.hpp"
#include "OstrinSpec/Health/ProcessIdentity.hpp"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::tools {

inline LoadProcess madeProcess(std::int32_t pid, std::string name, double cpuPercent, std::string path = {}) {
  if (path.empty()) path = "/home/person/bin/" + name;
  auto process = LoadProcess::make(pid, 1000 + static_cast<std::uint64_t>(pid), name, name, path, std::nullopt, true,
                                   cpuPercent, 50'000'000, std::nullopt, false);
  process.isLaunchdJob = false;
  return process;
}

inline LoadApp madeApp(std::string name, std::int32_t pid, std::uint64_t memoryBytes, double unusedMinutes) {
  LoadApp app;
  app.name = name;
  app.pid = pid;
  app.started = 1000 + static_cast<std::uint64_t>(pid);
  app.bundle = "/usr/share/applications/" + name + ".desktop";
  app.memoryBytes = memoryBytes;
  app.unusedMinutes = unusedMinutes;
  return app;
}

inline LoadReading madeReading(std::vector<LoadProcess> processes, std::vector<LoadApp> apps = {}) {
  LoadReading reading;
  reading.seconds = 2.5;
  reading.processor = 0.6;
  reading.memoryUsed = 8'000'000'000;
  reading.memoryTotal = 16'000'000'000;
  reading.processes = std::move(processes);
  reading.apps = std::move(apps);
  reading.ostrin = 4242;
  reading.thermal = VitalsSnapshot::Thermal::nominal;
  return reading;
}

class MadeProcesses final : public ProcessControl {
 public:
  // Handed out in order; the last one stays.
  std::deque<std::optional<LoadReading>> readings;
  // How a move of the pid fails; none: it succeeds.
  std::map<std::int32_t, ProcessControlFailure> refusals;
  // Moves that succeed but do not hold when read back.
  std::set<std::int32_t> slipping;
  std::set<std::string> inBand;
  std::set<std::string> gone;
  std::vector<double> windows;
  std::vector<std::pair<std::string, bool>> moves;

  std::optional<LoadReading> readLoad(double seconds, std::stop_token) override {
    windows.push_back(seconds);
    if (readings.empty()) return std::nullopt;
    auto reading = readings.front();
    if (readings.size() > 1) readings.pop_front();
    return reading;
  }
  std::optional<bool> isInBackground(std::int32_t pid, std::uint64_t started) override {
    const std::string key = processIdentity(pid, started);
    if (gone.contains(key)) return std::nullopt;
    return inBand.contains(key);
  }
  void setBackground(std::int32_t pid, std::uint64_t started, bool on) override {
    moves.emplace_back(processIdentity(pid, started), on);
    if (const auto refusal = refusals.find(pid); refusal != refusals.end()) throw ProcessControlFailure(refusal->second);
    if (slipping.contains(pid)) return;
    if (on) {
      inBand.insert(processIdentity(pid, started));
    } else {
      inBand.erase(processIdentity(pid, started));
    }
  }
  bool quitApp(const LoadApp&, std::stop_token) override { return true; }
};

}  // namespace ostrin::tools
