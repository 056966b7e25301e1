#include "Platform/Documents/DocumentText.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::platform {
namespace {

// Groups nest no deeper than this in any document a word processor writes;
// deeper nesting is damage, or an attempt to exhaust memory.
constexpr std::size_t deepestGroup = 4096;

// Groups whose contents are not text: tables of fonts, colours and styles,
// document properties, pictures, objects, headers and footers, field codes.
bool isHiddenDestination(std::string_view word) {
  static constexpr std::array<std::string_view, 33> words{
      "fonttbl",   "colortbl",  "stylesheet", "info",      "pict",         "object",     "objdata",
      "header",    "headerl",   "headerr",    "headerf",   "footer",       "footerl",    "footerr",
      "footerf",   "footnote",  "fldinst",    "themedata", "colorschememapping", "datastore", "latentstyles",
      "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "mmathPr", "pgdsctbl",
      "nonshppict", "xe",       "tc",          "filetbl",   "revtbl"};
  for (const auto hidden : words) {
    if (word == hidden) return true;
  }
  return false;
}

struct GroupState {
  bool hidden = false;
  // Characters to pass over after a \u escape (\uc).
  int fallbackLength = 1;
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  DocumentText read() {
    std::vector<GroupState> groups;
    GroupState state;
    int skipFallback = 0;
    bool pendingIgnorable = false;
    while (at_ < bytes_.size()) {
      const char c = bytes_[at_];
      if (c == '{') {
        ++at_;
        flushBytes();
        if (groups.size() >= deepestGroup) return DocumentText::failed("The file is damaged.");
        groups.push_back(state);
        pendingIgnorable = false;
        skipFallback = 0;
        continue;
      }
      if (c == '}') {
        ++at_;
        flushBytes();
        if (groups.empty()) break;  // the document's own group has ended
        state = groups.back();
        groups.pop_back();
        skipFallback = 0;
        continue;
      }
      if (c == '\\') {
        ++at_;
        if (at_ >= bytes_.size()) break;
        const char next = bytes_[at_];
        if (isLetter(next)) {
          const auto [word, parameter] = controlWord();
          if (skipFallback > 0) {
            --skipFallback;
            continue;
          }
          if (word == "bin") {
            // Raw bytes follow; they are never text.
            flushBytes();
            const std::size_t length = parameter && *parameter > 0 ? static_cast<std::size_t>(*parameter) : 0;
            at_ = length >= bytes_.size() - at_ ? bytes_.size() : at_ + length;
            continue;
          }
          if (pendingIgnorable || isHiddenDestination(word)) state.hidden = true;
          pendingIgnorable = false;
          if (word == "uc") {
            state.fallbackLength = parameter ? static_cast<int>(std::clamp<long long>(*parameter, 0, 16)) : 1;
            continue;
          }
          if (word == "ansicpg" && parameter) {
            codePage_ = *parameter;
            continue;
          }
          if (word == "mac") {
            codePage_ = 10000;
            continue;
          }
          if (state.hidden) continue;
          if (word == "u" && parameter) {
            flushBytes();
            unicode(*parameter);
            skipFallback = state.fallbackLength;
            continue;
          }
          flushBytes();
          wordText(word);
          continue;
        }
        ++at_;
        if (next == '\'') {
          const auto byte = hexByte();
          if (skipFallback > 0) {
            --skipFallback;
            continue;
          }
          if (byte && !state.hidden) pending_ += static_cast<char>(*byte);
          continue;
        }
        if (skipFallback > 0) {
          --skipFallback;
          continue;
        }
        if (next == '*') {
          pendingIgnorable = true;
          continue;
        }
        if (state.hidden) continue;
        flushBytes();
        switch (next) {
          case '\\':
          case '{':
          case '}':
            out_ += next;
            break;
          case '~':
            appendUTF8(out_, 0xA0);
            break;
          case '_':
            appendUTF8(out_, 0x2011);
            break;
          case '\n':
          case '\r':
            out_ += '\n';
            break;
          default:  // \- (an optional hyphen) and unknown symbols show nothing
            break;
        }
        continue;
      }
      ++at_;
      if (c == '\r' || c == '\n') continue;
      if (skipFallback > 0) {
        --skipFallback;
        continue;
      }
      pendingIgnorable = false;
      if (state.hidden) continue;
      if (static_cast<unsigned char>(c) < 0x80) {
        flushBytes();
        if (c != '\0') out_ += c;
      } else {
        pending_ += c;
      }
    }
    flushBytes();
    return DocumentText::read(std::move(out_));
  }

