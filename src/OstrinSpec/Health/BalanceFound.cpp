#include "OstrinSpec/Health/BalanceFound.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

namespace ostrin {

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
