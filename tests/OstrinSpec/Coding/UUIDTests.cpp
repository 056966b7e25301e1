#include "OstrinSpec/Coding/UUID.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

TEST(UUID, RandomIdentifiersAreVersionFourAndDistinct) {
  std::unordered_set<UUID> seen;
  for (int i = 0; i < 1000; ++i) {
    const UUID id = UUID::random();
    EXPECT_EQ(id.bytes()[6] >> 4, 4);
    EXPECT_EQ(id.bytes()[8] >> 6, 2);
    EXPECT_TRUE(seen.insert(id).second);
  }
}

TEST(UUID, TextRoundTripsAndOnlyTheStandardFormReads) {
  const UUID id = UUID::random();
  EXPECT_EQ(UUID::fromString(id.text()), id);
  EXPECT_EQ(UUID().text(), "00000000-0000-0000-0000-000000000000");
  for (const char* text : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                           "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                           "E621E1F8_C36C-495A-93FC-0C247A3E6E5F", "{621E1F8-C36C-495A-93FC-0C247A3E6E5}"}) {
    EXPECT_EQ(UUID::fromString(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace ostrin
