#pragma once
// Reading a ZIP archive held whole in memory (DOCX, ODT and XLSX documents are
// ZIP archives of XML parts) within two limits: a number of members and a
// number of unpacked bytes. Unpacked bytes are counted from what decompression
// really produces, 64 KiB at a time, never from the sizes the archive
// declares, and reading stops at the first chunk that passes the budget.
//
// Only what office documents use is read: one-disk archives whose entries are
// stored or deflated and whose sizes and offsets fit in 32 bits. Every read is
// bounds-checked, so a damaged or hostile archive gives a Problem, never a
// crash, an endless loop or a read outside the data.
//
// The byte budget bounds the XML text of a part, not what an XML reader makes
// of it: entity expansion can turn a few bytes into gigabytes. So measuring
// refuses parts that declare entities, and every XML reader of these parts
// must run with DTDs and entity expansion off.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

class ZipBudget final {
 public:
  ZipBudget() = delete;

  // One entry of the central directory, as the directory gives it.
  struct Member {
    // The entry's name, read as UTF-8 (each invalid sequence becomes U+FFFD).
    std::string name;
    // The compression method number.
    std::int64_t method = 0;
    std::int64_t compressed = 0;
    // The uncompressed size the directory claims; never used for a limit.
    std::int64_t declared = 0;
    // Where the entry's local header starts in the data.
    std::int64_t offset = 0;

    bool operator==(const Member&) const = default;
  };

  // The one failure of every operation here; what() is its description.
  class Problem final : public std::exception {
   public:
    enum class Kind { tooManyMembers, tooLarge, notAnArchive, damaged, unsupported };

    static Problem tooManyMembers(std::int64_t limit) { return Problem(Kind::tooManyMembers, limit); }
    static Problem tooLarge(std::int64_t limit) { return Problem(Kind::tooLarge, limit); }
    static Problem notAnArchive() { return Problem(Kind::notAnArchive, 0); }
    static Problem damaged() { return Problem(Kind::damaged, 0); }
    static Problem unsupported() { return Problem(Kind::unsupported, 0); }

    Kind kind() const { return kind_; }
    // The limit that was passed; 0 for the kinds that carry none.
    std::int64_t limit() const { return limit_; }
    // The sentence the person may see, such as "The archive is damaged.".
    const std::string& description() const { return description_; }
    const char* what() const noexcept override { return description_.c_str(); }

    bool operator==(const Problem& other) const { return kind_ == other.kind_ && limit_ == other.limit_; }

   private:
    Problem(Kind kind, std::int64_t limit);

    Kind kind_;
    std::int64_t limit_;
    std::string description_;
  };

  // The member limit of unpackedSize and of the workbook reader.
  static constexpr std::int64_t memberLimit = 10000;
  // Output produced per decompression step.
  static constexpr std::size_t chunkSize = 65536;

  // The members in central-directory order. Throws Problem (tooManyMembers
  // beyond limit; exactly limit members are allowed).
  static std::vector<Member> members(std::string_view data, std::int64_t limit);

  // The bytes that the members accepted by the filter unpack to, within the
  // budget and memberLimit. A member that declares entities is refused as
  // unsupported (see above). Keeps one chunk of output at a time. Throws
  // Problem.
  static std::int64_t unpackedSize(std::string_view data, std::int64_t budget,
                                   const std::function<bool(std::string_view name)>& accepts);

  // The member's unpacked bytes, within the budget. Throws Problem.
  static std::string contents(const Member& member, std::string_view data, std::int64_t budget);

  // The name in lower case ends with ".xml" or ".rels": the filter of the
  // document readers.
  static bool isXMLPart(std::string_view name);

  // The data holds "<!DOCTYPE" or "<!ENTITY", in UTF-8 or in UTF-16 of either
  // byte order; case-sensitive.
  static bool declaresEntities(std::string_view data);
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ZipBudget::Member> {
  std::size_t operator()(const ostrin::ZipBudget::Member& value) const noexcept;
};
template <>
struct std::hash<ostrin::ZipBudget::Problem> {
  std::size_t operator()(const ostrin::ZipBudget::Problem& value) const noexcept;
};
