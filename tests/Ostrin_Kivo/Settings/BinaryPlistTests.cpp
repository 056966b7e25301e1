#include "Ostrin_Kivo/Settings/BinaryPlist.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using ostrin::kivo::BinaryPlistError;
using ostrin::kivo::PlistNode;
using ostrin::kivo::readBinaryPlist;

std::string bplistFromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// A settings dictionary as another program's writer (Python's plistlib)
// made it: booleans, string lists with a non-ASCII path, integers of two
// widths (one negative), a real, a date, data, a nested dictionary and an
// empty array, keys sorted.
const std::string bplistWrittenElsewhere = bplistFromHex(
    "62706c6973743030da0102030405060708090a0b0c0d0e0f1417181a1b5362696754626c6f6255656d707479586c61756e63686573566e"
    "65737465645d70696e6e6564466f6c6465727355726174696f5e73756d6d6f6e53686f72746375745877656c636f6d6564547768656e13"
    "fffffffed5fa0e00430001fea0102ad110115161a2121310015162a215165f10122f686f6d652f616e612f50726f6a656374736f101000"
    "2f0068006f006d0065002f0061006e0061002f004d00fa0073006900630061233fe0000000000000a119536f6666093341c86a6c980000"
    "00081d21262c353c4a505f686d767a7b7d80828587898ca1c4cdcfd3d40000000000000101000000000000001c0000000000000000000000"
    "00000000dd");

PlistNode bplistLeaf(std::string element, std::string text = {}) { return {std::move(element), std::move(text), {}}; }

PlistNode bplistKeyed(std::vector<std::pair<std::string, PlistNode>> entries) {
  PlistNode dictionary{"dict", {}, {}};
  for (auto& [key, value] : entries) {
    dictionary.children.push_back(bplistLeaf("key", key));
    dictionary.children.push_back(std::move(value));
  }
  return dictionary;
}

// Lays out a binary property list value by value, so that a test can write
// any value, any table and any trailer, broken ones included.
struct BplistLayout {
  std::vector<std::string> values;
  std::uint8_t offsetSize = 1;
  std::uint8_t referenceSize = 1;
  std::uint64_t top = 0;
  // Set to say another count or another table place than the true ones.
  std::optional<std::uint64_t> count = std::nullopt;
  std::optional<std::uint64_t> table = std::nullopt;

  std::string bytes() const {
    std::string file = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& value : values) {
      offsets.push_back(file.size());
      file += value;
    }
    const std::uint64_t tableAt = file.size();
    for (std::uint64_t offset : offsets) file += bigEndian(offset, offsetSize);
    file += std::string(6, '\0');
    file += static_cast<char>(offsetSize);
    file += static_cast<char>(referenceSize);
    file += bigEndian(count.value_or(values.size()), 8);
    file += bigEndian(top, 8);
    file += bigEndian(table.value_or(tableAt), 8);
    return file;
  }

  static std::string bigEndian(std::uint64_t number, std::size_t width) {
    std::string bytes(width, '\0');
    for (std::size_t i = 0; i < width && i < 8; ++i) bytes[width - 1 - i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return bytes;
  }
};

std::string bplistBytes(std::initializer_list<int> bytes) {
  std::string text;
  for (int byte : bytes) text += static_cast<char>(byte);
  return text;
}

// An array of one-byte references.
std::string bplistArray(std::initializer_list<int> references) {
  std::string value = bplistBytes({0xA0 | static_cast<int>(references.size())});
  for (int reference : references) value += static_cast<char>(reference);
  return value;
}

TEST(BinaryPlist, ReadsAListAnotherWriterMadeIntoTheXmlShape) {
  const PlistNode expected = bplistKeyed({
      {"big", bplistLeaf("integer", "-5000000000")},
      {"blob", bplistLeaf("data", "AAH+")},
      {"empty", bplistLeaf("array")},
      {"launches", bplistLeaf("integer", "42")},
      {"nested", bplistKeyed({{"a", PlistNode{"array", {}, {bplistLeaf("integer", "1"), bplistLeaf("string", "b")}}}})},
      {"pinnedFolders",
       PlistNode{"array", {}, {bplistLeaf("string", "/home/ana/Projects"), bplistLeaf("string", "/home/ana/Música")}}},
      {"ratio", bplistLeaf("real", "0.5")},
      {"summonShortcut", PlistNode{"array", {}, {bplistLeaf("string", "off")}}},
      {"welcomed", bplistLeaf("true")},
      {"when", bplistLeaf("date", "2026-12-18T03:00:00Z")},
  });
  EXPECT_EQ(readBinaryPlist(bplistWrittenElsewhere), expected);
}

