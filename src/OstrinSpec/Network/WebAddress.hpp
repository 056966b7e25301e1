#pragma once
// Pure tests about web addresses and the words of requests: whether a piece
// of text is a web address, so that a page can be read from it and an address
// among a request's words is told from other words.

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace ostrin {

struct WebAddress {
  WebAddress() = delete;

  // Whether the text is a web address: an optional "https://" or "http://",
  // a host of dot-separated labels of letters, numbers and inner hyphens
  // (after any "user@" part and before any ":port", path, query or fragment)
  // whose last label is letters only. Without a scheme or a "www." beginning
  // the last label must also be one of topLevelDomains, and an "@" is refused.
  // Case does not matter; surrounding white space makes it false.
  static bool isWebAddress(std::string_view text);

  // The endings that make a bare host name count as an address.
  static const std::set<std::string, std::less<>>& topLevelDomains();
};

}  // namespace ostrin
