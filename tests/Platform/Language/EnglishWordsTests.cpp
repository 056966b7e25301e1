#include "Platform/Language/EnglishWords.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>
#include <vector>

namespace ostrin::platform {
namespace {

TEST(EnglishWords, ReadsOneWordALineAsWritten) {
  TemporaryFolder folder;
  const auto words = EnglishWords::fromFile(folder.file("words", "apple\nParis\r\n\ndog's\nfolder\n"));
  ASSERT_TRUE(words);
  for (const char* word : {"apple", "Paris", "dog's", "folder"}) EXPECT_TRUE(words->contains(word)) << word;
  // Case is kept: a proper name does not make its lower-case form a word.
  for (const char* word : {"paris", "Apple", "", "dwonloads", "apple\r"}) EXPECT_FALSE(words->contains(word)) << word;
}

TEST(EnglishWords, AMissingListIsNoList) {
  TemporaryFolder folder;
  EXPECT_FALSE(EnglishWords::fromFile(folder / "absent"));
  EXPECT_FALSE(EnglishWords::fromFile(folder.path()));
}

TEST(EnglishWords, TheSystemListIsReadOnceForEveryThread) {
  std::vector<const EnglishWords*> seen(8);
  {
    std::vector<std::jthread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = EnglishWords::system(); });
  }
  for (const auto* list : seen) EXPECT_EQ(list, seen.front());
  if (!std::filesystem::exists(EnglishWords::systemListPath)) {
    EXPECT_EQ(seen.front(), nullptr);
    return;
  }
  ASSERT_NE(seen.front(), nullptr);
  EXPECT_TRUE(seen.front()->contains("sorting"));
  EXPECT_FALSE(seen.front()->contains("dwonloads"));
}

}  // namespace
}  // namespace ostrin::platform
