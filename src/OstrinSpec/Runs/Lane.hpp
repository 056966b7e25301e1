#pragma once
// The part of the engine that emitted an event. The stage display lays its
// columns out in case order, so the order is part of the meaning.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class Lane { intake, router, discovery, planner, checker, gate, binder, door, verifier, composer };

template <>
struct RawValues<Lane> {
  static constexpr std::array<std::string_view, 10> texts{"intake", "router", "discovery", "planner",  "checker",
                                                          "gate",   "binder", "door",      "verifier", "composer"};
};

}  // namespace ostrin
