#pragma once
// How a run ended. Stored in receipts by its name.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class Outcome { answered, completed, partial, declined, unable, failed, cancelled, asked };

template <>
struct RawValues<Outcome> {
  static constexpr std::array<std::string_view, 8> texts{"answered", "completed", "partial",   "declined",
                                                         "unable",   "failed",    "cancelled", "asked"};
};

}  // namespace ostrin
