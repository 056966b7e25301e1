#pragma once
// A one-pass reader of HTML that hands out start tags, end tags and text, one
// at a time, with character references decoded. It builds no tree and repairs
// nothing: broken markup is passed over, and the content of script, style,
// title and textarea is taken as raw text up to its own end tag.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::egress {

struct HTMLToken {
  enum class Kind { startTag, endTag, text };
  Kind kind = Kind::text;
  // The lower-cased element name of a tag.
  std::string name;
  // A start tag's attributes by lower-cased name; the first of a name counts.
  std::map<std::string, std::string> attributes;
  // A text token's decoded text.
  std::string text;

  bool operator==(const HTMLToken&) const = default;
};

class HTMLScanner {
 public:
  // `page` is the decoded page as UTF-8; it must outlive the scanner.
  explicit HTMLScanner(std::string_view page) : bytes_(page) {}

  // The next token, or none at the end of the page.
  std::optional<HTMLToken> next();

 private:
  std::optional<HTMLToken> textToken();
  std::optional<HTMLToken> startTag();

  std::string_view bytes_;
  std::size_t position_ = 0;
  // The script, style, title or textarea whose content is read as raw text.
  std::optional<std::string> rawText_;
};

// A run of page bytes as text: character references replaced, invalid UTF-8
// replaced by U+FFFD.
std::string decodedHTMLText(std::string_view bytes);

}  // namespace ostrin::egress
