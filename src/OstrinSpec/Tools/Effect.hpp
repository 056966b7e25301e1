#pragma once
// What a tool does to the world. A tool's specification holds a set of these;
// the engine reads them to judge what a step may touch.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class Effect { reads, writes, deletes, sends, network, controls };

template <>
struct RawValues<Effect> {
  static constexpr std::array<std::string_view, 6> texts{"reads", "writes", "deletes", "sends", "network", "controls"};
};

}  // namespace ostrin
