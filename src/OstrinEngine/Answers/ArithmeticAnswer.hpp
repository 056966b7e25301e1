#pragma once
// A small sum or a percentage answered exactly: one operation on two numbers,
// or a percentage of a number, worked out in decimal and written back in the
// English form of the person's locale. Anything longer is left to later steps.

#include "OstrinSpec/Language/Locale.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::engine {

// "12 × 7 is 84.", "15% of 80 is 12."; none when the request is no such sum,
// divides by zero, or its result does not fit.
std::optional<std::string> arithmeticAnswer(std::string_view normalised, const Locale& locale);

}  // namespace ostrin::engine
