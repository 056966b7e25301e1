#pragma once
// Sending a search to the person's own browser: the application does not
// search the web itself, and says so with an offer to search in Safari.

#include "OstrinSpec/Runs/ReplyOffer.hpp"

#include <string>
#include <string_view>

namespace ostrin::OpenWeb {

// The reply that earns the offer.
inline constexpr std::string_view sentence =
    "Ostrin doesn't search the web itself. Search in Safari looks it up with your own search engine. Nothing was "
    "sent.";
inline constexpr std::string_view title = "Search in Safari";

// "Search in Safari", searching for the given words.
ReplyOffer offer(std::string searchWords);

}  // namespace ostrin::OpenWeb
