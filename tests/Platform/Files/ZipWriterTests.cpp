#include "Platform/Files/FileOpening.hpp"
#include "Platform/Files/ZipWriter.hpp"
#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <map>

namespace ostrin::platform {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string data;
  unsigned mode = 0;
  bool operator==(const Entry&) const = default;
};

std::map<std::string, Entry> readArchive(const std::string& path) {
  std::map<std::string, Entry> entries;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    Entry entry;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    entry.mode = attributes >> 16U;
    zip_file_t* file = zip_fopen_index(archive, index, 0);
    char buffer[256];
    zip_int64_t got = 0;
    while (file != nullptr && (got = zip_fread(file, buffer, sizeof buffer)) > 0) {
      entry.data.append(buffer, static_cast<std::size_t>(got));
    }
    if (file != nullptr) zip_fclose(file);
    entries[zip_get_name(archive, index, ZIP_FL_ENC_RAW)] = entry;
  }
  zip_close(archive);
  return entries;
}

TEST(ZipWriter, StoresFoldersFilesAndLinksWithTheirModes) {
  const TemporaryFolder folder;
  const std::string source = folder.file("a.txt", std::string(10000, 'a'));
  ZipWriter writer(folder / "out.zip");
  writer.addFolder("Trip", 0755, 0);
  writer.addFile("Trip/a.txt", [&] { return openToRead(source).descriptor; }, 0640, 0);
  writer.addLink("Trip/link", "../elsewhere", 0);
  ASSERT_EQ(writer.finish(), std::nullopt);
  const auto entries = readArchive(folder / "out.zip");
  const std::map<std::string, Entry> expected{
      {"Trip/", {"", S_IFDIR | 0755}},
      {"Trip/a.txt", {std::string(10000, 'a'), S_IFREG | 0640}},
      {"Trip/link", {"../elsewhere", S_IFLNK | 0777}},
  };
  EXPECT_EQ(entries, expected);
  EXPECT_LT(fs::file_size(folder / "out.zip"), 1000u);
}

// Linux names are bytes: one that is not valid UTF-8 is stored as it is.
TEST(ZipWriter, StoresNamesThatAreNotValidTextByteForByte) {
  const TemporaryFolder folder;
  const std::string source = folder.file("caf\xE9.txt", "latin");
  ZipWriter writer(folder / "out.zip");
  writer.addFolder("Odd\xFF", 0755, 0);
  writer.addFile("Odd\xFF/caf\xE9.txt", [&] { return openToRead(source).descriptor; }, 0644, 0);
  writer.addLink("Odd\xFF/l\xE9", "caf\xE9.txt", 0);
  ASSERT_EQ(writer.finish(), std::nullopt);
  const std::map<std::string, Entry> expected{
      {"Odd\xFF/", {"", S_IFDIR | 0755}},
      {"Odd\xFF/caf\xE9.txt", {"latin", S_IFREG | 0644}},
      {"Odd\xFF/l\xE9", {"caf\xE9.txt", S_IFLNK | 0777}},
  };
  EXPECT_EQ(readArchive(folder / "out.zip"), expected);
}

TEST(ZipWriter, FailsWithoutLeavingAnArchive) {
  const TemporaryFolder folder;
  ZipWriter unreadable(folder / "out.zip");
  unreadable.addFolder("Trip", 0755, 0);
  unreadable.addFile("Trip/gone.txt", [] { return FileDescriptor(); }, 0644, 0);
  EXPECT_NE(unreadable.finish(), std::nullopt);
  EXPECT_FALSE(fs::exists(folder / "out.zip"));

  folder.file("taken.zip", "mine");
  ZipWriter taken(folder / "taken.zip");
  taken.addFolder("Trip", 0755, 0);
  EXPECT_NE(taken.finish(), std::nullopt);
  EXPECT_EQ(contentsOf(folder / "taken.zip"), "mine");
}

}  // namespace
}  // namespace ostrin::platform
