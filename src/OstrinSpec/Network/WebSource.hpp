#pragma once
// The outside services a tool or a run may ask: the weather, places, the
// encyclopedia, the open web, and map areas.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <string>
#include <string_view>

namespace ostrin {

enum class WebSource { weather, places, facts, openWeb, area };

template <>
struct RawValues<WebSource> {
  static constexpr std::array<std::string_view, 5> texts{"weather", "places", "facts", "open_web", "area"};
};

// Where the words go when the source is asked, in one sentence for the
// question the engine asks before a step uses it.
std::string consentSentence(std::string_view words, WebSource source);

}  // namespace ostrin
