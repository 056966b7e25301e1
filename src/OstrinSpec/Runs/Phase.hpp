#pragma once
// The stage a run is in: the phase of its latest phase event.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class Phase { intake, route, discover, plan, check, gate, act, verify, compose, done };

template <>
struct RawValues<Phase> {
  static constexpr std::array<std::string_view, 10> texts{"intake", "route", "discover", "plan",    "check",
                                                          "gate",   "act",   "verify",   "compose", "done"};
};

}  // namespace ostrin
