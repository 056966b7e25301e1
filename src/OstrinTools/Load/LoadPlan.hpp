#pragma once
// What balancing may do with one load reading: which of the person's busy
// processes to move into the background band, which already run there, and
// which idle apps holding much memory may be quit. Pure: the rules read only
// the reading, so the tools and the request compiler choose alike. Also the
// card's grouping of moved processes and the wording of idle spans.

#include "OstrinSpec/Coding/RawValues.hpp"
#include "OstrinSpec/Health/LoadBalanced.hpp"
#include "OstrinSpec/Health/LoadReading.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct LoadPlan {
  enum class Quitting {
    // Only while memory pressure is not normal.
    underPressure,
    // The person asked to close what they are not using: at any pressure.
    asked,
    never,
  };

  static constexpr double busyPercent = 20.0;
  static constexpr double appBusyPercent = 10.0;
  static constexpr std::uint64_t heavyMemory = 524'288'000;
  static constexpr double idleMinutes = 30.0;
  static constexpr std::size_t maxMoves = 12;
  static constexpr std::size_t maxQuits = 4;

  // Busiest first, at most maxMoves.
  std::vector<LoadProcess> moves;
  // Pass every rule but already run in the band; not capped.
  std::vector<LoadProcess> already;
  // Largest first, at most maxQuits.
  std::vector<LoadApp> quits;

  static LoadPlan make(const LoadReading& reading, bool moving, Quitting quitting);
  static std::vector<LoadApp> quitsIn(const LoadReading& reading, Quitting quitting);
  // The process rules without the processor floor.
  static bool mayMove(const LoadProcess& process, const LoadReading& reading);
  static bool mayQuit(const LoadApp& app, const LoadReading& reading);
  // The names and paths of this application, in any edition.
  static bool isSelf(std::string_view name, std::string_view command, std::string_view path);
  static bool isInSystemFolder(std::string_view path);
  // The processes actually moved, one entry per name, busiest first.
  static std::vector<LoadBalanced::Moved> moved(const std::vector<LoadProcess>& processes);

  bool operator==(const LoadPlan&) const = default;
};

// A span of minutes as it follows "in the last": "minute", "7 minutes",
// "hour", "2 hours"; spans of ten minutes and more in fives.
std::string idleWording(double minutes);

}  // namespace ostrin::tools

template <>
struct ostrin::RawValues<ostrin::tools::LoadPlan::Quitting> {
  static constexpr std::array<std::string_view, 3> texts{"underPressure", "asked", "never"};
};
