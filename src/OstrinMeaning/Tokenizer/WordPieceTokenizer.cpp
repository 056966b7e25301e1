#include "OstrinMeaning/Tokenizer/WordPieceTokenizer.hpp"

#include "OstrinMeaning/Encoder/MeaningModelError.hpp"
#include "Platform/Files/FileOpening.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ostrin::meaning {
namespace {

constexpr std::size_t longestWord = 100;

const icu::Normalizer2& normalizer(bool composed) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* instance =
      composed ? icu::Normalizer2::getNFCInstance(status) : icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status) || instance == nullptr) throw std::runtime_error("ICU has no normalizer");
  return *instance;
}

std::u32string scalars(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    result.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return result;
}

void appendUTF8(std::string& out, char32_t c) {
  char buffer[4];
  std::int32_t length = 0;
  UBool failed = false;
  U8_APPEND(reinterpret_cast<std::uint8_t*>(buffer), length, 4, static_cast<UChar32>(c), failed);
  if (!failed) out.append(buffer, static_cast<std::size_t>(length));
}

std::string utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char32_t c : text) appendUTF8(out, c);
  return out;
}

// The composed form under which pieces are filed, so that a piece written
// decomposed finds its entry written composed.
std::string filed(std::string text) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) return text;
  const auto& nfc = normalizer(true);
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  if (nfc.isNormalized(unicode, status) && U_SUCCESS(status)) return text;
  status = U_ZERO_ERROR;
  const icu::UnicodeString composed = nfc.normalize(unicode, status);
  if (U_FAILURE(status)) return text;
  std::string result;
  composed.toUTF8String(result);
  return result;
}

bool isCJKIdeograph(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2A6DF) ||
         (c >= 0x2A700 && c <= 0x2CEAF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F);
}

bool isWhiteSpace(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool isPunctuation(char32_t c) {
  if ((c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E)) {
    return true;
  }
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_P_MASK) != 0;
}

// Control, format, surrogate, private use and unassigned characters.
bool isDroppedControl(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_C_MASK) != 0;
}

bool isNonspacingMark(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_MN_MASK) != 0;
}

// The full lower-case mapping of one character, which may be several.
void appendLowercased(std::u32string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(c >= U'A' && c <= U'Z' ? c + 32 : c);
    return;
  }
  UChar source[2];
  std::int32_t length = 0;
  U16_APPEND_UNSAFE(source, length, static_cast<UChar32>(c));
  UChar lowered[8];
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t loweredLength = u_strToLower(lowered, 8, source, length, "", &status);
  if (U_FAILURE(status)) {
    out.push_back(c);
    return;
  }
  for (std::int32_t at = 0; at < loweredLength;) {
    UChar32 mapped = 0;
    U16_NEXT(lowered, at, loweredLength, mapped);
    out.push_back(static_cast<char32_t>(mapped));
  }
}

std::string readFile(const std::filesystem::path& file) {
  const auto failure = [](int error) {
    return MeaningModelError::unavailable("the vocabulary cannot be read (" + std::string(std::strerror(error)) + ")");
  };
  auto opened = platform::openRegularFileToRead(file.string());
  if (opened.error != 0) throw failure(opened.error);
  std::string text;
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(opened.descriptor.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw failure(errno);
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) throw failure(EFBIG);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t at = 0; at < length;) {
    UChar32 c = 0;
    U8_NEXT(bytes, at, length, c);
    if (c < 0) throw MeaningModelError::unavailable("the vocabulary cannot be read (it is not UTF-8 text)");
  }
  return text;
}

}  // namespace

WordPieceTokenizer::WordPieceTokenizer(const std::vector<std::string>& tokens) {
  const std::size_t count = std::min<std::size_t>(tokens.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) + 1);
  for (std::size_t line = 0; line < count; ++line) {
    vocabulary.try_emplace(filed(tokens[line]), static_cast<std::int32_t>(line));
  }
  const auto id = [&](const char* piece) -> std::int32_t {
    const auto found = vocabulary.find(piece);
    if (found == vocabulary.end()) {
      throw MeaningModelError::unavailable("the vocabulary has no [UNK], [CLS], [SEP] or [PAD]");
    }
    return found->second;
  };
  unknown = id("[UNK]");
  classify = id("[CLS]");
  separator = id("[SEP]");
  padding = id("[PAD]");
}

