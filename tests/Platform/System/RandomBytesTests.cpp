#include "Platform/System/RandomBytes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace ostrin::platform {
namespace {

TEST(RandomBytes, FillsBuffersOfAnySizeWithFreshBytes) {
  // Large enough that getrandom may return in pieces; two fills never match.
  std::array<std::byte, 4096> a{};
  std::array<std::byte, 4096> b{};
  fillRandomBytes(a);
  fillRandomBytes(b);
  EXPECT_NE(a, b);
  std::set<std::byte> distinct(a.begin(), a.end());
  EXPECT_GT(distinct.size(), 200U);
}

TEST(RandomBytes, EmptyBufferIsFine) {
  fillRandomBytes({});
}

}  // namespace
}  // namespace ostrin::platform
