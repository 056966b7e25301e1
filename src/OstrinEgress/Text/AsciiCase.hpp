#pragma once
// Case of the ASCII names the web compares without regard to it: schemes,
// hosts, header names, HTML tag names and character set labels. Only "A" to
// "Z" change, so UTF-8 passes through as it is.

#include <string>
#include <string_view>

namespace ostrin::egress {

inline char lowercasedASCII(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string lowercasedASCII(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowercasedASCII(c);
  return out;
}

}  // namespace ostrin::egress
