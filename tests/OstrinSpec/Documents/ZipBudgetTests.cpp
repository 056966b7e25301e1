#include "OstrinSpec/Documents/ZipBudget.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <unordered_set>

namespace ostrin {
namespace {

using Problem = ZipBudget::Problem;

// Raw DEFLATE of the given pieces, each repeated; finished with a final block
// unless open is set, in which case the stream ends byte-aligned after a full
// flush, ready for whatever the test appends.
std::string deflated(const std::vector<std::pair<std::string, std::int64_t>>& pieces, bool open = false) {
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out;
  std::string buffer(1 << 16, '\0');
  auto pump = [&](const std::string& input, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      out.append(buffer.data(), buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
  };
  for (const auto& [text, times] : pieces) {
    for (std::int64_t i = 0; i < times; ++i) pump(text, Z_NO_FLUSH);
  }
  pump("", open ? Z_FULL_FLUSH : Z_FINISH);
  deflateEnd(&z);
  return out;
}

std::string deflated(const std::string& text) {
  return deflated({{text, 1}});
}

void put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

struct Entry {
  Entry(std::string name, std::uint16_t method, std::string packed, std::uint32_t declared)
      : name(std::move(name)), method(method), packed(std::move(packed)), declared(declared) {}

  std::string name;
  std::uint16_t method = 0;
  // The entry's bytes as the archive holds them.
  std::string packed;
  std::uint32_t declared = 0;
  // Directory fields written in place of the true ones.
  std::optional<std::uint32_t> compressedField;
  std::optional<std::uint32_t> declaredField;
  std::optional<std::uint32_t> offsetField;
  // The local header leaves method and sizes zero, as with a data descriptor.
  bool sizesInDescriptor = false;
  std::string extra;
  std::string comment;
};

Entry stored(std::string name, std::string bytes) {
  const auto size = static_cast<std::uint32_t>(bytes.size());
  return Entry(std::move(name), 0, std::move(bytes), size);
}

Entry deflatedEntry(std::string name, const std::string& bytes) {
  return Entry(std::move(name), 8, deflated(bytes), static_cast<std::uint32_t>(bytes.size()));
}

struct Archive {
  explicit Archive(std::vector<Entry> entries = {}) : entries(std::move(entries)) {}

  std::vector<Entry> entries;
  std::string comment;
  std::optional<std::uint32_t> entryCountField;
  std::optional<std::uint32_t> directoryOffsetField;
  // Bytes put before the first entry (as in a self-extracting archive).
  std::string preamble;

  std::string bytes() const {
    std::string out = preamble;
    std::vector<std::uint32_t> offsets;
    for (const auto& e : entries) {
      offsets.push_back(static_cast<std::uint32_t>(out.size()));
      put(out, 0x04034b50, 4);
      put(out, 20, 2);
      put(out, e.sizesInDescriptor ? 8 : 0, 2);
      put(out, e.sizesInDescriptor ? 0 : e.method, 2);
      put(out, 0, 4);  // time and date
      put(out, 0, 4);  // CRC-32
      put(out, e.sizesInDescriptor ? 0 : static_cast<std::uint32_t>(e.packed.size()), 4);
      put(out, e.sizesInDescriptor ? 0 : e.declared, 4);
      put(out, static_cast<std::uint32_t>(e.name.size()), 2);
      put(out, static_cast<std::uint32_t>(e.extra.size()), 2);
      out += e.name + e.extra + e.packed;
    }
    const auto directory = static_cast<std::uint32_t>(out.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Entry& e = entries[i];
      put(out, 0x02014b50, 4);
      put(out, 20, 2);
      put(out, 20, 2);
      put(out, 0, 2);
      put(out, e.method, 2);
      put(out, 0, 4);
      put(out, 0, 4);
      put(out, e.compressedField.value_or(static_cast<std::uint32_t>(e.packed.size())), 4);
      put(out, e.declaredField.value_or(e.declared), 4);
      put(out, static_cast<std::uint32_t>(e.name.size()), 2);
      put(out, static_cast<std::uint32_t>(e.extra.size()), 2);
      put(out, static_cast<std::uint32_t>(e.comment.size()), 2);
      put(out, 0, 2);  // disk
      put(out, 0, 2);  // internal attributes
      put(out, 0, 4);  // external attributes
      put(out, e.offsetField.value_or(offsets[i]), 4);
      out += e.name + e.extra + e.comment;
    }
    const auto directorySize = static_cast<std::uint32_t>(out.size()) - directory;
    const auto count = entryCountField.value_or(static_cast<std::uint32_t>(entries.size()));
    put(out, 0x06054b50, 4);
    put(out, 0, 2);
    put(out, 0, 2);
    put(out, count, 2);
    put(out, count, 2);
    put(out, directorySize, 4);
    put(out, directoryOffsetField.value_or(directory), 4);
    put(out, static_cast<std::uint32_t>(comment.size()), 2);
    out += comment;
    return out;
  }
};

template <class Body>
std::optional<Problem> problemOf(Body&& body) {
  try {
    body();
  } catch (const Problem& problem) {
    return problem;
  }
  return std::nullopt;
}

bool anyName(std::string_view) {
  return true;
}

const std::string unsupportedText = "The archive packs its parts in a way Ostrin does not read.";

TEST(ZipBudget, ListsTheCentralDirectory) {
  Entry note = stored("notes/a.txt", "hello");
  note.extra = std::string(7, 'x');
  note.comment = "a comment";
  Archive archive({note, deflatedEntry("word/document.xml", std::string(5000, 'w')), stored("empty", "")});
  archive.preamble = "MZ stub";
  const std::string data = archive.bytes();
  const auto members = ZipBudget::members(data, ZipBudget::memberLimit);
  ASSERT_EQ(members.size(), 3U);
  EXPECT_EQ(members[0], (ZipBudget::Member{"notes/a.txt", 0, 5, 5, 7}));
  EXPECT_EQ(members[1].name, "word/document.xml");
  EXPECT_EQ(members[1].method, 8);
  EXPECT_EQ(members[1].declared, 5000);
  EXPECT_EQ(members[1].offset, 7 + 30 + 11 + 7 + 5);
  EXPECT_EQ(ZipBudget::contents(members[0], data, 5), "hello");
  EXPECT_EQ(ZipBudget::contents(members[1], data, 5000), std::string(5000, 'w'));
  EXPECT_EQ(ZipBudget::contents(members[2], data, 0), "");
  EXPECT_EQ(ZipBudget::unpackedSize(data, 64'000'000, anyName), 5005);
  EXPECT_EQ(ZipBudget::unpackedSize(data, 64'000'000, ZipBudget::isXMLPart), 5000);
}

TEST(ZipBudget, SizesComeFromTheDirectoryEvenWithADataDescriptor) {
  Entry part = deflatedEntry("content.xml", "<office:document/>");
  part.sizesInDescriptor = true;
  const std::string data = Archive({part}).bytes();
  const auto members = ZipBudget::members(data, 10);
  ASSERT_EQ(members.size(), 1U);
  EXPECT_EQ(ZipBudget::contents(members[0], data, 100), "<office:document/>");
}

TEST(ZipBudget, AnEmptyArchiveHasNoMembersAndNoBytes) {
  const std::string data = Archive{}.bytes();
  EXPECT_EQ(data.size(), 22U);
  EXPECT_TRUE(ZipBudget::members(data, 10).empty());
  EXPECT_EQ(ZipBudget::unpackedSize(data, 0, anyName), 0);
}

TEST(ZipBudget, TheEndRecordNearestTheEndIsUsed) {
  // The comment holds a whole end record of its own that claims no entries.
  std::string fake;
  put(fake, 0x06054b50, 4);
  fake += std::string(18, '\0');
  Archive archive({stored("a.xml", "<a/>")});
  archive.comment = "see " + fake + " here";
  EXPECT_TRUE(ZipBudget::members(archive.bytes(), 10).empty());
  // A signature too close to the end to start a record is passed over.
  archive.comment = "PK\x05\x06";
  EXPECT_EQ(ZipBudget::members(archive.bytes(), 10).size(), 1U);
}

TEST(ZipBudget, RefusesWhatItDoesNotRead) {
  const std::string xml = "<w:document>" + std::string(3000, 'x') + "</w:document>";
  const std::string good = Archive({deflatedEntry("word/document.xml", xml)}).bytes();

  Archive middle({deflatedEntry("word/document.xml", xml)});
  middle.directoryOffsetField = 40;
  std::string cutInside = good;
  cutInside.erase(60, 10);
  Entry bzip = deflatedEntry("word/document.xml", xml);
  bzip.method = 12;
  Entry lzma = bzip;
  lzma.method = 14;
  Archive zip64Count({stored("a.xml", "<a/>")});
  zip64Count.entryCountField = 0xFFFF;
  Archive zip64Offset({stored("a.xml", "<a/>")});
  zip64Offset.directoryOffsetField = 0xFFFFFFFF;
  Entry zip64Size = stored("a.xml", "<a/>");
  zip64Size.compressedField = 0xFFFFFFFF;
  Entry zip64Declared = stored("a.xml", "<a/>");
  zip64Declared.declaredField = 0xFFFFFFFF;
  Entry zip64Local = stored("a.xml", "<a/>");
  zip64Local.offsetField = 0xFFFFFFFF;
  Entry farLocal = stored("a.xml", "<a/>");
  farLocal.offsetField = 1'000'000;
  Entry notLocal = stored("a.xml", "<a/>");
  notLocal.offsetField = 4;
  Entry longData = stored("a.xml", "<a/>");
  longData.compressedField = 400;
  Entry emptyDeflate{"a.xml", 8, "", 0};
  Entry garbage{"a.xml", 8, std::string(40, '\xFF'), 100};
  Entry halfStream = deflatedEntry("a.xml", std::string(200'000, 'q') + xml);
  halfStream.packed.resize(halfStream.packed.size() / 2);
  Archive longName({stored("a.xml", "<a/>")});
  std::string nameRunsOut = longName.bytes();
  // The directory's name length claims more bytes than the archive has left.
  nameRunsOut[nameRunsOut.size() - 22 - 4 - 46 + 28] = '\x7F';

  struct Case {
    const char* what;
    std::string data;
    std::string sentence;
  };
  const Case cases[] = {
      {"21 bytes", std::string(21, '\0'), "It is not a ZIP archive."},
      {"a text file", std::string(100'000, 'T'), "It is not a ZIP archive."},
      {"a truncated archive", good.substr(0, good.size() - 30), "It is not a ZIP archive."},
      {"a directory offset into the middle of the data", middle.bytes(), "The archive is damaged."},
      {"bytes cut out before the surviving end record", cutInside, "The archive is damaged."},
      {"a directory name running past the end", nameRunsOut, "The archive is damaged."},
      {"a local header beyond the data", Archive({farLocal}).bytes(), "The archive is damaged."},
      {"a local header without its signature", Archive({notLocal}).bytes(), "The archive is damaged."},
      {"entry data running past the end", Archive({longData}).bytes(), "The archive is damaged."},
      {"an empty deflated entry", Archive({emptyDeflate}).bytes(), "The archive is damaged."},
      {"a damaged deflate stream", Archive({garbage}).bytes(), "The archive is damaged."},
      {"a deflate stream that stops early", Archive({halfStream}).bytes(), "The archive is damaged."},
      {"bzip2", Archive({bzip}).bytes(), unsupportedText},
      {"LZMA", Archive({lzma}).bytes(), unsupportedText},
      {"a ZIP64 entry count", zip64Count.bytes(), unsupportedText},
      {"a ZIP64 directory offset", zip64Offset.bytes(), unsupportedText},
      {"a ZIP64 compressed size", Archive({zip64Size}).bytes(), unsupportedText},
      {"a ZIP64 uncompressed size", Archive({zip64Declared}).bytes(), unsupportedText},
      {"a ZIP64 local header offset", Archive({zip64Local}).bytes(), unsupportedText},
  };
  for (const auto& c : cases) {
    const auto problem = problemOf([&] { ZipBudget::unpackedSize(c.data, 64'000'000, anyName); });
    ASSERT_TRUE(problem.has_value()) << c.what;
    EXPECT_EQ(problem->description(), c.sentence) << c.what;
    EXPECT_STREQ(problem->what(), c.sentence.c_str()) << c.what;
  }
}

TEST(ZipBudget, ListingDoesNotUnpack) {
  Entry bzip = deflatedEntry("a.xml", "<a/>");
  bzip.method = 12;
  const std::string data = Archive({bzip}).bytes();
  const auto members = ZipBudget::members(data, 1);
  ASSERT_EQ(members.size(), 1U);
  EXPECT_EQ(members[0].method, 12);
  EXPECT_EQ(problemOf([&] { ZipBudget::contents(members[0], data, 100); }), Problem::unsupported());
}

TEST(ZipBudget, TheMemberLimitAllowsExactlyTheLimit) {
  Archive archive;
  for (int i = 0; i < 10'000; ++i) archive.entries.push_back(stored("p" + std::to_string(i) + ".png", ""));
  EXPECT_EQ(ZipBudget::unpackedSize(archive.bytes(), 1, ZipBudget::isXMLPart), 0);
  archive.entries.push_back(stored("one-more.xml", "<a/>"));
  const std::string data = archive.bytes();
  const auto problem = problemOf([&] { ZipBudget::unpackedSize(data, 1, ZipBudget::isXMLPart); });
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(*problem, Problem::tooManyMembers(10'000));
  EXPECT_EQ(problem->description(), "The archive holds more than 10000 parts.");
  EXPECT_EQ(ZipBudget::members(data, 10'001).size(), 10'001U);
  EXPECT_EQ(problemOf([&] { ZipBudget::members(data, 5); }), Problem::tooManyMembers(5));
}

TEST(ZipBudget, ABombIsRefusedWithTheCallersWholeBudget) {
  // Declares 100 bytes, inflates to 200,000,000.
  Entry bomb{"word/document.xml", 8, deflated({{std::string(1'000'000, '\0'), 200}}), 100};
  const std::string data = Archive({bomb}).bytes();
  struct Case {
    std::int64_t budget;
    const char* sentence;
  };
  const Case cases[] = {{64'000'000, "It unpacks to more than 64 MB."},
                        {1'500'000, "It unpacks to more than 1 MB."},
                        {999'999, "It unpacks to more than 0 MB."}};
  for (const auto& c : cases) {
    const auto problem = problemOf([&] { ZipBudget::unpackedSize(data, c.budget, ZipBudget::isXMLPart); });
    ASSERT_TRUE(problem.has_value()) << c.budget;
    EXPECT_EQ(*problem, Problem::tooLarge(c.budget));
    EXPECT_EQ(problem->description(), c.sentence);
  }
  const auto member = ZipBudget::members(data, 1).at(0);
  EXPECT_EQ(problemOf([&] { ZipBudget::contents(member, data, 64'000'000); }), Problem::tooLarge(64'000'000));
}

TEST(ZipBudget, RefusalStopsWithinOneChunkPastTheBudget) {
  // 200,000 good bytes, then a block of a kind that does not exist: a reader
  // that went on more than one 64 KiB chunk past the budget would meet it and
  // call the archive damaged instead.
  std::string packed = deflated({{std::string(1000, 'a'), 200}}, true);
  packed += '\xFF';
  const std::string data = Archive({Entry{"a.xml", 8, packed, 100}}).bytes();
  const auto member = ZipBudget::members(data, 1).at(0);
  struct Case {
    std::int64_t budget;
    std::optional<Problem> problem;
  };
  const Case cases[] = {
      {100'000, Problem::tooLarge(100'000)}, {131'072, Problem::tooLarge(131'072)}, {10'000'000, Problem::damaged()}};
  for (const auto& c : cases) {
    EXPECT_EQ(problemOf([&] { ZipBudget::unpackedSize(data, c.budget, anyName); }), c.problem) << c.budget;
    EXPECT_EQ(problemOf([&] { ZipBudget::contents(member, data, c.budget); }), c.problem) << c.budget;
  }
}

TEST(ZipBudget, TheBudgetCoversAllAcceptedMembersTogether) {
  const std::string part = deflated({{std::string(1'000'000, 'x'), 40}});
  const std::string data =
      Archive({Entry{"word/document.xml", 8, part, 40'000'000}, Entry{"word/styles.xml", 8, part, 40'000'000},
               stored("word/media/image1.png", std::string(30'000'000, 'p'))})
          .bytes();
  EXPECT_EQ(problemOf([&] { ZipBudget::unpackedSize(data, 64'000'000, ZipBudget::isXMLPart); }),
            Problem::tooLarge(64'000'000));
  EXPECT_EQ(ZipBudget::unpackedSize(data, 64'000'000, [](std::string_view name) { return name == "word/styles.xml"; }),
            40'000'000);
  EXPECT_EQ(ZipBudget::unpackedSize(data, 80'000'000, ZipBudget::isXMLPart), 80'000'000);
  const auto members = ZipBudget::members(data, 3);
  EXPECT_EQ(ZipBudget::contents(members[1], data, 64'000'000).size(), 40'000'000U);
}

TEST(ZipBudget, AStoredEntryOfExactlyTheRemainingSizeFits) {
  const std::string data =
      Archive({stored("a.xml", std::string(600, 'a')), stored("b.xml", std::string(400, 'b'))}).bytes();
  EXPECT_EQ(ZipBudget::unpackedSize(data, 1000, anyName), 1000);
  EXPECT_EQ(problemOf([&] { ZipBudget::unpackedSize(data, 999, anyName); }), Problem::tooLarge(999));
  const auto members = ZipBudget::members(data, 2);
  EXPECT_EQ(ZipBudget::contents(members[1], data, 400), std::string(400, 'b'));
  EXPECT_EQ(problemOf([&] { ZipBudget::contents(members[1], data, 399); }), Problem::tooLarge(399));
  EXPECT_EQ(problemOf([&] { ZipBudget::contents(members[1], data, -1); }), Problem::tooLarge(-1));
}

TEST(ZipBudget, MeasuringRefusesPartsThatDeclareEntities) {
  auto utf16 = [](std::string_view text, bool bigEndian) {
    std::string out;
    for (const char c : text) {
      if (bigEndian) out += '\0';
      out += c;
      if (!bigEndian) out += '\0';
    }
    return out;
  };
  // Each declaration straddles the first 64 KiB chunk boundary of its part.
  auto straddling = [](const std::string& declaration) {
    return std::string(65'536 - 5, ' ') + declaration + " lol \"lol\">";
  };
  const std::string plain = "<?xml version=\"1.0\"?><w:document>DOCTYPE ENTITY</w:document>";
  struct Case {
    const char* what;
    Entry part;
    bool refused;
  };
  const Case cases[] = {
      {"UTF-8, deflated", deflatedEntry("word/document.xml", straddling("<!ENTITY")), true},
      {"UTF-8, stored", stored("word/document.xml", "<!DOCTYPE w [<!ENTITY a \"b\">]><w/>"), true},
      {"UTF-16 little-endian", deflatedEntry("word/document.xml", straddling(utf16("<!DOCTYPE", false))), true},
      {"UTF-16 big-endian", deflatedEntry("word/document.xml", straddling(utf16("<!ENTITY", true))), true},
      {"a part the filter passes over", stored("word/media/x.png", "<!DOCTYPE"), false},
      {"only the words", deflatedEntry("word/document.xml", plain), false},
      {"lower case", stored("word/document.xml", "<!doctype html>"), false},
  };
  for (const auto& c : cases) {
    const std::string data = Archive({c.part}).bytes();
    const auto problem = problemOf([&] { ZipBudget::unpackedSize(data, 64'000'000, ZipBudget::isXMLPart); });
    EXPECT_EQ(problem, c.refused ? std::optional(Problem::unsupported()) : std::nullopt) << c.what;
  }
}

TEST(ZipBudget, DeclaresEntities) {
  struct Case {
    std::string data;
    bool declares;
  };
  const Case cases[] = {
      {"<?xml version=\"1.0\"?><!DOCTYPE a><a/>", true},
      {"<!ENTITY x \"y\">", true},
      {std::string("\xFF\xFE<\0!\0D\0O\0C\0T\0Y\0P\0E\0 \0a\0>\0", 26), true},
      {std::string("\xFE\xFF\0<\0!\0D\0O\0C\0T\0Y\0P\0E\0 \0a\0>", 26), true},
      {std::string("\0<\0!\0E\0N\0T\0I\0T\0Y", 16), true},
      {"<a>DOCTYPE</a>", false},
      {"<! DOCTYPE a>", false},
      {"<!doctype html>", false},
      {"<!DOCTYP", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ZipBudget::declaresEntities(c.data), c.declares) << c.data;
}

TEST(ZipBudget, IsXMLPart) {
  struct Case {
    const char* name;
    bool isXML;
  };
  const Case cases[] = {
      {"word/document.xml", true},      {"_rels/.rels", true}, {"[Content_Types].xml", true},
      {"WORD/DOCUMENT.XML", true},      {"_RELS/.Rels", true}, {"[content_types].XmL", true},
      {"word/media/image1.png", false}, {"word/xml", false},   {"notes.xml.bak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ZipBudget::isXMLPart(c.name), c.isXML) << c.name;
}

TEST(ZipBudget, NamesThatAreNotUTF8CarryReplacementCharacters) {
  const std::string data =
      Archive({stored("a\xFF.xml", ""), stored("a\xFE.xml", ""), stored("caf\xC3\xA9", "")}).bytes();
  const auto members = ZipBudget::members(data, 3);
  EXPECT_EQ(members[0].name, "a\xEF\xBF\xBD.xml");
  EXPECT_EQ(members[0].name, members[1].name);
  EXPECT_EQ(members[2].name, "caf\xC3\xA9");
}

TEST(ZipBudget, ProblemsCompareByKindAndLimit) {
  EXPECT_EQ(Problem::tooLarge(5), Problem::tooLarge(5));
  EXPECT_NE(Problem::tooLarge(5), Problem::tooLarge(6));
  EXPECT_NE(Problem::tooLarge(5), Problem::tooManyMembers(5));
  EXPECT_EQ(Problem::damaged(), Problem::damaged());
  EXPECT_NE(Problem::damaged(), Problem::notAnArchive());
  const std::unordered_set<Problem> problems{Problem::tooLarge(5), Problem::tooLarge(5), Problem::damaged(),
                                             Problem::unsupported(), Problem::tooManyMembers(5)};
  EXPECT_EQ(problems.size(), 4U);
}

// Whatever is cut off or changed, reading ends in an answer or a Problem;
// the sanitizers catch any read outside the data.
TEST(ZipBudget, DamagedArchivesNeverCrashOrHang) {
  const std::string data =
      Archive({deflatedEntry("word/document.xml", "<w:document>" + std::string(300, 'z') + "</w:document>"),
               stored("_rels/.rels", "<Relationships/>")})
          .bytes();
  auto readAll = [](const std::string& bytes) {
    try {
      ZipBudget::unpackedSize(bytes, 1'000'000, ZipBudget::isXMLPart);
      for (const auto& member : ZipBudget::members(bytes, ZipBudget::memberLimit)) {
        try {
          ZipBudget::contents(member, bytes, 1'000'000);
        } catch (const Problem&) {
        }
      }
    } catch (const Problem&) {
    }
  };
  for (std::size_t length = 0; length < data.size(); ++length) readAll(data.substr(0, length));
  for (std::size_t at = 0; at < data.size(); ++at) {
    for (const unsigned char value : {0x00, 0x7F, 0xFF}) {
      std::string changed = data;
      changed[at] = static_cast<char>(value);
      readAll(changed);
    }
  }
  SUCCEED();
}

}  // namespace
}  // namespace ostrin
