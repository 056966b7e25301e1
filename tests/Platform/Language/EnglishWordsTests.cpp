#include "Platform/Language/EnglishWords.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unordered_set>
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

TEST(EnglishWords, FindsWordsAmongTheirNeighboursInAnyOrderOfTheList) {
  TemporaryFolder folder;
  // Out of order, repeated, and words that begin other words or sort between
  // them; names that differ only in their capital; a word outside ASCII.
  const auto words = EnglishWords::fromFile(
      folder.file("words", "zebra\nab\na\nabc\nAbc\nab\nzebras\nM\nAsunci\u00f3n\nabd\nb\nzebra's\n"));
  ASSERT_TRUE(words);
  for (const char* word : {"a", "ab", "abc", "Abc", "abd", "b", "M", "zebra", "zebras", "zebra's", "Asunci\u00f3n"}) {
    EXPECT_TRUE(words->contains(word)) << word;
  }
  for (const char* word : {"aa", "abb", "abcd", "ABC", "c", "m", "zebra'", "zebrass", "Asuncion", "ab\nabc", "\n",
                           " a", "zz", "0"}) {
    EXPECT_FALSE(words->contains(word)) << word;
  }
  const auto empty = EnglishWords::fromFile(folder.file("empty", "\n\n"));
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_FALSE(empty->contains("a"));
}

TEST(EnglishWords, TheBuiltListAnswersAsTheSystemFileReadLineByLine) {
  const EnglishWords* built = EnglishWords::system();
  std::ifstream file{std::string(EnglishWords::systemListPath)};
  if (!file) {
    EXPECT_EQ(built, nullptr);
    return;
  }
  ASSERT_NE(built, nullptr);
  std::unordered_set<std::string> lines;
  std::vector<std::string> sample;
  std::string line;
  for (std::size_t i = 0; std::getline(file, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Every 37th word, with the forms request mending asks about: the word
    // lower-cased and capitalised, a letter dropped, doubled or swapped, and
    // an ending added.
    if (i % 37 == 0) {
      std::string lower = line;
      for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
      std::string capital = lower;
      if (capital[0] >= 'a' && capital[0] <= 'z') capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
      sample.insert(sample.end(), {line, lower, capital, line.substr(1), line + line.back(), line + "s", line + "ing"});
      if (line.size() > 2) sample.push_back(line.substr(0, 1) + line[2] + line[1] + line.substr(3));
    }
    lines.insert(std::move(line));
  }
  sample.insert(sample.end(), {"dwonloads", "recieve", "teh", "documnets", "qzxv", "", "a\nb"});
  for (const auto& word : sample) EXPECT_EQ(built->contains(word), lines.contains(word)) << word;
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
