#include "OstrinSpec/Health/BalanceFound.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

LoadBalanced::Figures balanceFigures(const LoadReading& reading) {
  return {reading.performance, reading.processor, reading.memoryUsed, reading.memoryTotal, reading.pressure};
}

std::int64_t movedProcessCount(const LoadBalanced& card) {
  std::int64_t count = 0;
  for (const auto& group : card.moved) count += group.processes;
  return count;
}

bool hasCoreKinds(const LoadBalanced& card) { return card.before.performance.has_value(); }

std::optional<std::string> reopenRequest(const LoadBalanced& card) {
  if (card.quit.empty()) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& app : card.quit) names.push_back(app.name);
  return "open " + listPhrase(names);
}

std::string listPhrase(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  std::string phrase = names.front();
  for (std::size_t i = 1; i < names.size(); ++i) phrase += (i + 1 == names.size() ? " and " : ", ") + names[i];
  return phrase;
}

std::string BalanceCandidate::id() const {
  if (const auto* quit = action.as<Action::Quit>()) return "quit-" + quit->app.identity();
  return "slow-" + std::get<Action::Slow>(action.action).process.identity();
}

std::string BalanceCandidate::name() const {
  if (const auto* quit = action.as<Action::Quit>()) return quit->app.name;
  return std::get<Action::Slow>(action.action).process.name;
}

std::string BalanceCandidate::path() const {
  if (const auto* quit = action.as<Action::Quit>()) return quit->app.bundle;
  const auto& process = std::get<Action::Slow>(action.action).process;
  return process.app.value_or(process.path);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::BalanceCandidate::Action>::operator()(
    const ostrin::BalanceCandidate::Action& value) const noexcept {
  if (const auto* quit = value.as<ostrin::BalanceCandidate::Action::Quit>()) {
    return ostrin::hashFields(std::size_t{0}, quit->app);
  }
  return ostrin::hashFields(std::size_t{1}, std::get<ostrin::BalanceCandidate::Action::Slow>(value.action).process);
}

std::size_t std::hash<ostrin::BalanceCandidate>::operator()(const ostrin::BalanceCandidate& value) const noexcept {
  return ostrin::hashFields(value.action, value.why, value.preferred);
}

std::size_t std::hash<ostrin::BalanceFound>::operator()(const ostrin::BalanceFound& value) const noexcept {
  return ostrin::hashFields(value.candidates, value.nothing, value.reading);
}

std::size_t std::hash<ostrin::BalanceOutcome>::operator()(const ostrin::BalanceOutcome& value) const noexcept {
  return ostrin::hashFields(value.sentence, value.slowed);
}
