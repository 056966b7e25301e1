#include "Platform/Files/VolumeCapacity.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(VolumeCapacity, ReadsTheVolumeOfAPath) {
  const TemporaryFolder folder;
  const auto capacity = volumeCapacity(folder.path());
  ASSERT_TRUE(capacity);
  EXPECT_GT(capacity->total, 0);
  EXPECT_GE(capacity->available, 0);
  EXPECT_LE(capacity->available, capacity->total);
  EXPECT_EQ(volumeCapacity(folder / "missing"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::platform
