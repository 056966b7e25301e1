#include "Platform/System/SystemVersion.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(SystemVersion, ReadsTheNameAndVersionOfOSRelease) {
  struct Case {
    const char* osRelease;
    SystemVersion expected;
  };
  const Case cases[] = {
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n",
       {"Debian GNU/Linux", "12", "6.1.0"}},
      {"NAME=Fedora\nVERSION_ID=40\n", {"Fedora", "40", "6.1.0"}},
      {"# comment\nNAME='Ubuntu'\nVERSION_ID=\"22.04\"", {"Ubuntu", "22.04", "6.1.0"}},
      {"NAME=\"Say \\\"hi\\\"\"\n", {"Say \"hi\"", "", "6.1.0"}},
      {"ID=arch\nNAME=\"\"\n", {"Linux", "", "6.1.0"}},
      {"", {"Linux", "", "6.1.0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(systemVersion(c.osRelease, "6.1.0"), c.expected) << c.osRelease;
}

TEST(SystemVersion, TheRunningSystemHasANameAndABuild) {
  const auto running = runningSystemVersion();
  EXPECT_FALSE(running.name.empty());
  EXPECT_FALSE(running.build.empty());
}

}  // namespace
}  // namespace ostrin::platform
