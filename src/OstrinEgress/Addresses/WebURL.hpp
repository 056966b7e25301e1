#pragma once
// Web addresses taken apart the one way the network side reads them, so that
// what a check looks at is exactly what a request would be sent to.

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::egress {

struct WebURL {
  // Lower-cased; empty when the text names none.
  std::string scheme;
  // Without percent-encoding and without the brackets of an IPv6 address;
  // may be empty.
  std::string host;
  bool hasCredentials = false;
  // The whole address in its normal form, as it would be sent.
  std::string absolute;
};

// The scheme written at the start of the text, lower-cased; empty when the
// text starts with none.
std::string schemeOf(std::string_view text);

// None when the text does not read as an address with a scheme.
std::optional<WebURL> parseWebURL(std::string_view text);

// The location resolved against the base address; none when the result is
// not an address.
std::optional<WebURL> resolveWebURL(std::string_view base, std::string_view location);

}  // namespace ostrin::egress
