#include "Ostrin_Kivo/Settings/BinaryPlist.hpp"

#include <QByteArray>

#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace ostrin::kivo {

namespace {

constexpr std::string_view binaryPlistMagic = "bplist00";
constexpr std::size_t binaryPlistTrailerSize = 32;
// Settings files are small and flat; these bounds keep a hostile file from
// exhausting the stack or, through shared references, the memory.
constexpr int binaryPlistDeepest = 64;
constexpr std::size_t binaryPlistMostValues = 100'000;

[[noreturn]] void binaryPlistFails(const std::string& why) {
  throw BinaryPlistError("The binary property list cannot be read: " + why + ".");
}

[[noreturn]] void binaryPlistFailsAt(std::size_t offset, const std::string& why) {
  binaryPlistFails(why + " (at byte " + std::to_string(offset) + ")");
}

std::string binaryPlistHex(std::uint8_t byte) {
  std::array<char, 5> text{};
  std::snprintf(text.data(), text.size(), "0x%02x", byte);
  return text.data();
}

void binaryPlistAppendUtf8(std::string& text, char32_t code) {
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    text += static_cast<char>(0xE0 | (code >> 12));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (code >> 18));
    text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The characters an XML document can hold; the store writes every string
// back as XML, and one it cannot write would keep every later save from
// happening.
bool binaryPlistXmlCanHold(char32_t code) {
  return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// The XML form of a real: the shortest text that reads back as the same number.
std::string binaryPlistRealText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "+infinity" : "-infinity";
  std::array<char, 64> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

// The XML form of a date given as seconds since the first moment of 2001 in
// UTC: whole seconds, as XML property lists keep them.
std::string binaryPlistDateText(double seconds, std::size_t offset) {
  using namespace std::chrono;
  // Beyond these the year has more than four digits or none.
  constexpr double earliest = -63'113'904'000.0;  // 0001-01-01
  constexpr double latest = 252'423'993'599.0;    // 9999-12-31 23:59:59
  if (!(seconds >= earliest && seconds <= latest)) binaryPlistFailsAt(offset, "a date lies outside the years 1 to 9999");
  const sys_seconds moment = sys_days{year{2001} / January / 1} + std::chrono::seconds(static_cast<std::int64_t>(std::floor(seconds)));
  const sys_days day = floor<std::chrono::days>(moment);
  const year_month_day date(day);
  const hh_mm_ss time(moment - day);
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text.data();
}

class BinaryPlistReader {
 public:
  explicit BinaryPlistReader(std::string_view bytes) : bytes_(bytes) {
    if (bytes_.size() < binaryPlistMagic.size() + 1 + binaryPlistTrailerSize) {
      binaryPlistFails("it is " + std::to_string(bytes_.size()) + " bytes long, too short for its header and trailer");
    }
    if (!isBinaryPlist(bytes_)) binaryPlistFails("it does not begin with \"bplist00\"");
    const std::size_t trailer = bytes_.size() - binaryPlistTrailerSize;
    offsetSize_ = byteAt(trailer + 6);
    referenceSize_ = byteAt(trailer + 7);
    count_ = unsignedAt(trailer + 8, 8);
    top_ = unsignedAt(trailer + 16, 8);
    table_ = unsignedAt(trailer + 24, 8);
    if (offsetSize_ < 1 || offsetSize_ > 8) {
      binaryPlistFailsAt(trailer + 6, "offsets of " + std::to_string(offsetSize_) + " bytes are not possible");
    }
    if (referenceSize_ < 1 || referenceSize_ > 8) {
      binaryPlistFailsAt(trailer + 7, "references of " + std::to_string(referenceSize_) + " bytes are not possible");
    }
    if (count_ == 0) binaryPlistFailsAt(trailer + 8, "it holds no value");
    if (top_ >= count_) binaryPlistFailsAt(trailer + 16, "its top value is not one of its values");
    if (table_ < binaryPlistMagic.size() + 1 || table_ > trailer) {
      binaryPlistFailsAt(trailer + 24, "its offset table lies outside the file");
    }
    if (count_ > (trailer - table_) / offsetSize_) {
      binaryPlistFailsAt(trailer + 8, "its offset table is shorter than its " + std::to_string(count_) + " values");
    }
    open_.assign(static_cast<std::size_t>(count_), false);
  }

  PlistNode top() { return value(top_, 0); }

 private:
  std::uint8_t byteAt(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }

  // Fails unless the length bytes from at lie before the offset table.
  void needObjectBytes(std::size_t at, std::uint64_t length, const char* what) const {
    if (at > table_ || length > table_ - at) binaryPlistFailsAt(at, std::string(what) + " runs past its values");
  }

  // A big-endian unsigned number of width bytes; the caller has checked the bounds.
  std::uint64_t unsignedAt(std::size_t at, std::size_t width) const {
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < width; ++i) number = (number << 8) | byteAt(at + i);
    return number;
  }

  std::size_t offsetOf(std::uint64_t reference) const {
    const std::size_t at = static_cast<std::size_t>(table_ + reference * offsetSize_);
    const std::uint64_t offset = unsignedAt(at, offsetSize_);
    if (offset < binaryPlistMagic.size() || offset >= table_) {
      binaryPlistFailsAt(at, "value " + std::to_string(reference) + " lies outside the values");
    }
    return static_cast<std::size_t>(offset);
  }

  std::uint64_t referenceAt(std::size_t at) const {
    const std::uint64_t reference = unsignedAt(at, referenceSize_);
    if (reference >= count_) binaryPlistFailsAt(at, "a reference names no value");
    return reference;
  }

  // The count that follows a marker, and where the contents begin.
  std::pair<std::uint64_t, std::size_t> countAfter(std::size_t at) const {
    const std::uint8_t size = byteAt(at) & 0x0F;
    if (size != 0x0F) return {size, at + 1};
    needObjectBytes(at + 1, 1, "a count");
    const std::uint8_t marker = byteAt(at + 1);
    if ((marker & 0xF0) != 0x10 || (marker & 0x0F) > 3) {
      binaryPlistFailsAt(at + 1, "a count is not an integer of 1 to 8 bytes");
    }
    const std::size_t width = std::size_t{1} << (marker & 0x0F);
    needObjectBytes(at + 2, width, "a count");
    return {unsignedAt(at + 2, width), at + 2 + width};
  }

  static void appendCharacter(std::string& text, char32_t code, std::size_t at) {
    if (!binaryPlistXmlCanHold(code)) binaryPlistFailsAt(at, "a string holds a character XML property lists cannot");
    binaryPlistAppendUtf8(text, code);
  }

  std::string stringAt(std::size_t at) const {
    const std::uint8_t kind = byteAt(at) >> 4;
    const auto [count, start] = countAfter(at);
    std::string text;
    if (kind == 0x5) {
      needObjectBytes(start, count, "a string");
      // ASCII as the format says; a stray high byte is read as Latin-1.
      for (std::size_t i = 0; i < count; ++i) appendCharacter(text, byteAt(start + i), start + i);
      return text;
    }
    if (start > table_ || count > (table_ - start) / 2) binaryPlistFailsAt(start, "a string runs past its values");
    for (std::size_t i = 0; i < count; ++i) {
      const char32_t unit = static_cast<char32_t>(unsignedAt(start + 2 * i, 2));
      if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
        const char32_t low = static_cast<char32_t>(unsignedAt(start + 2 * (i + 1), 2));
        if (low >= 0xDC00 && low <= 0xDFFF) {
          appendCharacter(text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00), start + 2 * i);
          ++i;
          continue;
        }
      }
      if (unit >= 0xD800 && unit <= 0xDFFF) binaryPlistFailsAt(start + 2 * i, "a string holds half a character");
      appendCharacter(text, unit, start + 2 * i);
    }
    return text;
  }

  // References to count values from at, checked to lie before the offset table.
  std::vector<std::uint64_t> referencesAt(std::size_t at, std::uint64_t count, const char* what) {
    if (at > table_ || count > (table_ - at) / referenceSize_) binaryPlistFailsAt(at, std::string(what) + " runs past its values");
    spend(count);
    std::vector<std::uint64_t> references;
    references.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) references.push_back(referenceAt(at + i * referenceSize_));
    return references;
  }

  // Every value made and every reference followed counts, so shared values
  // cannot make a small file expand without end.
  void spend(std::uint64_t count) {
    if (count > binaryPlistMostValues - made_) {
      binaryPlistFails("it spells out more than " + std::to_string(binaryPlistMostValues) + " values");
    }
    made_ += static_cast<std::size_t>(count);
  }

  PlistNode value(std::uint64_t reference, int depth) {
    if (depth > binaryPlistDeepest) binaryPlistFails("its values are nested more than " + std::to_string(binaryPlistDeepest) + " deep");
    spend(1);
    if (open_[reference]) binaryPlistFails("value " + std::to_string(reference) + " holds itself");
    const std::size_t at = offsetOf(reference);
    const std::uint8_t marker = byteAt(at);
    const std::uint8_t size = marker & 0x0F;
    switch (marker >> 4) {
      case 0x0:
        if (marker == 0x08) return {"false", {}, {}};
        if (marker == 0x09) return {"true", {}, {}};
        if (marker == 0x00) binaryPlistFailsAt(at, "it holds a null, which XML property lists cannot");
        break;
      case 0x1: {
        if (size == 4) binaryPlistFailsAt(at, "it holds a 128-bit integer, which the settings do not take");
        if (size > 3) break;
        const std::size_t width = std::size_t{1} << size;
        needObjectBytes(at + 1, width, "an integer");
        const std::uint64_t number = unsignedAt(at + 1, width);
        // Only the 8-byte form is signed.
        return {"integer", width == 8 ? std::to_string(static_cast<std::int64_t>(number)) : std::to_string(number), {}};
      }
      case 0x2: {
        if (size == 2) {
          needObjectBytes(at + 1, 4, "a real");
          return {"real", binaryPlistRealText(std::bit_cast<float>(static_cast<std::uint32_t>(unsignedAt(at + 1, 4)))), {}};
        }
        if (size == 3) {
          needObjectBytes(at + 1, 8, "a real");
          return {"real", binaryPlistRealText(std::bit_cast<double>(unsignedAt(at + 1, 8))), {}};
        }
        break;
      }
      case 0x3: {
        if (marker != 0x33) break;
        needObjectBytes(at + 1, 8, "a date");
        return {"date", binaryPlistDateText(std::bit_cast<double>(unsignedAt(at + 1, 8)), at), {}};
      }
      case 0x4: {
        const auto [count, start] = countAfter(at);
        needObjectBytes(start, count, "data");
        const QByteArray data(bytes_.data() + start, static_cast<qsizetype>(count));
        return {"data", data.toBase64().toStdString(), {}};
      }
      case 0x5:
      case 0x6: return {"string", stringAt(at), {}};
      case 0x8: binaryPlistFailsAt(at, "it holds an archive reference, which XML property lists cannot");
      case 0xA: {
        const auto [count, start] = countAfter(at);
        const std::vector<std::uint64_t> items = referencesAt(start, count, "an array");
        PlistNode array{"array", {}, {}};
        open_[reference] = true;
        for (std::uint64_t item : items) array.children.push_back(value(item, depth + 1));
        open_[reference] = false;
        return array;
      }
      case 0xC: binaryPlistFailsAt(at, "it holds a set, which XML property lists cannot");
      case 0xD: {
        const auto [count, start] = countAfter(at);
        const std::vector<std::uint64_t> keys = referencesAt(start, count, "a dictionary");
        const std::vector<std::uint64_t> values =
            referencesAt(start + static_cast<std::size_t>(count) * referenceSize_, count, "a dictionary");
        PlistNode dictionary{"dict", {}, {}};
        open_[reference] = true;
        for (std::size_t i = 0; i < keys.size(); ++i) {
          const std::size_t keyAt = offsetOf(keys[i]);
          const std::uint8_t keyKind = byteAt(keyAt) >> 4;
          if (keyKind != 0x5 && keyKind != 0x6) binaryPlistFailsAt(keyAt, "a dictionary key is not a string");
          dictionary.children.push_back({"key", stringAt(keyAt), {}});
          dictionary.children.push_back(value(values[i], depth + 1));
        }
        open_[reference] = false;
        return dictionary;
      }
      default: break;
    }
    binaryPlistFailsAt(at, "the value marker " + binaryPlistHex(marker) + " is not one of the format's");
  }

  std::string_view bytes_;
  std::size_t offsetSize_ = 0;
  std::size_t referenceSize_ = 0;
  std::uint64_t count_ = 0;
  std::uint64_t top_ = 0;
  std::uint64_t table_ = 0;
  std::vector<bool> open_;
  std::size_t made_ = 0;
};

}  // namespace

bool isBinaryPlist(std::string_view bytes) { return bytes.starts_with(binaryPlistMagic); }

PlistNode readBinaryPlist(std::string_view bytes) { return BinaryPlistReader(bytes).top(); }

}  // namespace ostrin::kivo
