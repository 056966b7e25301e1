#pragma once
// The tabs of the activity page, which the check-up's actions and the
// activity reader name.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <array>
#include <string_view>

namespace ostrin {

enum class ActivityTab { cpu, memory, energy, disk, network, agents };

template <>
struct RawValues<ActivityTab> {
  static constexpr std::array<std::string_view, 6> texts{"cpu", "memory", "energy", "disk", "network", "agents"};
};

// "CPU", "Memory", "Energy", "Disk", "Network", "Agents".
std::string_view title(ActivityTab tab);
std::string_view symbolName(ActivityTab tab);

}  // namespace ostrin