 private:
  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  std::pair<std::string_view, std::optional<long long>> controlWord() {
    const std::size_t start = at_;
    while (at_ < bytes_.size() && isLetter(bytes_[at_]) && at_ - start < 32) ++at_;
    const std::string_view word = bytes_.substr(start, at_ - start);
    std::optional<long long> parameter;
    bool negative = false;
    if (at_ < bytes_.size() && bytes_[at_] == '-' && at_ + 1 < bytes_.size() && isDigit(bytes_[at_ + 1])) {
      negative = true;
      ++at_;
    }
    if (at_ < bytes_.size() && isDigit(bytes_[at_])) {
      long long value = 0;
      std::size_t digits = 0;
      while (at_ < bytes_.size() && isDigit(bytes_[at_])) {
        if (digits++ < 10) value = value * 10 + (bytes_[at_] - '0');
        ++at_;
      }
      parameter = negative ? -value : value;
    }
    if (at_ < bytes_.size() && bytes_[at_] == ' ') ++at_;
    return {word, parameter};
  }

  std::optional<unsigned char> hexByte() {
    const auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (bytes_.size() - at_ < 2) {
      at_ = bytes_.size();
      return std::nullopt;
    }
    const int high = digit(bytes_[at_]);
    const int low = digit(bytes_[at_ + 1]);
    at_ += 2;
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<unsigned char>(high * 16 + low);
  }

  void unicode(long long value) {
    if (value < 0) value += 65536;
    if (value < 0 || value > 0xFFFF) return;
    const auto unit = static_cast<char32_t>(value);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      highSurrogate_ = unit;
      return;
    }
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      if (highSurrogate_ != 0) appendUTF8(out_, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      highSurrogate_ = 0;
      return;
    }
    highSurrogate_ = 0;
    if (unit != 0) appendUTF8(out_, unit);
  }

  void wordText(std::string_view word) {
    struct Output {
      std::string_view word;
      char32_t character;
    };
    static constexpr std::array<Output, 20> outputs{{{"par", '\n'},
                                                     {"line", '\n'},
                                                     {"row", '\n'},
                                                     {"page", '\n'},
                                                     {"sect", '\n'},
                                                     {"tab", '\t'},
                                                     {"cell", '\t'},
                                                     {"emdash", 0x2014},
                                                     {"endash", 0x2013},
                                                     {"bullet", 0x2022},
                                                     {"lquote", 0x2018},
                                                     {"rquote", 0x2019},
                                                     {"ldblquote", 0x201C},
                                                     {"rdblquote", 0x201D},
                                                     {"emspace", 0x2003},
                                                     {"enspace", 0x2002},
                                                     {"qmspace", 0x2005},
                                                     {"zwj", 0x200D},
                                                     {"zwnj", 0x200C},
                                                     {"zwbo", 0x200B}}};
    for (const auto& output : outputs) {
      if (word == output.word) {
        appendUTF8(out_, output.character);
        return;
      }
    }
  }

  // Bytes given as \'hh or as raw high bytes, decoded together so that the
  // multi-byte code page UTF-8 reads right.
  void flushBytes() {
    if (pending_.empty()) return;
    if (codePage_ == 65001 && isValidUTF8(pending_)) {
      out_ += pending_;
    } else if (codePage_ == 10000) {
      for (const char byte : pending_) appendUTF8(out_, macRoman(static_cast<unsigned char>(byte)));
    } else if (auto decoded = decodeWindows1252(pending_)) {
      out_ += *decoded;
    } else {
      out_ += decodeLatin1(pending_);
    }
    pending_.clear();
  }

  static char32_t macRoman(unsigned char byte) {
    static constexpr std::array<char16_t, 128> high{
        0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
        0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
        0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
        0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
        0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
        0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
        0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
        0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
        0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
        0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};
    return byte < 0x80 ? byte : high[byte - 0x80];
  }

  std::string_view bytes_;
  std::size_t at_ = 0;
  std::string out_;
  std::string pending_;
  long long codePage_ = 1252;
  char32_t highSurrogate_ = 0;
};

}  // namespace

DocumentText rtfText(std::string_view bytes) {
  if (!bytes.starts_with("{\\rtf")) return DocumentText::failed("It is not an RTF document.");
  // The document's own group is read by the loop like any other.
  return Reader(bytes).read();
}

}  // namespace ostrin::platform
