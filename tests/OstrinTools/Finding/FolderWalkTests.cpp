#include "FileTree.hpp"
#include "OstrinTools/Finding/FolderWalk.hpp"
#include "Platform/Files/DatalessFiles.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

FolderWalk limited(std::int64_t entryLimit,
                   FolderWalk::Clock::time_point deadline = FolderWalk::Clock::time_point::max()) {
  return FolderWalk{entryLimit, deadline, std::nullopt};
}

// The paths a walk visits, relative to the tree's home folder.
struct Visits {
  std::vector<std::string> paths;
  bool ranToEnd = false;
};

Visits walked(const FileTree& tree, const FolderWalk& walk, const std::vector<std::string>& roots) {
  Visits visits;
  visits.ranToEnd = walk.walk(roots, [&](const platform::FolderItem& item) {
    visits.paths.push_back(item.path.substr(tree.home().size() + 1));
    return true;
  });
  return visits;
}

TEST(FolderWalk, VisitsLevelByLevelAndNameByName) {
  const FileTree tree;
  tree.file("A/b.txt");
  tree.file("A/Sub/deep.txt");
  tree.file("A/a.txt");
  tree.file("A/.hidden/secret.txt");
  tree.file("B/Beta.txt");
  tree.file("B/beta.txt");
  const FolderWalk walk = limited(100);
  const Visits visits = walked(tree, walk, {tree / "A", tree / "B"});
  EXPECT_TRUE(visits.ranToEnd);
  EXPECT_EQ(visits.paths,
            (std::vector<std::string>{"A/Sub", "A/a.txt", "A/b.txt", "B/Beta.txt", "B/beta.txt", "A/Sub/deep.txt"}));
}

TEST(FolderWalk, NamesOutsideASCIISortByTheirComposedForm) {
  const FileTree tree;
  // "e" with a combining accent composes to U+00E9, which sorts after every
  // ASCII name and before "\u00f6"; "Zebra" sorts before the lower-case names.
  for (const char* name : {"f.txt", "\u00f6l.txt", "Zebra.txt", "e\u0301t\u00e9.txt", "e.txt", "\u00e9a.txt", "ea.txt"}) {
    tree.file(std::string("A/") + name);
  }
  const Visits visits = walked(tree, limited(100), {tree / "A"});
  EXPECT_EQ(visits.paths, (std::vector<std::string>{"A/Zebra.txt", "A/e.txt", "A/ea.txt", "A/f.txt", "A/\u00e9a.txt",
                                                    "A/e\u0301t\u00e9.txt", "A/\u00f6l.txt"}));
}

TEST(FolderWalk, DoesNotEnterWhatAPersonWouldNotSearch) {
  const FileTree tree;
  tree.file("R/node_modules/lib/index.js");
  tree.file("R/Tool.app/Contents/Info.plist");
  tree.file("R/Family.photoslibrary/database/Photos.sqlite");
  tree.file("R/Cloud/remote.txt");
  tree.file("R/Holding/kept.txt");
  const platform::ScopedDatalessProbe probe([&](const std::string& path) { return path == tree / "R/Cloud"; });
  const FolderWalk walk{100, FolderWalk::Clock::time_point::max(), tree / "R/Holding"};
  const Visits visits = walked(tree, walk, {tree / "R"});
  EXPECT_TRUE(visits.ranToEnd);
  EXPECT_EQ(visits.paths, (std::vector<std::string>{"R/Cloud", "R/Tool.app", "R/node_modules"}));
}

TEST(FolderWalk, StopsAtItsEntryLimitAndDeadline) {
  const FileTree tree;
  for (int i = 0; i < 300; ++i) tree.file("R/" + std::to_string(1000 + i) + ".txt");
  struct Case {
    const char* name;
    FolderWalk walk;
    std::size_t visited;
    bool ranToEnd;
  };
  const auto past = FolderWalk::Clock::now() - std::chrono::seconds(1);
  const Case cases[] = {
      {"no entries allowed", limited(0), 0, false},
      {"exactly all", limited(300), 300, true},
      {"one short", limited(299), 299, false},
      {"a deadline gone by is seen at the 256th entry", limited(1000, past), 255, false},
  };
  for (const auto& c : cases) {
    const Visits visits = walked(tree, c.walk, {tree / "R"});
    EXPECT_EQ(visits.paths.size(), c.visited) << c.name;
    EXPECT_EQ(visits.ranToEnd, c.ranToEnd) << c.name;
  }
  std::size_t calls = 0;
  EXPECT_FALSE(limited(1000).walk({tree / "R"}, [&](const platform::FolderItem&) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3u);
}

TEST(FolderWalk, LeavesOutPathsItWouldNotHaveVisited) {
  const std::string root = "/home/ana/Documents";
  struct Case {
    std::string path;
    bool skipped;
  };
  const Case cases[] = {
      {root + "/a/node_modules/x/y.js", true},
      {root + "/a/node_modules", false},
      {root + "/a/.git/config", true},
      {root + "/.hidden", true},
      {root + "/Tool.app/Contents", true},
      {root + "/Tool.APP", false},
      {root + "/Lib.PhotosLibrary/x.jpg", true},
      {root, true},
      {root + "Extra/a.txt", true},
      {"/elsewhere/a.txt", true},
      {root + "/report.pdf", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FolderWalk::isSkipped(c.path, root), c.skipped) << c.path;
}

}  // namespace
}  // namespace ostrin::tools
