#include "Platform/Files/DatalessFiles.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(DatalessFiles, LiveProbeKnowsNoPlaceholdersAndTestProbesNest) {
  EXPECT_FALSE(isDataless("/tmp/anything"));
  {
    const ScopedDatalessProbe outer([](const std::string& path) { return path.ends_with(".icloud"); });
    EXPECT_TRUE(isDataless("/h/a.icloud"));
    EXPECT_FALSE(isDataless("/h/a.txt"));
    {
      const ScopedDatalessProbe inner([](const std::string&) { return true; });
      EXPECT_TRUE(isDataless("/h/a.txt"));
    }
    EXPECT_FALSE(isDataless("/h/a.txt"));
    EXPECT_TRUE(isDataless("/h/a.icloud"));
  }
  EXPECT_FALSE(isDataless("/h/a.icloud"));
}

}  // namespace
}  // namespace ostrin::platform
