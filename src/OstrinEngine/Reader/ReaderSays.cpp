#include "OstrinEngine/Reader/Reader.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"

#include <array>

namespace ostrin::engine {
namespace {

// Tried in this order; the first one found wins.
constexpr std::array<std::string_view, 11> sayMarkers{
    "that just says", "that says",      "which says",          "saying",          "that reads",      "which reads",
    "with the text",  "with the words", "containing the text", "that should say", "that should read"};
constexpr std::array<std::string_view, 4> leadingQuotes{":", "\"", "\u201C", "'"};
constexpr std::array<std::string_view, 4> trailingQuotes{"\"", "\u201D", "'", "."};

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The markers are plain ASCII, and no other character lower-cases to ASCII
// letters or spaces that could complete one, so comparing ASCII letters
// without case finds a marker at the offset it has in the lower-cased text.
bool matchesAt(std::string_view text, std::size_t at, std::string_view lowerPattern) {
  if (at > text.size() || text.size() - at < lowerPattern.size()) return false;
  for (std::size_t index = 0; index < lowerPattern.size(); ++index) {
    if (asciiLower(text[at + index]) != lowerPattern[index]) return false;
  }
  return true;
}

std::size_t find(std::string_view text, std::string_view lowerPattern) {
  for (std::size_t at = 0; at + lowerPattern.size() <= text.size(); ++at) {
    if (matchesAt(text, at, lowerPattern)) return at;
  }
  return std::string_view::npos;
}

template <std::size_t Count>
std::string_view startingWithOneOf(std::string_view text, const std::array<std::string_view, Count>& prefixes) {
  for (const auto prefix : prefixes) {
    if (text.starts_with(prefix)) return prefix;
  }
  return {};
}

template <std::size_t Count>
std::string_view endingWithOneOf(std::string_view text, const std::array<std::string_view, Count>& suffixes) {
  for (const auto suffix : suffixes) {
    if (text.ends_with(suffix)) return suffix;
  }
  return {};
}

}  // namespace

Reader::SaysSplit Reader::splitSaysText(std::string_view text) {
  for (const auto marker : sayMarkers) {
    std::size_t instructionsEnd = 0;
    std::size_t saysStart = 0;
    const std::string spaced = " " + std::string(marker);
    if (const auto at = find(text, spaced); at != std::string_view::npos) {
      instructionsEnd = at;
      saysStart = at + spaced.size();
    } else if (matchesAt(text, 0, marker)) {
      saysStart = marker.size();
    } else {
      continue;
    }
    std::string_view says = trimmingSpaces(text.substr(saysStart));
    for (auto quote = startingWithOneOf(says, leadingQuotes); !quote.empty();
         quote = startingWithOneOf(says, leadingQuotes)) {
      says = trimmingSpaces(says.substr(quote.size()));
    }
    for (auto quote = endingWithOneOf(says, trailingQuotes); !quote.empty();
         quote = endingWithOneOf(says, trailingQuotes)) {
      says.remove_suffix(quote.size());
    }
    SaysSplit split{std::string(text.substr(0, instructionsEnd)), std::nullopt};
    if (!says.empty()) split.says = std::string(says);
    return split;
  }
  return {std::string(text), std::nullopt};
}

}  // namespace ostrin::engine
