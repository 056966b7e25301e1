#pragma once
// An instant, as records hold it. Kept in a header of its own so that records
// with dates need not include the JSON coder.

#include <chrono>

namespace ostrin {

using Date = std::chrono::system_clock::time_point;

}  // namespace ostrin
