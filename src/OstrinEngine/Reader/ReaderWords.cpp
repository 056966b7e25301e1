#include "OstrinEngine/Reader/ReaderWords.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace ostrin::engine {
namespace {

// The code points of a text; a sequence that is not well-formed UTF-8 comes
// out as a negative number, which no character test accepts.
std::vector<UChar32> scalars(std::string_view text) {
  std::vector<UChar32> out;
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t offset = 0;
  while (offset < length) {
    UChar32 c;
    U8_NEXT(text.data(), offset, length, c);
    out.push_back(c);
  }
  return out;
}

UChar32 firstScalar(std::string_view text) {
  if (text.empty()) return -1;
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t offset = 0;
  UChar32 c;
  U8_NEXT(text.data(), offset, length, c);
  return c;
}

bool isLetter(UChar32 c) {
  return c >= 0 && u_isalpha(c);
}
bool isDigit(UChar32 c) {
  return c >= 0 && u_isdigit(c);
}
bool isWhiteSpace(UChar32 c) {
  return c >= 0 && u_isUWhiteSpace(c);
}

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string withoutApostrophes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\'') out.push_back(c);
  return out;
}

Word madeWord(std::string text, std::string lower, bool isFileName = false) {
  return Word{std::move(text), std::move(lower), isFileName, false};
}

// The words of one part of a chunk cut at "-", "_" and "/".
void appendPartWords(std::string_view part, std::vector<Word>& words) {
  const std::string lower = lowercased(part);
  if (endsWith(lower, "'s")) {
    const std::string_view lowerBase = std::string_view(lower).substr(0, lower.size() - 2);
    if (ReaderWords::wordsBeforeIs().contains(lowerBase)) {
      words.push_back(madeWord(std::string(part.substr(0, part.size() - 2)), std::string(lowerBase)));
      words.push_back(madeWord("is", "is"));
      return;
    }
  }
  if (endsWith(lower, "n't")) {
    words.push_back(madeWord(std::string(part), withoutApostrophes(lower)));
    return;
  }
  const std::string_view base = endsWith(lower, "'s") ? part.substr(0, part.size() - 2) : part;
  const std::string bare = withoutApostrophes(base);
  if (bare.empty()) return;
  words.push_back(madeWord(std::string(part), lowercased(bare)));
}

bool isSentenceBreak(UChar32 c) {
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The walk of `pieces` over one request.
class PieceCutter {
 public:
  explicit PieceCutter(std::string_view request) : text_(std::string(request)) {
    pieces_.push_back({ReaderWords::Piece::Start{}, {}});
  }

  std::vector<ReaderWords::Piece> cut() && {
    const std::size_t n = text_.count();
    for (std::size_t i = 0; i < n; ++i) take(i, n);
    flush();
    if (group_) {
      auto& last = pieces_.back().words;
      last.insert(last.end(), group_->begin(), group_->end());
    }
    for (auto& words : waiting_)
      if (!words.empty()) pieces_.push_back({ReaderWords::Piece::Comma{}, std::move(words)});
    std::erase_if(pieces_, [](const ReaderWords::Piece& piece) { return piece.words.empty(); });
    return std::move(pieces_);
  }

 private:
  CharacterText text_;
  std::vector<ReaderWords::Piece> pieces_;
  std::vector<std::vector<Word>> waiting_;
  std::string chunk_;
  bool inQuotes_ = false;
  std::optional<std::vector<Word>> group_;

  bool whiteAt(std::size_t i) const { return isWhiteSpace(firstScalar(text_.character(i))); }

  bool isDashBreak(std::string_view c, std::size_t i, std::size_t n) const {
    const bool dash = c == "-" || c == "\u2013" || c == "\u2014";
    return dash && i > 0 && i + 1 < n && whiteAt(i - 1) && whiteAt(i + 1);
  }

  void take(std::size_t i, std::size_t n) {
    const std::string_view c = text_.character(i);
    if (c == "\"" || c == "\u201C" || c == "\u201D") {
      flush();
      inQuotes_ = !inQuotes_;
      return;
    }
    if (!inQuotes_) {
      if (c == "(" && !group_) {
        flush();
        group_.emplace();
        return;
      }
      if (c == ")" && group_) {
        flush();
        waiting_.push_back(std::move(*group_));
        group_.reset();
        return;
      }
      if (!group_ && (c == "," || c == ":" || isDashBreak(c, i, n))) {
        flush();
        if (!pieces_.back().words.empty()) {
          if (c == ",")
            ReaderWords::startPiece(ReaderWords::Piece::Comma{}, pieces_, waiting_);
          else
            ReaderWords::startPiece(ReaderWords::Piece::Colon{}, pieces_, waiting_);
        }
        return;
      }
    }
    if (whiteAt(i) || c == "(" || c == ")" || c == "[" || c == "]")
      flush();
    else
      chunk_ += c;
  }

  void flush() {
    static const auto& conjunctions = ReaderWords::conjunctions();
    for (auto& word : ReaderWords::tokens(chunk_)) {
      if (group_) {
        group_->push_back(std::move(word));
      } else if (!inQuotes_ && std::ranges::find(conjunctions, word.lower) != conjunctions.end() &&
                 !pieces_.back().words.empty()) {
        ReaderWords::startPiece(ReaderWords::Piece::Conjunction{word.lower}, pieces_, waiting_);
      } else {
        pieces_.back().words.push_back(std::move(word));
      }
    }
    chunk_.clear();
  }
};

}  // namespace

