#include "Platform/Files/ItemFacts.hpp"
#include "TemporaryFolder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::system_clock;

// The attribute layout the Mac writes: seconds, then nanoseconds.
std::string dateValue(std::int64_t seconds, std::int64_t nanoseconds) {
  std::string value(16, '\0');
  std::memcpy(value.data(), &seconds, 8);
  std::memcpy(value.data() + 8, &nanoseconds, 8);
  return value;
}

// False when the file system keeps no user attributes, so the test can skip.
bool setAttribute(const std::string& path, std::string_view name, const std::string& value) {
  return ::setxattr(path.c_str(), std::string(name).c_str(), value.data(), value.size(), 0) == 0;
}

ItemFacts factsOf(const std::string& path) {
  auto facts = itemFacts(path);
  EXPECT_TRUE(facts) << path;
  return facts.value_or(ItemFacts{});
}

TEST(ItemFacts, KindsSizesAndTypes) {
  const TemporaryFolder folder;
  const std::string report = folder.file("Report.PDF", std::string(1234, 'x'));
  folder.file("Projects/plan.md", "# plan");
  folder.folder("Tool.app/Contents");
  fs::create_symlink(report, folder / "link.pdf");
  const std::string program = folder.file("build-tool", "#!/bin/sh\necho hi\n");
  const std::string elf = folder.file("compiled", std::string("\x7f" "ELF\x02\x01", 6));
  const std::string shebangNotRunnable = folder.file("notes", "#!/bin/sh\n");
  const std::string plain = folder.file("README", "read me");
  fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
  fs::permissions(elf, fs::perms::owner_exec, fs::perm_options::add);
  fs::permissions(plain, fs::perms::owner_exec, fs::perm_options::add);
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

  struct Case {
    std::string path;
    std::string name;
    bool isDirectory;
    bool isPackage;
    bool isLink;
    std::int64_t size;
    std::optional<std::string> type;
  };
  const Case cases[] = {
      {report, "Report.PDF", false, false, false, 1234, "com.adobe.pdf"},
      {folder / "Projects", "Projects", true, false, false, 0, "public.folder"},
      {folder / "Projects/plan.md", "plan.md", false, false, false, 6, "net.daringfireball.markdown"},
      {folder / "Tool.app", "Tool.app", true, true, false, 0, "com.apple.application-bundle"},
      // A link is a link, whatever its name says and wherever it points.
      {folder / "link.pdf", "link.pdf", false, false, true, 0, "public.symlink"},
      {program, "build-tool", false, false, false, 18, "public.unix-executable"},
      {elf, "compiled", false, false, false, 6, "public.unix-executable"},
      // Starting like a script is not enough: someone must be able to run it.
      {shebangNotRunnable, "notes", false, false, false, 10, "public.data"},
      {plain, "README", false, false, false, 7, "public.data"},
      {folder / "pipe", "pipe", false, false, false, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    const ItemFacts facts = factsOf(c.path);
    EXPECT_EQ(facts.path, c.path);
    EXPECT_EQ(facts.name, c.name) << c.path;
    EXPECT_EQ(facts.isDirectory, c.isDirectory) << c.path;
    EXPECT_EQ(facts.isPackage, c.isPackage) << c.path;
    EXPECT_EQ(facts.isSymbolicLink, c.isLink) << c.path;
    EXPECT_EQ(facts.size, c.size) << c.path;
    EXPECT_EQ(facts.contentType ? std::optional(facts.contentType->identifier()) : std::nullopt, c.type) << c.path;
  }
  EXPECT_EQ(itemFacts(folder / "missing"), std::nullopt);
}

TEST(ItemFacts, ChangedIsTheModificationTimeAndNothingElseIsGuessed) {
  const TemporaryFolder folder;
  const std::string file = folder.file("notes.txt", "text");
  const timespec times[2] = {{1'700'000'000, 0}, {1'600'000'000, 500'000'000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  // Reading the file sets its access time; that must not count as opened.
  EXPECT_EQ(contentsOf(file), "text");
  const ItemFacts facts = factsOf(file);
  EXPECT_EQ(facts.changed, Clock::time_point(std::chrono::milliseconds(1'600'000'000'500)));
  EXPECT_EQ(facts.opened, std::nullopt);
  EXPECT_EQ(facts.added, std::nullopt);
  EXPECT_FALSE(facts.hasScreenCaptureMark);
}

TEST(ItemFacts, DatesAndMarksComeFromTheirAttributes) {
  const TemporaryFolder folder;
  const std::string file = folder.file("Screenshot 2026-10-01 at 09.12.44.png", "png");
  if (!setAttribute(file, lastUsedDateAttribute, dateValue(1'700'000'000, 250'000'000)))
    GTEST_SKIP() << "this file system keeps no user attributes";
  ASSERT_TRUE(setAttribute(file, dateAddedAttribute, dateValue(1'650'000'000, 0)));
  ASSERT_TRUE(setAttribute(file, screenCaptureAttribute, "1"));
  const ItemFacts facts = factsOf(file);
  EXPECT_EQ(facts.opened, Clock::time_point(std::chrono::milliseconds(1'700'000'000'250)));
  EXPECT_EQ(facts.added, Clock::time_point(std::chrono::seconds(1'650'000'000)));
  EXPECT_TRUE(facts.hasScreenCaptureMark);
}

TEST(ItemFacts, AnOpenedAttributeOfTheWrongShapeGivesNoDate) {
  const TemporaryFolder folder;
  const std::string file = folder.file("notes.txt", "text");
  if (!setAttribute(file, lastUsedDateAttribute, dateValue(1'700'000'000, 0)))
    GTEST_SKIP() << "this file system keeps no user attributes";
  const std::string cases[] = {dateValue(1'700'000'000, 0).substr(0, 8), dateValue(0, 5), dateValue(-20, 0)};
  for (const auto& value : cases) {
    ASSERT_TRUE(setAttribute(file, lastUsedDateAttribute, value));
    EXPECT_EQ(factsOf(file).opened, std::nullopt);
  }
  // A screenshot mark with no value is no mark.
  ASSERT_TRUE(setAttribute(file, screenCaptureAttribute, ""));
  EXPECT_FALSE(factsOf(file).hasScreenCaptureMark);
}

TEST(FolderItems, ReadTheSameFactsAsEachItemOnItsOwn) {
  const TemporaryFolder folder;
  const std::string marked = folder.file("Screenshot 2026-10-01 at 09.12.44.png", "png");
  if (!setAttribute(marked, lastUsedDateAttribute, dateValue(1'700'000'000, 250'000'000)))
    GTEST_SKIP() << "this file system keeps no user attributes";
  ASSERT_TRUE(setAttribute(marked, dateAddedAttribute, dateValue(1'650'000'000, 0)));
  ASSERT_TRUE(setAttribute(marked, screenCaptureAttribute, "1"));
  const std::string unmarked = folder.file("notes.txt", "text");
  ASSERT_TRUE(setAttribute(unmarked, screenCaptureAttribute, ""));
  ASSERT_TRUE(setAttribute(unmarked, "user.other", std::string(2000, 'x')));
  folder.file("plain.pdf", "pdf");
  folder.folder("Tool.app/Contents");
  // A link carries none of what it points to.
  fs::create_symlink(marked, folder / "link.png");
  const auto items = folderItems(folder.path());
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 5u);
  for (const auto& item : *items) {
    ASSERT_TRUE(item.facts) << item.name;
    const auto alone = itemFacts(item.path);
    ASSERT_TRUE(alone) << item.name;
    EXPECT_EQ(item.facts->path, alone->path);
    EXPECT_EQ(item.facts->name, alone->name);
    EXPECT_EQ(item.facts->isDirectory, alone->isDirectory) << item.name;
    EXPECT_EQ(item.facts->isPackage, alone->isPackage) << item.name;
    EXPECT_EQ(item.facts->isSymbolicLink, alone->isSymbolicLink) << item.name;
    EXPECT_EQ(item.facts->size, alone->size) << item.name;
    EXPECT_EQ(item.facts->changed, alone->changed) << item.name;
    EXPECT_EQ(item.facts->added, alone->added) << item.name;
    EXPECT_EQ(item.facts->opened, alone->opened) << item.name;
    EXPECT_EQ(item.facts->contentType, alone->contentType) << item.name;
    EXPECT_EQ(item.facts->hasScreenCaptureMark, alone->hasScreenCaptureMark) << item.name;
    const bool isMarked = item.path == marked;
    EXPECT_EQ(item.facts->opened.has_value(), isMarked) << item.name;
    EXPECT_EQ(item.facts->added.has_value(), isMarked) << item.name;
    EXPECT_EQ(item.facts->hasScreenCaptureMark, isMarked) << item.name;
  }
}

TEST(FolderItems, HiddenNamesOnRequestAndNamesThatAreNotTextNever) {
  const TemporaryFolder folder;
  folder.file("a.txt", "a");
  folder.file(".hidden", "h");
  folder.folder("sub");
  // Two names that a lossy decoding would both read as "b\uFFFD.txt".
  folder.file("b\xE9.txt", "latin 1");
  folder.file("b\xFF.txt", "also not UTF-8");
  const auto names = [&](bool includeHidden) {
    std::vector<std::string> out;
    const auto items = folderItems(folder.path(), includeHidden);
    if (!items) return out;
    for (const auto& item : *items) {
      EXPECT_EQ(item.path, folder / item.name);
      EXPECT_TRUE(item.facts);
      out.push_back(item.name);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(false), (std::vector<std::string>{"a.txt", "sub"}));
  EXPECT_EQ(names(true), (std::vector<std::string>{".hidden", "a.txt", "sub"}));
  EXPECT_EQ(itemFacts(folder / "b\xE9.txt"), std::nullopt);
  EXPECT_EQ(folderItems(folder / "a.txt"), std::nullopt);
  EXPECT_EQ(folderItems(folder / "missing"), std::nullopt);
}

TEST(FilenameExtension, IsTheTextAfterTheLastDotOfAName) {
  struct Case {
    const char* name;
    const char* extension;
  };
  const Case cases[] = {{"report.pdf", "pdf"}, {"archive.tar.gz", "gz"}, {"Makefile", ""},
                        {".bashrc", ""},       {"trailing.", ""},        {"a.b.C", "C"}};
  for (const auto& c : cases) EXPECT_EQ(filenameExtension(c.name), c.extension) << c.name;
}

}  // namespace
}  // namespace ostrin::platform
