#include "OstrinSpec/Files/AppLibraries.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(AppLibraries, PackagesAreToldByExtensionOrWholeName) {
  struct Case {
    const char* name;
    bool package;
  };
  const Case cases[] = {
      {"Photos Library.photoslibrary", true}, {"My Film.IMOVIELIBRARY", true}, {"Project.fcpbundle", true},
      {"Old.migratedphotolibrary", true},     {"Photos Library", false},       {".photoslibrary", false},
      {"notes.photoslibrary.txt", false},     {"Photo Booth Library", true},   {"PHOTO BOOTH LIBRARY", true},
      {"Photo Booth Library ", false},        {"photoslibrary", false},        {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppLibraries::isLibraryPackage(c.name), c.package) << c.name;
    EXPECT_EQ(AppLibraries::isLibraryPackageEntry(c.name), c.package) << c.name;
  }
}

TEST(AppLibraries, RawEntriesWithLongExtensionsOrOtherBytes) {
  // 25 bytes of dot and extension.
  EXPECT_FALSE(AppLibraries::isLibraryPackageEntry("x.photoslibraryphotoslibr"));
  EXPECT_TRUE(AppLibraries::isLibraryPackageEntry("\xFF\xFE.tvlibrary"));  // not UTF-8 before the dot
  EXPECT_FALSE(AppLibraries::isLibraryPackageEntry("a.tvlibrar\xC3"));
  EXPECT_TRUE(AppLibraries::isLibraryPackage("Caf\u00E9.MusicLibrary"));
}

TEST(AppLibraries, PathsInsidePackagesAndOwners) {
  struct Case {
    const char* path;
    bool inside;
  };
  const Case cases[] = {
      {"/Users/a/Pictures/Photos Library.photoslibrary/masters/1/x.heic", true},
      {"/Users/a/Pictures/x.heic", false},
      {"/Users/a//Pictures/Photos Library.photoslibrary", true},
      {"/Users/a/Pictures/Photo Booth Library/Pictures/p.jpg", true},
      {"Music/iTunes.musiclibrary", true},
      {"/Users/a/.photoslibrary/x", false},
      {"//", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AppLibraries::isInsideLibraryPackage(c.path), c.inside) << c.path;

  EXPECT_EQ(AppLibraries::owner("Photo Booth Library"), "com.apple.PhotoBooth");
  EXPECT_EQ(AppLibraries::owner("photo booth library"), "com.apple.PhotoBooth");
  EXPECT_EQ(AppLibraries::owner("Music Library.musiclibrary"), std::nullopt);
}

}  // namespace
}  // namespace ostrin