std::vector<Word> ReaderWords::tokens(std::string_view chunk) {
  std::string text = replacingAll(chunk, "\u2019", "'");
  constexpr std::string_view leading = "'`\"(<[";
  constexpr std::string_view trailing = "'`\".,!?)>]";
  const auto first = text.find_first_not_of(leading);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(trailing);
  if (last == std::string::npos || last < first) return {};
  text = text.substr(first, last + 1 - first);

  if (looksLikeFileName(text)) {
    std::string lower = lowercased(text);
    return {madeWord(std::move(text), std::move(lower), true)};
  }
  std::vector<Word> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto end = std::min(text.find_first_of("-_/", start), text.size());
    if (end > start) appendPartWords(std::string_view(text).substr(start, end - start), words);
    start = end + 1;
  }
  return words;
}

std::vector<Word> ReaderWords::textTokens(std::string_view text) {
  std::vector<Word> words;
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t offset = 0;
  std::int32_t chunkStart = 0;
  const auto takeChunk = [&](std::int32_t end) {
    if (end <= chunkStart) return;
    auto more = tokens(text.substr(static_cast<std::size_t>(chunkStart), static_cast<std::size_t>(end - chunkStart)));
    words.insert(words.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  };
  while (offset < length) {
    const std::int32_t start = offset;
    UChar32 c = 0;
    U8_NEXT(text.data(), offset, length, c);
    if (isWhiteSpace(c)) {
      takeChunk(start);
      chunkStart = offset;
    }
  }
  takeChunk(length);
  return words;
}

bool ReaderWords::looksLikeFileName(std::string_view text) {
  if (startsWith(text, "*.")) text.remove_prefix(1);
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == text.size()) return false;
  const auto extension = scalars(text.substr(dot + 1));
  if (extension.size() > 10) return false;
  if (!std::ranges::all_of(extension, [](UChar32 c) { return isLetter(c) || isDigit(c); })) return false;
  if (!std::ranges::any_of(extension, isLetter)) return false;
  const auto name = scalars(text.substr(0, dot));
  return name.empty() || std::ranges::any_of(name, [](UChar32 c) { return isLetter(c) || isDigit(c); });
}

std::vector<ReaderWords::Piece> ReaderWords::pieces(std::string_view request) {
  return PieceCutter(request).cut();
}

void ReaderWords::startPiece(Piece::Boundary boundary, std::vector<Piece>& pieces,
                             std::vector<std::vector<Word>>& waiting) {
  for (auto& words : waiting)
    if (!words.empty()) pieces.push_back({Piece::Comma{}, std::move(words)});
  waiting.clear();
  pieces.push_back({std::move(boundary), {}});
}

std::vector<std::string> ReaderWords::sentences(std::string_view text) {
  const CharacterText characters{std::string(text)};
  std::vector<std::string> out;
  std::string sentence;
  const auto keep = [&] {
    const auto trimmed = trimmingSpaces(sentence);
    if (!trimmed.empty()) out.emplace_back(trimmed);
    sentence.clear();
  };
  const std::size_t n = characters.count();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view c = characters.character(i);
    bool ends = c == "?" || c == "!" || c == ";" || isSentenceBreak(firstScalar(c));
    if (c == ".") {
      if (i + 1 == n) {
        ends = true;
      } else {
        const std::string_view next = characters.character(i + 1);
        ends = next == "\"" || isWhiteSpace(firstScalar(next));
      }
    }
    if (ends)
      keep();
    else
      sentence += c;
  }
  keep();
  return out;
}

bool ReaderWords::matchesAt(const Phrase& pattern, const std::vector<Word>& words, std::ptrdiff_t at) {
  if (at < 0) return false;
  const auto start = static_cast<std::size_t>(at);
  if (start > words.size() || pattern.size() > words.size() - start) return false;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    const std::string_view p = pattern[k];
    const std::string& lower = words[start + k].lower;
    const bool matches = endsWith(p, "*") ? startsWith(lower, p.substr(0, p.size() - 1)) : lower == p;
    if (!matches) return false;
  }
  return true;
}

std::optional<std::string> ReaderWords::patternExtension(std::string_view lower, bool isFileName) {
  if (!isFileName) return std::nullopt;
  if (startsWith(lower, "*.")) lower.remove_prefix(1);
  if (!startsWith(lower, ".")) return std::nullopt;
  return std::string(lower.substr(1));
}

bool ReaderWords::isOneOf(std::string_view word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

bool ReaderWords::startsCapitalised(std::string_view text) {
  const UChar32 c = firstScalar(text);
  return c >= 0 && u_isupper(c);
}

std::vector<Word> ReaderWords::withoutLinkWords(const std::vector<Word>& words) {
  const auto& links = linkWords();
  std::vector<Word> out;
  for (const auto& word : words)
    if (word.isFileName || std::ranges::find(links, word.lower) == links.end()) out.push_back(word);
  return out;
}

}  // namespace ostrin::engine

std::size_t std::hash<ostrin::engine::Word>::operator()(const ostrin::engine::Word& value) const noexcept {
  return ostrin::hashFields(value.text, value.lower, value.isFileName, value.endsPiece);
}
