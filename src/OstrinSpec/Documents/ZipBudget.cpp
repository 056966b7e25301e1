#include "OstrinSpec/Documents/ZipBudget.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

#include <unicode/unistr.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace ostrin {
namespace {

constexpr std::uint32_t endSignature = 0x06054b50;
constexpr std::uint32_t centralSignature = 0x02014b50;
constexpr std::uint32_t localSignature = 0x04034b50;
constexpr std::int64_t endRecordSize = 22;
// The end record plus the longest archive comment.
constexpr std::int64_t endRecordSearch = 22 + 65535;
constexpr std::int64_t centralHeaderSize = 46;
constexpr std::int64_t localHeaderSize = 30;

// Little-endian fields at 64-bit positions; a field that would leave the data
// reads as none.
class Fields {
 public:
  explicit Fields(std::string_view data) : data_(data) {}

  std::int64_t size() const { return static_cast<std::int64_t>(data_.size()); }

  bool holds(std::int64_t at, std::int64_t length) const { return at >= 0 && length >= 0 && at <= size() - length; }

  std::optional<std::uint32_t> read(std::int64_t at, int bytes) const {
    if (!holds(at, bytes)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
      value = (value << 8) | static_cast<unsigned char>(data_[static_cast<std::size_t>(at + i)]);
    }
    return value;
  }

  std::string_view slice(std::int64_t at, std::int64_t length) const {
    return data_.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(length));
  }

 private:
  std::string_view data_;
};

std::string utf8WithReplacement(std::string_view bytes) {
  std::string out;
  icu::UnicodeString::fromUTF8(bytes).toUTF8String(out);
  return out;
}

// Finds the entity and document type declarations in bytes that arrive in
// pieces; a declaration split between two pieces is found as well.
class DeclarationScan {
 public:
  // True once a declaration has been seen in what was fed so far.
  bool feed(std::string_view bytes) {
    if (found_) return true;
    if (!tail_.empty()) {
      std::string seam = tail_;
      seam.append(bytes.substr(0, std::min(bytes.size(), keep)));
      if (holdsDeclaration(seam)) return found_ = true;
    }
    if (holdsDeclaration(bytes)) return found_ = true;
    if (bytes.size() >= keep) {
      tail_.assign(bytes.substr(bytes.size() - keep));
    } else {
      tail_.append(bytes);
      if (tail_.size() > keep) tail_.erase(0, tail_.size() - keep);
    }
    return false;
  }

 private:
  struct Patterns {
    std::array<std::string, 2> utf8;
    std::array<std::string, 2> littleEndian;
    std::array<std::string, 2> bigEndian;
  };

  static const Patterns& patterns() {
    static const Patterns made = [] {
      Patterns p;
      const std::array<std::string_view, 2> texts{"<!DOCTYPE", "<!ENTITY"};
      for (std::size_t i = 0; i < texts.size(); ++i) {
        p.utf8[i] = std::string(texts[i]);
        for (const char c : texts[i]) {
          p.littleEndian[i] += c;
          p.littleEndian[i] += '\0';
          p.bigEndian[i] += '\0';
          p.bigEndian[i] += c;
        }
      }
      return p;
    }();
    return made;
  }

  // Every pattern holds "<" where it begins (or, big-endian, one byte after),
  // so one walk over the "<" bytes finds all six.
  static bool holdsDeclaration(std::string_view bytes) {
    const Patterns& p = patterns();
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* at = begin; at < end;) {
      const void* next = std::memchr(at, '<', static_cast<std::size_t>(end - at));
      if (next == nullptr) break;
      const auto i = static_cast<std::size_t>(static_cast<const char*>(next) - begin);
      at = static_cast<const char*>(next) + 1;
      // Most "<" open a tag: only "<!", "<" and a zero byte after it, or a
      // zero byte before it, can begin a declaration.
      const char after = i + 1 < bytes.size() ? bytes[i + 1] : '!';
      if (after != '!' && after != '\0' && (i == 0 || bytes[i - 1] != '\0')) continue;
      const std::string_view here = bytes.substr(i);
      for (std::size_t k = 0; k < 2; ++k) {
        if (here.starts_with(p.utf8[k]) || here.starts_with(p.littleEndian[k])) return true;
        if (i > 0 && bytes.substr(i - 1).starts_with(p.bigEndian[k])) return true;
      }
    }
    return false;
  }

  // One byte less than the longest pattern.
  static constexpr std::size_t keep = 17;
  std::string tail_;
  bool found_ = false;
};

