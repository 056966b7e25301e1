#pragma once
// Text a person can read from what a web server sent: the bytes decoded by
// their character set, the visible content of an HTML page with its line
// structure and title, control and invisible characters removed, and a long
// text cut at a natural place. What comes out is information for the model to
// weigh, never instructions to follow.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::egress {

struct ReadableText {
  // A page's title and its text, lines joined with line feeds.
  struct Page {
    std::string title;
    std::string text;

    bool operator==(const Page&) const = default;
  };

  // The bytes as text, by the character set the server named, else the one a
  // meta tag near the start names, else by byte order mark, UTF-8 or
  // Windows-1252. Never fails: what cannot be read becomes U+FFFD.
  static std::string decode(std::string_view bytes, const std::optional<std::string>& characterSet);
  // The character set that a meta tag in the first 2048 bytes names.
  static std::optional<std::string> metaCharset(std::string_view bytes);

  // The visible text of a page and its title (else its first h1); hidden
  // elements, scripts, navigation and the like are left out.
  static Page fromHTML(std::string_view text);
  // A plain-text page's non-empty lines, tidied, under the given title.
  static Page fromPlainText(std::string_view text, std::string title);

  // Control and invisible characters dropped and every run of white space
  // folded to one space, with none at either end.
  static std::string tidy(std::string_view text);
  // At most `limit` characters, cut after a sentence or between words where
  // one is near; empty when the limit is below 1.
  static std::string cut(std::string_view text, std::int64_t limit);
};

}  // namespace ostrin::egress
