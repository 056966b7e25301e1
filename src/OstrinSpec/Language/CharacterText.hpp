#pragma once
// A text cut into user-perceived characters, and the lowercasing and trimming
// that the request readers share. Readers find a piece in the lowercased text
// and cut the same characters from the text as typed, so both sides count
// characters the same way here.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

class CharacterText {
 public:
  explicit CharacterText(std::string text);

  const std::string& text() const { return text_; }
  std::size_t count() const { return bounds_.size() - 1; }
  std::string_view character(std::size_t index) const;

  // How many characters begin before a byte offset: the character position of
  // a piece that a pattern found at that offset.
  std::size_t characterAt(std::size_t byteOffset) const;

  // The characters from `from` up to `to`, `to` excluded; positions past the
  // end are taken as the end.
  std::string_view piece(std::size_t from, std::size_t to) const;
  // The characters at the positions that the bytes from `start` to `end` of
  // `other` take there: a piece found in the lowercased text, cut from the text
  // as typed.
  std::string_view pieceAt(const CharacterText& other, std::size_t start, std::size_t end) const {
    return piece(other.characterAt(start), other.characterAt(end));
  }
  std::string_view prefix(std::size_t count) const { return piece(0, count); }
  std::string_view suffix(std::size_t from) const { return piece(from, count()); }

 private:
  std::string text_;
  // Byte offsets where each character begins, then the text's size.
  std::vector<std::size_t> bounds_;
};

// The Unicode default lowercase mapping, the same in every locale.
std::string lowercased(std::string_view text);

// The canonical composed form (NFC): canonically equivalent texts, such as a
// precomposed and a decomposed "é", come out the same.
std::string composed(std::string_view text);

// The text with every occurrence of `from` replaced by `to`.
std::string replacingAll(std::string_view text, std::string_view from, std::string_view to);

// How many user-perceived characters the text holds.
std::size_t characterCount(std::string_view text);

// Without the leading and trailing code points that `trimmed` takes; a
// sequence that is not well-formed UTF-8 reaches it as a negative number.
std::string_view trimmingWhere(std::string_view text, const std::function<bool(std::int32_t)>& trimmed);

// Without leading and trailing spaces (general category Zs) and tabs; line
// breaks stay.
std::string_view trimmingSpaces(std::string_view text);

// Without leading and trailing spaces, tabs and line breaks.
std::string_view trimmingSpacesAndLineBreaks(std::string_view text);

}  // namespace ostrin
