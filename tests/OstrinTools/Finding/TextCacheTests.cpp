#include "FileTree.hpp"
#include "OstrinTools/Finding/TextCache.hpp"
#include "Platform/Files/FileDescriptor.hpp"

#include <fcntl.h>

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::tools {
namespace {

using Key = TextCache::Key;

std::int64_t nanosecondsAgo(std::chrono::seconds age) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             (std::chrono::system_clock::now() - age).time_since_epoch())
      .count();
}

Key keyFor(const std::string& path) {
  return Key{path, 1, 2, 3, nanosecondsAgo(std::chrono::hours(1)), nanosecondsAgo(std::chrono::hours(1))};
}

TEST(TextCache, FindsATextOnlyUnderTheVeryKeyItWasStoredWith) {
  TextCache cache(1 << 20);
  const Key key = keyFor("/home/ana/notes.txt");
  cache.store(key, "q3 notes");
  EXPECT_EQ(cache.find(key), "q3 notes");
  Key moved = key;
  moved.path = "/home/ana/other.txt";
  Key device = key;
  device.device = 9;
  Key inode = key;
  inode.inode = 9;
  Key size = key;
  size.size = 4;
  Key modified = key;
  modified.modified += 1;
  Key changed = key;
  changed.changed += 1;
  for (const Key& other : {moved, device, inode, size, modified, changed}) {
    EXPECT_EQ(cache.find(other), std::nullopt) << other.path << " " << other.size;
  }
  cache.store(key, "new text");
  EXPECT_EQ(cache.find(key), "new text");
}

TEST(TextCache, KeepsWithinItsCapacityLettingTheLeastRecentlyUsedGo) {
  // Room for about three entries of 200 bytes.
  TextCache cache(1200);
  const std::string text(200, 'x');
  const Key a = keyFor("/a"), b = keyFor("/b"), c = keyFor("/c"), d = keyFor("/d");
  cache.store(a, text);
  cache.store(b, text);
  cache.store(c, text);
  ASSERT_TRUE(cache.find(a));  // a is now the most recently used
  cache.store(d, text);
  EXPECT_TRUE(cache.find(a));
  EXPECT_EQ(cache.find(b), std::nullopt);
  EXPECT_TRUE(cache.find(c));
  EXPECT_TRUE(cache.find(d));
  cache.store(keyFor("/huge"), std::string(2000, 'x'));
  EXPECT_EQ(cache.find(keyFor("/huge")), std::nullopt);
  EXPECT_TRUE(cache.find(a));
}

TEST(TextCache, AFileModifiedJustNowIsNotKept) {
  TextCache cache(1 << 20);
  Key fresh = keyFor("/fresh.txt");
  fresh.modified = nanosecondsAgo(std::chrono::seconds(0));
  cache.store(fresh, "may change within the same tick");
  EXPECT_EQ(cache.find(fresh), std::nullopt);
}

TEST(TextCache, AKeyIsTheOpenFilesIdentityAndState) {
  const FileTree tree;
  const std::string path = tree.file("notes.txt", "q3 notes");
  const platform::FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  const auto key = TextCache::keyOf(path, file.get());
  ASSERT_TRUE(key);
  EXPECT_EQ(key->path, path);
  EXPECT_EQ(key->size, 8);
  EXPECT_NE(key->inode, 0u);
  EXPECT_GT(key->modified, nanosecondsAgo(std::chrono::minutes(1)));
  EXPECT_EQ(TextCache::keyOf(path, -1), std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
