#include "OstrinSpec/Language/PatternGuards.hpp"

#include <algorithm>

namespace ostrin::PatternGuards {
namespace {

char asciiLowercaseOf(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool mayHoldIgnoringCase(std::string_view text, std::string_view word) {
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    return true;
  }
  const auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return asciiLowercaseOf(a) == asciiLowercaseOf(b);
  });
  return found != text.end() || word.empty();
}

}  // namespace ostrin::PatternGuards
