#pragma once
// The words of a file request as the request reader sees them, the pieces a
// request is cut into, and the reader's fixed vocabulary. Every function is
// pure; every table is built once, on first use, and only read afterwards.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin::engine {

// One word of a request.
struct Word {
  // As written, after trimming and splitting.
  std::string text;
  // The form every comparison uses: lower-cased, apostrophes dropped except
  // in file names.
  std::string lower;
  // The word reads as a file name or a file-name pattern.
  bool isFileName = false;
  // A piece of the request ended after this word before the next piece was
  // joined onto it.
  bool endsPiece = false;

  bool operator==(const Word&) const = default;
};

namespace ReaderWords {

// A phrase of lower-case words; a word ending in "*" matches any word that
// begins with the letters before it.
using Phrase = std::vector<std::string>;

// A stretch of a request between two breaks.
struct Piece {
  struct Conjunction {
    // The conjunction's lower-case form.
    std::string word;
    bool operator==(const Conjunction&) const = default;
  };
  struct Start {
    bool operator==(const Start&) const = default;
  };
  // A comma, or the words of a parenthesised aside.
  struct Comma {
    bool operator==(const Comma&) const = default;
  };
  // A colon, or a dash with a space on both sides.
  struct Colon {
    bool operator==(const Colon&) const = default;
  };
  using Boundary = std::variant<Conjunction, Start, Comma, Colon>;

  Boundary boundary;
  std::vector<Word> words;

  bool operator==(const Piece&) const = default;
};

}  // namespace ReaderWords
}  // namespace ostrin::engine
