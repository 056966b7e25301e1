#include "OstrinSpec/Personal/PhotoReferences.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(PhotoReferences, ReadPhotosAndTheSetsNameFromTheListedLines) {
  struct Case {
    std::string text;
    PhotoReferences::Parsed parsed;
  };
  const std::vector<Case> cases{
      {"share these\nphoto: A \n\"photo:B\"\nphoto:A\nphoto:  \nphotos-named:Trip\nphotos-named: Beach ",
       {{"A", "B"}, "Beach"}},
      {"photo:A", {{}, std::nullopt}},
      {"share\nPhoto:A\nphotos-named:", {{}, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(PhotoReferences::parse(c.text), c.parsed) << c.text;
}

TEST(PhotoReferences, WriteTheNamedLineThenOneLinePerPhoto) {
  EXPECT_EQ(PhotoReferences::lines({"A", "A"}, ""), (std::vector<std::string>{"photos-named:", "photo:A", "photo:A"}));
  EXPECT_TRUE(PhotoReferences::isPhotoLink("photos-named:x"));
  EXPECT_FALSE(PhotoReferences::isPhotoLink(" photo:x"));
}

}  // namespace
}  // namespace ostrin
