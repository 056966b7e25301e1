#include "OstrinSpec/Coding/Coding.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(BytesCoding, BytesAreStandardBase64WithPadding) {
  const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
      {{}, ""},
      {bytes("f"), "Zg=="},
      {bytes("fo"), "Zm8="},
      {bytes("foo"), "Zm9v"},
      {bytes("foob"), "Zm9vYg=="},
      {bytes("fooba"), "Zm9vYmE="},
      {bytes("foobar"), "Zm9vYmFy"},
      {{0xFB, 0xFF, 0xBF}, "+/+/"},
      {{0x00, 0x00, 0x00, 0xFF}, "AAAA/w=="},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(base64Text(value), text);
    EXPECT_EQ(bytesFromBase64(text), value) << text;
    EXPECT_EQ(encodedText(value), "\"" + std::string(text) + "\"");
    EXPECT_EQ(decodedFromText<std::vector<std::uint8_t>>("\"" + std::string(text) + "\""), value) << text;
  }
  std::vector<std::uint8_t> all(256);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(bytesFromBase64(base64Text(all)), all);
}

TEST(BytesCoding, ReadingRefusesAnythingButWholeBase64) {
  const char* refused[] = {"Zg", "Zg=", "Zm9", "Z===", "Zg==Zg==", "Zm=v", "Zm9v\n", " Zm9v", "Zm9-", "Zm9_", "====",
                           "Zm9v!A=="};
  for (const char* text : refused) EXPECT_FALSE(bytesFromBase64(text).has_value()) << text;
  EXPECT_THROW(decodedFromText<std::vector<std::uint8_t>>("\"Zg\""), CodingError);
  EXPECT_THROW(decodedFromText<std::vector<std::uint8_t>>("[1,2,3]"), CodingError);
}

}  // namespace
}  // namespace ostrin
