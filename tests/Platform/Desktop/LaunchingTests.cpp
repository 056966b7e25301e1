#include "Platform/Desktop/Launching.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace ostrin::platform {
namespace {

TEST(Launching, ProgramsAreFoundOnlyWhereTheyMayRun) {
  TemporaryFolder folder;
  const std::string tool = folder.file("bin/tool", "#!/bin/sh\n");
  ::chmod(tool.c_str(), 0755);
  folder.file("other/plain", "data");
  const std::string search = "relative:" + (folder / "other") + ":" + (folder / "bin");
  EXPECT_EQ(programPath("tool", search), tool);
  EXPECT_EQ(programPath(tool, ""), tool);
  EXPECT_EQ(programPath("plain", search), "");
  EXPECT_EQ(programPath("bin/tool", folder.path()), "");
  EXPECT_EQ(programPath("", search), "");
}

TEST(Launching, AProgramStartsOnItsOwnAndAMissingOneIsReported) {
  TemporaryFolder folder;
  const std::string made = folder / "made";
  ASSERT_EQ(launchDetached({"/usr/bin/touch", made}), 0);
  // The program runs on its own; wait until it has done its one thing.
  for (int i = 0; i < 500 && !std::filesystem::exists(made); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(std::filesystem::exists(made));
  EXPECT_EQ(launchDetached({folder / "no-such-program"}), ENOENT);
  EXPECT_EQ(launchDetached({}), EINVAL);
}

}  // namespace
}  // namespace ostrin::platform