TEST(BinaryPlist, ReadsEachKindOfValue) {
  struct BplistValueCase {
    const char* name;
    std::string value;
    PlistNode expected;
  };
  const std::string longText(20, 'x');
  const std::vector<BplistValueCase> cases{
      {"false", bplistBytes({0x08}), bplistLeaf("false")},
      {"true", bplistBytes({0x09}), bplistLeaf("true")},
      {"one-byte integer", bplistBytes({0x10, 0xFF}), bplistLeaf("integer", "255")},
      {"two-byte integer", bplistBytes({0x11, 0x01, 0x00}), bplistLeaf("integer", "256")},
      {"four-byte integer", bplistBytes({0x12, 0xFF, 0xFF, 0xFF, 0xFF}), bplistLeaf("integer", "4294967295")},
      {"eight-byte integer is signed", bplistBytes({0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}),
       bplistLeaf("integer", "-2")},
      {"four-byte real", bplistBytes({0x22, 0x3F, 0xC0, 0x00, 0x00}), bplistLeaf("real", "1.5")},
      {"eight-byte real", bplistBytes({0x23, 0x3F, 0xB9, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}),
       bplistLeaf("real", "0.1")},
      {"the first moment of 2001", bplistBytes({0x33, 0, 0, 0, 0, 0, 0, 0, 0}),
       bplistLeaf("date", "2001-01-01T00:00:00Z")},
      {"half a second before 2001", bplistBytes({0x33, 0xBF, 0xE0, 0, 0, 0, 0, 0, 0}),
       bplistLeaf("date", "2000-12-31T23:59:59Z")},
      {"data", bplistBytes({0x43, 'a', 'b', 'c'}), bplistLeaf("data", "YWJj")},
      {"empty data", bplistBytes({0x40}), bplistLeaf("data", "")},
      {"ASCII string", bplistBytes({0x53, 'o', 'f', 'f'}), bplistLeaf("string", "off")},
      {"string counted by an integer", bplistBytes({0x5F, 0x10, 20}) + longText, bplistLeaf("string", longText)},
      {"a high byte in an ASCII string reads as Latin-1", bplistBytes({0x51, 0xE9}), bplistLeaf("string", "é")},
      {"UTF-16 string with a pair of surrogates", bplistBytes({0x63, 0x00, 'A', 0xD8, 0x3D, 0xDE, 0x00}),
       bplistLeaf("string", "A\xF0\x9F\x98\x80")},
      {"empty string", bplistBytes({0x50}), bplistLeaf("string", "")},
  };
  for (const BplistValueCase& c : cases) {
    const BplistLayout layout{.values = {c.value}};
    try {
      EXPECT_EQ(readBinaryPlist(layout.bytes()), c.expected) << c.name;
    } catch (const BinaryPlistError& error) {
      ADD_FAILURE() << c.name << ": " << error.what();
    }
  }
}

TEST(BinaryPlist, SharedValuesAndWideReferencesAreFollowed) {
  const BplistLayout layout{.values = {bplistBytes({0xA3, 0, 1, 0, 1, 0, 1}), bplistBytes({0x51, 'k'})},
                            .offsetSize = 2,
                            .referenceSize = 2};
  const PlistNode k = bplistLeaf("string", "k");
  EXPECT_EQ(readBinaryPlist(layout.bytes()), (PlistNode{"array", {}, {k, k, k}}));
}

