#include "Platform/Files/FileOpening.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "TemporaryFolder.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;

std::span<const std::byte> bytesOf(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

TEST(CreateNewFile, NeverOpensWhatIsAlreadyThere) {
  const TemporaryFolder folder;
  const std::string existing = folder.file("existing.txt", "kept");
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  fs::create_symlink(existing, folder / "link-to-existing");
  folder.folder("a folder");
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {folder / "new.txt", 0},       {existing, EEXIST},
      {folder / "dangling", EEXIST}, {folder / "link-to-existing", EEXIST},
      {folder / "a folder", EEXIST}, {folder / "missing/new.txt", ENOENT},
  };
  for (const auto& c : cases) {
    Opened opened = createNewFile(c.path);
    EXPECT_EQ(opened.error, c.error) << c.path;
    EXPECT_EQ(opened.descriptor.isOpen(), c.error == 0) << c.path;
  }
  EXPECT_EQ(contentsOf(existing), "kept");
  EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
  EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST(CreateNewFile, WritesTheBytesWithTheModeAsked) {
  const TemporaryFolder folder;
  const std::string path = folder / "notes.txt";
  const mode_t oldMask = ::umask(022);
  Opened opened = createNewFile(path, 0640);
  ::umask(oldMask);
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(writeAll(opened.descriptor, bytesOf("first line\n")), 0);
  EXPECT_EQ(opened.descriptor.close(), 0);
  EXPECT_EQ(contentsOf(path), "first line\n");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640U);
}

TEST(WriteAll, ReportsAFailedWrite) {
  const TemporaryFolder folder;
  Opened opened = createNewFile(folder / "big.bin");
  ASSERT_EQ(opened.error, 0);
  // A file size limit makes the kernel refuse part of the write.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const std::string bytes(5000, 'x');
  const int error = writeAll(opened.descriptor, bytesOf(bytes));
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(error, EFBIG);
}

TEST(OpenToRead, RefusesALinkAsTheLastComponent) {
  const TemporaryFolder folder;
  const std::string file = folder.file("real.txt", "contents");
  fs::create_symlink(file, folder / "link.txt");
  struct Case {
    std::string path;
    int error;
  };
  const Case cases[] = {
      {file, 0},
      {folder / "link.txt", ELOOP},
      {folder / "missing.txt", ENOENT},
  };
  for (const auto& c : cases) {
    Opened opened = openToRead(c.path);
    EXPECT_EQ(opened.error, c.error) << c.path;
    if (c.error == 0) {
      char buffer[16] = {};
      EXPECT_EQ(::read(opened.descriptor.get(), buffer, sizeof buffer), 8);
      EXPECT_STREQ(buffer, "contents");
    }
  }
}

TEST(FileDescriptor, ClosesOnceWhenItsOwnerEnds) {
  const TemporaryFolder folder;
  const std::string file = folder.file("a.txt", "a");
  int raw = -1;
  {
    Opened opened = openToRead(file);
    FileDescriptor moved = std::move(opened.descriptor);
    EXPECT_FALSE(opened.descriptor.isOpen());
    raw = moved.get();
    EXPECT_NE(::fcntl(raw, F_GETFD), -1);
  }
  EXPECT_EQ(::fcntl(raw, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
}

TEST(FolderEntries, ListsHiddenEntriesButNotTheDotEntries) {
  const TemporaryFolder folder;
  folder.file(".hidden");
  folder.file("visible.txt");
  folder.folder("Sub");
  auto names = folderEntries(folder.path());
  ASSERT_TRUE(names.has_value());
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::string>{".hidden", "Sub", "visible.txt"}));
  EXPECT_FALSE(folderEntries(folder / "missing").has_value());
  EXPECT_FALSE(folderEntries(folder / "visible.txt").has_value());
}

TEST(OpenRegularFileToRead, OpensOnlyRegularFilesAndNeverWaits) {
  const TemporaryFolder folder;
  const std::string file = folder.file("notes.txt", "text");
  fs::create_symlink(file, folder / "link.txt");
  ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
  folder.folder("a folder");
  struct Case {
    std::string path;
    int error;
  };
  // A FIFO with no writer would block an ordinary open for ever.
  const Case cases[] = {
      {file, 0},
      {folder / "link.txt", ELOOP},
      {folder / "pipe.txt", notRegularFile},
      {folder / "a folder", notRegularFile},
      {"/dev/null", notRegularFile},
      {folder / "missing.txt", ENOENT},
  };
  for (const auto& c : cases) {
    Opened opened = openRegularFileToRead(c.path);
    EXPECT_EQ(opened.error, c.error) << c.path;
    EXPECT_EQ(opened.descriptor.isOpen(), c.error == 0) << c.path;
  }
  Opened opened = openRegularFileToRead(file);
  ASSERT_EQ(opened.error, 0);
  EXPECT_EQ(::fcntl(opened.descriptor.get(), F_GETFL) & O_NONBLOCK, 0);
  char buffer[8] = {};
  EXPECT_EQ(::read(opened.descriptor.get(), buffer, sizeof buffer), 4);
}

}  // namespace
}  // namespace ostrin::platform
