#pragma once
// One proposal offered to the person beside the request field: what it is
// about, a figure, a line of explanation, the symbol shown with it and the
// request, in the person's words, that acts on it when chosen.

#include <string>

namespace ostrin {

struct SuggestionCard {
  std::string id;
  std::string title;
  std::string metric;
  std::string detail;
  std::string symbol;
  std::string request;

  bool operator==(const SuggestionCard&) const = default;
};

}  // namespace ostrin
