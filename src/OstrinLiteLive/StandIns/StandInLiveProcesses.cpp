#include "OstrinLiteLive/StandIns/StandInLiveProcesses.hpp"

namespace ostrin::live {

StandInLiveProcesses::StandInLiveProcesses(std::set<std::int32_t> allowed, std::shared_ptr<ProcessControl> live)
    : allowed_(std::move(allowed)), live_(std::move(live)) {}

StandInLiveProcesses::~StandInLiveProcesses() = default;

std::optional<LoadReading> StandInLiveProcesses::readLoad(double seconds, std::stop_token stop) {
  auto reading = live_->readLoad(seconds, std::move(stop));
  if (!reading) return reading;
  std::erase_if(reading->processes, [&](const LoadProcess& process) { return !allowed_.contains(process.pid); });
  std::erase_if(reading->apps, [&](const LoadApp& app) { return !allowed_.contains(app.pid); });
  return reading;
}

std::optional<bool> StandInLiveProcesses::isInBackground(std::int32_t pid, std::uint64_t started) {
  if (!allowed_.contains(pid)) return std::nullopt;
  return live_->isInBackground(pid, started);
}

void StandInLiveProcesses::setBackground(std::int32_t pid, std::uint64_t started, bool on) {
  if (!allowed_.contains(pid)) throw ProcessControlFailure::notAllowed();
  live_->setBackground(pid, started, on);
}

bool StandInLiveProcesses::quitApp(const LoadApp& app, std::stop_token stop) {
  if (!allowed_.contains(app.pid)) return false;
  return live_->quitApp(app, std::move(stop));
}

}  // namespace ostrin::live
