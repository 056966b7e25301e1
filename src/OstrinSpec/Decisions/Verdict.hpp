#pragma once
// What the confidence gate makes of an answer: confident enough to act for its
// risk, confident enough only with the person's agreement, or not confident
// enough. Recorded with every decision, so it has a fixed JSON text.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class Verdict { act, confirm, escalate };

template <>
struct RawValues<Verdict> {
  static constexpr std::array<std::string_view, 3> texts{"act", "confirm", "escalate"};
};

}  // namespace ostrin