WordPieceTokenizer WordPieceTokenizer::contentsOf(const std::filesystem::path& file) {
  const std::string text = readFile(file);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (lines.back().empty()) lines.pop_back();
  for (auto& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  return WordPieceTokenizer(lines);
}

std::vector<std::int32_t> WordPieceTokenizer::encode(std::string_view text, std::int64_t maximumLength) const {
  const auto pieces = pieceIDs(text);
  const std::int64_t room = maximumLength - 2;
  const auto kept = room > 0 ? std::min<std::size_t>(static_cast<std::size_t>(room), pieces.size()) : 0;
  std::vector<std::int32_t> ids;
  ids.reserve(kept + 2);
  ids.push_back(classify);
  ids.insert(ids.end(), pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(kept));
  ids.push_back(separator);
  return ids;
}

std::vector<std::int32_t> WordPieceTokenizer::pieceIDs(std::string_view text) const {
  std::vector<std::int32_t> ids;
  for (const auto& word : words(clean(text))) {
    const auto pieces = wordPieces(word);
    ids.insert(ids.end(), pieces.begin(), pieces.end());
  }
  return ids;
}

std::u32string WordPieceTokenizer::clean(std::string_view text) {
  std::u32string first;
  first.reserve(text.size());
  for (const char32_t c : scalars(text)) {
    if (c == 0 || c == 0xFFFD) continue;
    if (c == U'\t' || c == U'\n' || c == U'\r') {
      first.push_back(U' ');
    } else if (isDroppedControl(c)) {
      continue;
    } else if (isWhiteSpace(c)) {
      first.push_back(U' ');
    } else if (isCJKIdeograph(c)) {
      first += U' ';
      first += c;
      first += U' ';
    } else {
      first.push_back(c);
    }
  }
  if (first.empty()) return first;

  const bool ascii = std::all_of(first.begin(), first.end(), [](char32_t c) { return c < 0x80; });
  std::u32string decomposed;
  if (ascii) {
    decomposed = std::move(first);
  } else {
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(first.data()), static_cast<int32_t>(first.size()));
    const icu::UnicodeString normalized = normalizer(false).normalize(unicode, status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU could not decompose a text");
    for (std::int32_t at = 0; at < normalized.length();) {
      const UChar32 c = normalized.char32At(at);
      decomposed.push_back(static_cast<char32_t>(c));
      at += U16_LENGTH(c);
    }
  }

  std::u32string cleaned;
  cleaned.reserve(decomposed.size());
  for (const char32_t c : decomposed) {
    if (c >= 0x80 && isNonspacingMark(c)) continue;
    appendLowercased(cleaned, c);
  }
  return cleaned;
}

std::vector<std::u32string> WordPieceTokenizer::words(const std::u32string& cleaned) {
  std::vector<std::u32string> result;
  std::u32string current;
  const auto endWord = [&] {
    if (!current.empty()) result.push_back(std::move(current));
    current.clear();
  };
  for (const char32_t c : cleaned) {
    if (isWhiteSpace(c)) {
      endWord();
    } else if (isPunctuation(c)) {
      endWord();
      result.push_back(std::u32string(1, c));
    } else {
      current.push_back(c);
    }
  }
  endWord();
  return result;
}

std::vector<std::int32_t> WordPieceTokenizer::wordPieces(const std::u32string& word) const {
  if (word.size() > longestWord) return {unknown};
  std::vector<std::int32_t> pieces;
  std::size_t start = 0;
  while (start < word.size()) {
    bool found = false;
    for (std::size_t end = word.size(); end > start; --end) {
      std::string candidate = start > 0 ? "##" : "";
      candidate += utf8(std::u32string_view(word).substr(start, end - start));
      const auto entry = vocabulary.find(filed(std::move(candidate)));
      if (entry != vocabulary.end()) {
        pieces.push_back(entry->second);
        start = end;
        found = true;
        break;
      }
    }
    if (!found) return {unknown};
  }
  return pieces;
}

}  // namespace ostrin::meaning
