#pragma once
// The words of one turn of the conversation: the sentence in the person's
// bubble and the line that says where a request came from.

#include <optional>
#include <string>
#include <string_view>

namespace ostrin {

struct RunState;

namespace Turns {

struct Origin {
  std::string text;
  std::string accessibility;
  std::string symbol;
  bool operator==(const Origin&) const = default;
};

// The request's first non-empty line; the whole request when it has none.
std::string sentence(std::string_view request);
// A routine before a shortcut before a page; none for the person's own request.
std::optional<Origin> origin(const RunState& run);

}  // namespace Turns

}  // namespace ostrin
