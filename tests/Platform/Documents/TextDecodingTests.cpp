#include "Platform/Documents/TextDecoding.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(TextDecoding, TellsWellFormedUTF8) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain", true},
      {"caf\xC3\xA9 \xE2\x80\xAF \xF0\x9F\x98\x80", true},
      {"\xC3", false},              // cut in the middle of a character
      {"\x80", false},              // a continuation byte alone
      {"\xC0\xAF", false},          // an overlong "/"
      {"\xE0\x80\xAF", false},      // another overlong "/"
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isValidUTF8(c.bytes), c.valid) << c.bytes;
}

TEST(TextDecoding, UTF16InEitherByteOrder) {
  struct Case {
    std::string bytes;
    bool bigEndian;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {std::string("h\0i\0", 4), false, "hi"},
      {std::string("\0h\0i", 4), true, "hi"},
      {std::string("\xFF\xFE", 2), false, "\xEF\xBB\xBF"},  // a mark is a character like any other
      {std::string("\x3D\xD8\x00\xDE", 4), false, "\xF0\x9F\x98\x80"},  // a surrogate pair
      {std::string("\x3D\xD8", 2), false, std::nullopt},                 // a high surrogate alone
      {std::string("\x00\xDE", 2), false, std::nullopt},                 // a low surrogate alone
      {std::string("h\0i", 3), false, std::nullopt},                     // an odd count of bytes
  };
  for (const auto& c : cases) EXPECT_EQ(decodeUTF16(c.bytes, c.bigEndian), c.text);
}

TEST(TextDecoding, SingleByteCodePages) {
  EXPECT_EQ(decodeWindows1252("\x93quoted\x94 \x80 5 \xE9"), "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC 5 \xC3\xA9");
  for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'})
    EXPECT_EQ(decodeWindows1252(std::string("a") + undefined), std::nullopt) << int(undefined);
  EXPECT_EQ(decodeLatin1("\x81\xE9"), "\xC2\x81\xC3\xA9");
}

}  // namespace
}  // namespace ostrin::platform
