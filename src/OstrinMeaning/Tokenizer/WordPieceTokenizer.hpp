#pragma once
// Text into the integer ids that the passage encoder's model takes: an
// uncased word-piece tokenizer. Text is cleaned, decomposed, stripped of
// accents and lower-cased, split into words at white space and punctuation,
// and each word is cut greedily into the longest pieces the vocabulary holds
// ("##" marks a piece that continues a word). The encoder pads; the tokenizer
// only frames the ids with the classify and separator ids.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ostrin::meaning {

struct WordPieceTokenizer {
  // Piece text, in its composed (NFC) form, to id: the number of the line it
  // first stands on.
  std::unordered_map<std::string, std::int32_t> vocabulary;
  std::int32_t unknown = 0;
  std::int32_t classify = 0;
  std::int32_t separator = 0;
  std::int32_t padding = 0;

  // The pieces in line order. Throws MeaningModelError when "[UNK]", "[CLS]",
  // "[SEP]" or "[PAD]" is missing.
  explicit WordPieceTokenizer(const std::vector<std::string>& tokens);
  // A vocabulary file of UTF-8 lines. Throws MeaningModelError when it cannot
  // be read or lacks one of the four.
  static WordPieceTokenizer contentsOf(const std::filesystem::path& file);

  // classify, at most maximumLength − 2 piece ids (the text's first), separator.
  std::vector<std::int32_t> encode(std::string_view text, std::int64_t maximumLength) const;
  // Every piece id of the text, unframed and uncut.
  std::vector<std::int32_t> pieceIDs(std::string_view text) const;

  // Control characters and U+FFFD dropped, white space made blanks, blanks
  // put around CJK ideographs; then decomposed, nonspacing marks dropped and
  // everything lower-cased. Invalid UTF-8 counts as U+FFFD.
  static std::u32string clean(std::string_view text);
  // Split at white space (dropped) and at punctuation (kept, one character a word).
  static std::vector<std::u32string> words(const std::u32string& cleaned);
  // The word's longest-first pieces, or unknown alone for a word longer than
  // 100 characters or one the vocabulary cannot cut.
  std::vector<std::int32_t> wordPieces(const std::u32string& word) const;
};

}  // namespace ostrin::meaning
