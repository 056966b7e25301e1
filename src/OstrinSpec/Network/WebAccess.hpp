#pragma once
// The person's choice about using the internet: not decided yet, allowed, or
// switched off. Settings show it and the engine's consent question sets it.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class WebAccess { ask, allowed, off };

template <>
struct RawValues<WebAccess> {
  static constexpr std::array<std::string_view, 3> texts{"ask", "allowed", "off"};
};

}  // namespace ostrin
