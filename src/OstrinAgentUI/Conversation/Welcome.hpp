#pragma once
// What an empty conversation says: the greeting of the hour and the cells of
// its two starter rows, placeholders until the starters are known.

#include "OstrinAgentUI/Conversation/Starters.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct Welcome {
  // One cell of a starter row: a starter at its place, or a placeholder.
  struct Place {
    std::optional<Starter> starter;
    // The starter's place in its row, or the placeholder's number.
    std::int64_t position = 0;

    std::string id() const;
    bool operator==(const Place&) const = default;
  };

  // "Up late?", "Good morning", "Good afternoon" or "Good evening" for an hour 0 to 23.
  static std::string greeting(int hour);
  // Three placeholders while the list is unknown, else its first three starters.
  static std::vector<Place> places(const std::optional<std::vector<Starter>>& starters);
  // The noticed row, the work row and the work row's stagger offset.
  static std::optional<std::vector<Starter>> noticedRow(const std::optional<WelcomeStarters>& starters);
  static std::vector<Starter> workRow(const std::optional<WelcomeStarters>& starters);
  static std::int64_t workOffset(const std::optional<WelcomeStarters>& starters);
  // The wait before a starter tile at that place arrives, in seconds.
  static double arrivalDelay(std::int64_t position, std::int64_t offset);
};

}  // namespace ostrin
