#include "OstrinEgress/Search/InstallCode.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace ostrin::egress {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class InstallCodeTest : public testing::Test {
 protected:
  platform::TemporaryFolder folder;
  std::string file = folder.path() + "/Support/install-code";
  InstallCode code{file};
};

TEST_F(InstallCodeTest, IsMadeOnceForTheOwnerOnlyAndKept) {
  const std::string made = code.value();
  EXPECT_EQ(made.size(), 32u);
  EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos) << made;
  EXPECT_EQ(fileText(file), made) << "the file holds the code with no line end";
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(code.value(), made);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() + "/Support"), {}), 1)
      << "no temporary file is left behind";
  std::filesystem::remove(file);
  EXPECT_NE(code.value(), made) << "a deleted code is made anew";
}

TEST_F(InstallCodeTest, AcceptsAKeptCodeWithALineEndAndReplacesADamagedOne) {
  std::filesystem::create_directories(folder.path() + "/Support");
  const std::string kept = "0123456789abcdef0123456789abcdef";
  struct Case {
    std::string stored;
    bool keptAsIs;
  };
  const Case cases[] = {
      {kept + "\n", true},
      {"  " + kept + "\r\n", true},
      {kept.substr(1), false},
      {"0123456789ABCDEF0123456789ABCDEF", false},
      {kept + "0", false},
      {"", false},
  };
  for (const Case& c : cases) {
    write(file, c.stored);
    const std::string value = code.value();
    if (c.keptAsIs) {
      EXPECT_EQ(value, kept) << c.stored;
    } else {
      EXPECT_NE(value, kept) << c.stored;
      EXPECT_EQ(fileText(file), value) << c.stored;
    }
  }
}

TEST_F(InstallCodeTest, RacingFirstUsesSettleOnOneCode) {
  std::vector<std::string> values(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < values.size(); ++i) threads.emplace_back([&, i] { values[i] = code.value(); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(std::set<std::string>(values.begin(), values.end()).size(), 1u);
  EXPECT_EQ(fileText(file), values.front());
}

TEST_F(InstallCodeTest, SaysWhyItCannotBeKept) {
  write(folder.path() + "/blocker", "a file where the folder should be");
  const InstallCode blocked{folder.path() + "/blocker/install-code"};
  EXPECT_THROW(blocked.value(), std::runtime_error);
}

}  // namespace
}  // namespace ostrin::egress
