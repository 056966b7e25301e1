#include "OstrinDesign/Surfaces/RequestListing.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(RequestListing, WordsComeFirstAndFilesFollowOneALine) {
  EXPECT_EQ(RequestListing::text("  find it \n", {}), "find it");
  EXPECT_EQ(RequestListing::text(" \n ", {"/home/a/x.pdf", "/home/a/y.pdf"}), "");
  EXPECT_EQ(RequestListing::text("summarise", {"/home/a/x.pdf", "/home/a/y z.txt"}),
            "summarise\n/home/a/x.pdf\n/home/a/y z.txt");
  EXPECT_EQ(RequestListing::text("read", {"/home/a/ends with space "}), "read\n\"/home/a/ends with space \"");
}

TEST(RequestListing, PathsThatCouldPassForOtherWordsAreNeverWritten) {
  struct ListingCase {
    const char* path;
    bool written;
  };
  const ListingCase cases[] = {
      {"/home/a/x.pdf", true},
      {"/home/a/two\nlines.pdf", false},
      {"/home/a/x.pdf\r\n/etc/passwd", false},
      {"/home/a/sep\u2028arated", false},
      {"/home/a/say \"hello\".txt", false},
      {"relative/x.pdf", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RequestListing::line(c.path).has_value(), c.written) << c.path;
    EXPECT_EQ(RequestListing::text("look", {c.path}) != "look", c.written) << c.path;
  }
}

TEST(RequestListing, DropsAreTakenOnceAndOnlyWhenThere) {
  const auto exists = [](const std::string& path) { return path.rfind("/home/a/", 0) == 0; };
  const std::vector<std::string> dropped{"/home/a/x.pdf", "/home/a/../a/x.pdf", "/home/a/Folder",
                                         "/srv/gone.pdf", "/home/a/bad\nname", "/home/a/Folder"};
  EXPECT_EQ(RequestListing::acceptedDrops(dropped, {}, exists),
            (std::vector<std::string>{"/home/a/x.pdf", "/home/a/Folder"}));
  EXPECT_EQ(RequestListing::acceptedDrops({"/home/a/../a/x.pdf"}, {"/home/a/x.pdf"}, exists),
            std::vector<std::string>{});
}

TEST(RequestListing, PromptNamesWhatIsAttached) {
  EXPECT_EQ(RequestListing::prompt(0, true, "Ask"), "Ask about it");
  EXPECT_EQ(RequestListing::prompt(1, false, "Ask"), "Ask about this file");
  EXPECT_EQ(RequestListing::prompt(0, false, "Ask"), "Ask");
  EXPECT_EQ(RequestListing::prompt(3, false, "Ask"), "Ask about these 3 files");
}

}  // namespace
}  // namespace ostrin