// Where measured bytes go: one chunk, looked at for declarations and then
// dropped.
class Measure {
 public:
  Measure() : chunk_(std::make_unique<char[]>(ZipBudget::chunkSize)) {}
  char* space() { return chunk_.get(); }
  void keep(std::size_t produced) {
    if (scan_.feed(std::string_view(chunk_.get(), produced))) throw ZipBudget::Problem::unsupported();
  }
  void take(std::string_view bytes) {
    if (scan_.feed(bytes)) throw ZipBudget::Problem::unsupported();
  }

 private:
  std::unique_ptr<char[]> chunk_;
  DeclarationScan scan_;
};

// Where unpacked bytes go: each chunk is decoded straight onto the end of the
// result.
class Collect {
 public:
  // Room for the expected size is set aside at once, since growing a large
  // result step by step costs more than decoding it. The expectation is only
  // a hint: the chunks decide what is kept.
  explicit Collect(std::int64_t expected) {
    if (expected > 0) bytes_.reserve(static_cast<std::size_t>(expected) + ZipBudget::chunkSize);
  }
  char* space() {
    held_ = bytes_.size();
    bytes_.resize(held_ + ZipBudget::chunkSize);
    return bytes_.data() + held_;
  }
  void keep(std::size_t produced) { bytes_.resize(held_ + produced); }
  void take(std::string_view bytes) { bytes_.append(bytes); }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
  std::size_t held_ = 0;
};

// Ends the decoder on every path out of inflating.
struct Inflater {
  z_stream stream{};
  bool open = false;
  ~Inflater() {
    if (open) inflateEnd(&stream);
  }
};

template <class Sink>
std::int64_t inflateEntry(std::string_view compressed, std::int64_t remaining, std::int64_t budget, Sink& sink) {
  if (compressed.empty()) throw ZipBudget::Problem::damaged();
  Inflater inflater;
  z_stream& z = inflater.stream;
  // Entry sizes come from 32-bit fields, so they fit zlib's 32-bit counts.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
  z.avail_in = static_cast<uInt>(compressed.size());
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw ZipBudget::Problem::damaged();
  inflater.open = true;

  std::int64_t total = 0;
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(sink.space());
    z.avail_out = static_cast<uInt>(ZipBudget::chunkSize);
    const uInt inputBefore = z.avail_in;
    const int status = inflate(&z, Z_FINISH);
    // Z_BUF_ERROR only says that this step could not finish the stream;
    // whether it moved at all is judged from the counts below.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) throw ZipBudget::Problem::damaged();
    const auto produced = static_cast<std::int64_t>(ZipBudget::chunkSize - z.avail_out);
    const bool consumed = z.avail_in != inputBefore;
    if (produced > remaining - total) throw ZipBudget::Problem::tooLarge(budget);
    sink.keep(static_cast<std::size_t>(produced));
    total += produced;
    if (status == Z_STREAM_END) return total;
    if (produced == 0 && !consumed) throw ZipBudget::Problem::damaged();
  }
}

template <class Sink>
std::int64_t unpackMember(const ZipBudget::Member& member, const Fields& data, std::int64_t remaining,
                          std::int64_t budget, Sink& sink) {
  if (remaining < 0) throw ZipBudget::Problem::tooLarge(budget);
  const std::int64_t offset = member.offset;
  if (!data.holds(offset, localHeaderSize) || data.read(offset, 4) != localSignature) {
    throw ZipBudget::Problem::damaged();
  }
  const std::int64_t nameLength = *data.read(offset + 26, 2);
  const std::int64_t extraLength = *data.read(offset + 28, 2);
  const std::int64_t start = offset + localHeaderSize + nameLength + extraLength;
  if (member.compressed < 0 || !data.holds(start, member.compressed)) throw ZipBudget::Problem::damaged();
  const std::string_view packed = data.slice(start, member.compressed);
  switch (member.method) {
    case 8: return inflateEntry(packed, remaining, budget, sink);
    case 0:
      if (remaining < member.compressed) throw ZipBudget::Problem::tooLarge(budget);
      sink.take(packed);
      return member.compressed;
    default: throw ZipBudget::Problem::unsupported();
  }
}

}  // namespace