TEST(BinaryPlist, RefusesWhatItCannotReadWithItsReason) {
  struct BplistRefusalCase {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const auto layoutOf = [](BplistLayout layout) { return layout.bytes(); };
  const std::string one = BplistLayout{.values = {bplistBytes({0x09})}}.bytes();
  std::string notMagic = one;
  notMagic[7] = '1';
  // Twenty arrays, each holding the next one twice: a million values from 100 bytes.
  BplistLayout doubling;
  for (int i = 0; i < 20; ++i) doubling.values.push_back(bplistArray({i + 1, i + 1}));
  doubling.values.push_back(bplistBytes({0x09}));
  BplistLayout deep;
  for (int i = 0; i < 100; ++i) deep.values.push_back(bplistArray({i + 1}));
  deep.values.push_back(bplistBytes({0x09}));
  const std::vector<BplistRefusalCase> cases{
      {"empty", "", "too short"},
      {"XML", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", "does not begin with"},
      {"another version", notMagic, "does not begin with"},
      {"offsets of no bytes", layoutOf({.values = {bplistBytes({0x09})}, .offsetSize = 0}), "offsets of 0 bytes"},
      {"offsets of nine bytes", layoutOf({.values = {bplistBytes({0x09})}, .offsetSize = 9}), "offsets of 9 bytes"},
      {"references of no bytes", layoutOf({.values = {bplistBytes({0x09})}, .referenceSize = 0}), "references of 0 bytes"},
      {"no values", layoutOf({.values = {bplistBytes({0x09})}, .count = 0}), "holds no value"},
      {"top value beyond the values", layoutOf({.values = {bplistBytes({0x09})}, .top = 1}), "top value"},
      {"table beyond the trailer", layoutOf({.values = {bplistBytes({0x09})}, .table = 4096}),
       "offset table lies outside"},
      {"table inside the header", layoutOf({.values = {bplistBytes({0x09})}, .table = 3}),
       "offset table lies outside"},
      {"more values than the table holds", layoutOf({.values = {bplistBytes({0x09})}, .count = 1'000'000}),
       "offset table is shorter"},
      {"a count of two to the sixty-fourth", layoutOf({.values = {bplistBytes({0x09})}, .offsetSize = 8, .count = ~std::uint64_t{0}}),
       "offset table is shorter"},
      {"an offset into the table", layoutOf({.values = {bplistBytes({0x09}), bplistBytes({0x09})}, .table = 9}),
       "lies outside the values"},
      {"a reference to no value", layoutOf({.values = {bplistArray({7})}}), "names no value"},
      {"an array longer than the file", layoutOf({.values = {bplistBytes({0xAF, 0x13, 0x10, 0, 0, 0, 0, 0, 0, 0})}}),
       "an array runs past"},
      {"a count that is no integer", layoutOf({.values = {bplistBytes({0xAF, 0x53, 'a', 'b', 'c'})}}), "a count is not"},
      {"a count cut off", layoutOf({.values = {bplistBytes({0x5F})}}), "a count runs past"},
      {"a string longer than the file", layoutOf({.values = {bplistBytes({0x5E, 'a'})}}), "a string runs past"},
      {"a UTF-16 string longer than the file", layoutOf({.values = {bplistBytes({0x6F, 0x13, 0x40, 0, 0, 0, 0, 0, 0, 0})}}),
       "a string runs past"},
      {"data longer than the file", layoutOf({.values = {bplistBytes({0x4F, 0x11, 0x10, 0x00})}}), "data runs past"},
      {"an integer cut off", layoutOf({.values = {bplistBytes({0x13, 0x01})}}), "an integer runs past"},
      {"a real cut off", layoutOf({.values = {bplistBytes({0x23, 0x01})}}), "a real runs past"},
      {"a date cut off", layoutOf({.values = {bplistBytes({0x33, 0x01})}}), "a date runs past"},
      {"an array that holds itself", layoutOf({.values = {bplistArray({0})}}), "holds itself"},
      {"a dictionary that holds itself", layoutOf({.values = {bplistBytes({0xD1, 1, 0}), bplistBytes({0x51, 'k'})}}),
       "holds itself"},
      {"shared values spelling out a million", doubling.bytes(), "more than 100000 values"},
      {"a hundred arrays deep", deep.bytes(), "nested more than 64 deep"},
      {"a null", layoutOf({.values = {bplistBytes({0x00})}}), "null"},
      {"a set", layoutOf({.values = {bplistBytes({0xC1, 0})}}), "a set"},
      {"an archive reference", layoutOf({.values = {bplistBytes({0x80, 0x01})}}), "archive reference"},
      {"a 128-bit integer", layoutOf({.values = {bplistBytes({0x14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})}}),
       "128-bit integer"},
      {"a marker the format does not have", layoutOf({.values = {bplistBytes({0xF0})}}), "marker 0xf0"},
      {"a two-byte real", layoutOf({.values = {bplistBytes({0x21, 0, 0})}}), "marker 0x21"},
      {"a key that is no string", layoutOf({.values = {bplistBytes({0xD1, 1, 1}), bplistBytes({0x09})}}), "key is not a string"},
      {"a control character", layoutOf({.values = {bplistBytes({0x53, 'a', 0x01, 'b'})}}), "XML property lists cannot"},
      {"a character that is no character", layoutOf({.values = {bplistBytes({0x61, 0xFF, 0xFE})}}),
       "XML property lists cannot"},
      {"half a character", layoutOf({.values = {bplistBytes({0x62, 0xD8, 0x3D, 0x00, 'A'})}}), "half a character"},
      {"a date in the year 10000", layoutOf({.values = {bplistBytes({0x33, 0x42, 0x4D, 0x63, 0xD9, 0xE8, 0x80, 0x00, 0x00})}}),
       "outside the years"},
      {"a date that is no number", layoutOf({.values = {bplistBytes({0x33, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0})}}),
       "outside the years"},
  };
  for (const BplistRefusalCase& c : cases) {
    try {
      const PlistNode node = readBinaryPlist(c.bytes);
      ADD_FAILURE() << c.name << ": read as <" << node.element << ">";
    } catch (const BinaryPlistError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.name << ": " << error.what();
    }
  }
}

// Every shortened copy of a real file is refused, and every copy with one
// byte changed is either read or refused with a reason: never read outside
// the bytes (the sanitized build checks each read).
TEST(BinaryPlist, CutOrChangedFilesAreRefusedOrReadNeverOverrun) {
  const std::string& whole = bplistWrittenElsewhere;
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::string cut = whole.substr(0, length);
    EXPECT_THROW(readBinaryPlist(cut), BinaryPlistError) << "cut to " << length << " bytes";
  }
  std::size_t refused = 0;
  for (std::size_t at = 0; at < whole.size(); ++at) {
    for (const int replacement : {0x00, 0x7F, 0xFF}) {
      std::string changed = whole;
      changed[at] = static_cast<char>(replacement);
      try {
        readBinaryPlist(changed);
      } catch (const BinaryPlistError&) {
        ++refused;
      }
    }
  }
  EXPECT_GT(refused, 0U);
}

}  // namespace
