#pragma once
// The words of a load request: whether a request asks to balance the load or
// speed up the computer, describes a slow, hot or loud one with a wish to
// fix it, asks to free memory or to close the apps not in use, and whether it
// forbids closing anything. Fixed patterns over a normalised first line, so a
// request is read the same every time, without the model.

#include "OstrinTools/Load/LoadPlan.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::tools::LoadWords {

struct Order {
  // Move heavy background work.
  bool moving = false;
  LoadPlan::Quitting quitting = LoadPlan::Quitting::underPressure;

  bool operator==(const Order&) const = default;
};

// The order a request gives; none when it is not a load request (a question
// that asks for no fix, several lines, closing tabs or files).
std::optional<Order> order(std::string_view request);
// The first line, lower-cased, with curly apostrophes made straight and every
// run of other characters than letters, digits, apostrophes and spaces made
// one space.
std::string normalized(std::string_view request);
bool isQuestion(std::string_view normalizedText);

}  // namespace ostrin::tools::LoadWords
