#include "OstrinAgentUI/Conversation/Welcome.hpp"

#include <algorithm>

namespace ostrin {

namespace {

std::vector<Starter> firstThree(std::vector<Starter> starters) {
  if (starters.size() > 3) starters.resize(3);
  return starters;
}

}  // namespace

std::string Welcome::Place::id() const {
  return starter ? "starter " + starter->kind : "placeholder " + std::to_string(position);
}

std::string Welcome::greeting(int hour) {
  if (hour < 5) return "Up late?";
  if (hour < 12) return "Good morning";
  if (hour < 17) return "Good afternoon";
  return "Good evening";
}

std::vector<Welcome::Place> Welcome::places(const std::optional<std::vector<Starter>>& starters) {
  std::vector<Place> places;
  if (!starters) {
    for (std::int64_t i = 0; i < 3; ++i) places.push_back(Place{std::nullopt, i});
    return places;
  }
  const auto shown = firstThree(*starters);
  for (std::size_t i = 0; i < shown.size(); ++i) places.push_back(Place{shown[i], static_cast<std::int64_t>(i)});
  return places;
}

std::optional<std::vector<Starter>> Welcome::noticedRow(const std::optional<WelcomeStarters>& starters) {
  if (!starters) return std::nullopt;
  return firstThree(starters->noticed);
}

std::vector<Starter> Welcome::workRow(const std::optional<WelcomeStarters>& starters) {
  return firstThree(starters ? starters->work : Starters::work());
}

std::int64_t Welcome::workOffset(const std::optional<WelcomeStarters>& starters) {
  if (!starters) return 0;
  return std::min<std::int64_t>(static_cast<std::int64_t>(starters->noticed.size()), 3);
}

double Welcome::arrivalDelay(std::int64_t position, std::int64_t offset) {
  return static_cast<double>(std::min<std::int64_t>(position + offset, 8)) * 0.045;
}

}  // namespace ostrin
