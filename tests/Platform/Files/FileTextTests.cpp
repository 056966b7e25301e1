#include "Platform/Files/FileText.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace ostrin::platform {
namespace {

TEST(FileText, ReadsAWholeFileLargerThanOneRead) {
  TemporaryFolder folder;
  std::string contents(20000, 'a');
  contents += "\nlast line\0with a null"s;
  EXPECT_EQ(fileText(folder.file("big.txt", contents)), contents);
  EXPECT_EQ(fileText(folder.file("empty.txt")), "");
}

// A read that fails part-way, as one of an exiting process's files does, is an
// absent text rather than an exception; a folder fails the same way on read.
TEST(FileText, AFileThatCannotBeOpenedOrReadIsAbsent) {
  TemporaryFolder folder;
  EXPECT_EQ(fileText(folder / "missing.txt"), std::nullopt);
  EXPECT_EQ(fileText(folder.folder("sub")), std::nullopt);
}

TEST(FileText, ReadsTheFilesOfThisProcess) {
  const auto status = fileText("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(status->find("Pid:"), std::string::npos);
}

}  // namespace
}  // namespace ostrin::platform
