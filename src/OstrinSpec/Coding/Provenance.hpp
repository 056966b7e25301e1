#pragma once
// Where a piece of data came from: typed by the person, the person's own data,
// content of no known trust, the web, or derived from other data. A tool
// declares the provenance of its output and the engine carries it along.

#include "OstrinSpec/Coding/RawValues.hpp"

namespace ostrin {

enum class Provenance { userTyped, personal, untrusted, web, derived };

template <>
struct RawValues<Provenance> {
  static constexpr std::array<std::string_view, 5> texts{"userTyped", "personal", "untrusted", "web", "derived"};
};

}  // namespace ostrin
