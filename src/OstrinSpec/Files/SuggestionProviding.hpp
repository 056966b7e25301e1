#pragma once
// A source of proposals for the person. Calls block the calling task until
// the cards are made; a source answers an empty list rather than failing.

#include "OstrinSpec/Files/SuggestionCard.hpp"

#include <stop_token>
#include <vector>

namespace ostrin {

class SuggestionProviding {
 public:
  virtual ~SuggestionProviding();

  // The cards, in the order the source makes them; none when stopped.
  virtual std::vector<SuggestionCard> suggestions(std::stop_token stop) = 0;
};

}  // namespace ostrin
