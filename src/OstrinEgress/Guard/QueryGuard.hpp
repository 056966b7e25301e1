#pragma once
// Whether a person's words may leave the computer as a search: empty and
// over-long queries are refused, and so are queries that carry a file path,
// an e-mail address, the computer's user name, something that looks like a
// password or key, or a long number that could be a phone, card or account
// number. The refusal names what was found.

#include "OstrinSpec/Network/EgressError.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace ostrin::egress {

struct QueryGuard {
  using Refusal = QueryRefusal;

  // The user names to keep out of queries; those shorter than 4 characters
  // are never looked for.
  std::set<std::string> userNames;
  std::int64_t maximumCharacters = 300;
  // The most digits a run of digits may have.
  std::int64_t longestNumber = 8;

  bool operator==(const QueryGuard&) const = default;

  // None when the query may leave, else the first rule it breaks.
  std::optional<Refusal> refusal(std::string_view query) const;
  // Throws the refusal as EgressError queryRefused.
  void check(std::string_view query) const;
};

// This account's user names: its login name and its home folder's name.
std::set<std::string> userNamesOfThisComputer();

}  // namespace ostrin::egress