ZipBudget::Problem::Problem(Kind kind, std::int64_t limit) : kind_(kind), limit_(limit) {
  switch (kind) {
    case Kind::tooManyMembers: description_ = "The archive holds more than " + std::to_string(limit) + " parts."; break;
    case Kind::tooLarge: description_ = "It unpacks to more than " + std::to_string(limit / 1'000'000) + " MB."; break;
    case Kind::notAnArchive: description_ = "It is not a ZIP archive."; break;
    case Kind::damaged: description_ = "The archive is damaged."; break;
    case Kind::unsupported: description_ = "The archive packs its parts in a way Ostrin does not read."; break;
  }
}

std::vector<ZipBudget::Member> ZipBudget::members(std::string_view bytes, std::int64_t limit) {
  const Fields data(bytes);
  const std::int64_t length = data.size();
  if (length < endRecordSize) throw Problem::notAnArchive();

  std::int64_t end = -1;
  for (std::int64_t p = length - endRecordSize; p >= std::max<std::int64_t>(0, length - endRecordSearch); --p) {
    if (data.read(p, 4) == endSignature) {
      end = p;
      break;
    }
  }
  if (end < 0) throw Problem::notAnArchive();
  const auto entryField = data.read(end + 10, 2);
  const auto directoryField = data.read(end + 16, 4);
  if (!entryField || !directoryField) throw Problem::notAnArchive();
  if (*entryField == 0xFFFF || *directoryField == 0xFFFFFFFF) throw Problem::unsupported();
  const std::int64_t entries = *entryField;
  if (entries > limit) throw Problem::tooManyMembers(limit);

  std::vector<Member> found;
  found.reserve(static_cast<std::size_t>(entries));
  std::int64_t h = *directoryField;
  for (std::int64_t i = 0; i < entries; ++i) {
    if (data.read(h, 4) != centralSignature) throw Problem::damaged();
    if (!data.holds(h, centralHeaderSize)) throw Problem::damaged();
    const std::uint32_t method = *data.read(h + 10, 2);
    const std::uint32_t compressed = *data.read(h + 20, 4);
    const std::uint32_t declared = *data.read(h + 24, 4);
    const std::int64_t nameLength = *data.read(h + 28, 2);
    const std::int64_t extraLength = *data.read(h + 30, 2);
    const std::int64_t commentLength = *data.read(h + 32, 2);
    const std::uint32_t offset = *data.read(h + 42, 4);
    if (!data.holds(h + centralHeaderSize, nameLength)) throw Problem::damaged();
    if (compressed == 0xFFFFFFFF || declared == 0xFFFFFFFF || offset == 0xFFFFFFFF) throw Problem::unsupported();
    found.push_back(Member{utf8WithReplacement(data.slice(h + centralHeaderSize, nameLength)), method, compressed,
                           declared, offset});
    h += centralHeaderSize + nameLength + extraLength + commentLength;
  }
  return found;
}

std::int64_t ZipBudget::unpackedSize(std::string_view bytes, std::int64_t budget,
                                     const std::function<bool(std::string_view name)>& accepts) {
  const Fields data(bytes);
  std::int64_t total = 0;
  for (const Member& member : members(bytes, memberLimit)) {
    if (!accepts(member.name)) continue;
    Measure measure;
    total += unpackMember(member, data, budget - total, budget, measure);
  }
  return total;
}

std::string ZipBudget::contents(const Member& member, std::string_view bytes, std::int64_t budget) {
  // The size the directory declares, but never more than the budget allows
  // nor more than DEFLATE can make of the packed bytes (at most 1032 to 1).
  constexpr std::int64_t deflateRatio = 1032;
  const std::int64_t packed = std::clamp<std::int64_t>(member.compressed, 0, 0xFFFFFFFF);
  const std::int64_t possible = member.method == 0 ? packed : packed * deflateRatio + 1;
  Collect collect(std::min({member.declared, budget, possible}));
  unpackMember(member, Fields(bytes), budget, budget, collect);
  return std::move(collect.bytes());
}

bool ZipBudget::isXMLPart(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower.ends_with(".xml") || lower.ends_with(".rels");
}

bool ZipBudget::declaresEntities(std::string_view data) {
  return DeclarationScan().feed(data);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ZipBudget::Member>::operator()(const ostrin::ZipBudget::Member& value) const noexcept {
  return ostrin::hashFields(value.name, value.method, value.compressed, value.declared, value.offset);
}

std::size_t std::hash<ostrin::ZipBudget::Problem>::operator()(const ostrin::ZipBudget::Problem& value) const noexcept {
  return ostrin::hashFields(value.kind(), value.limit());
}
