#include "../Platform/MadeDocuments.hpp"
#include "FileTree.hpp"
#include "MadeArchives.hpp"
#include "OstrinTools/Finding/FileSearch.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace ostrin::tools {
namespace {

struct Asked {
  std::string query;
  std::string folder;
};

class FileSearchTest : public ::testing::Test {
 protected:
  FileSearchTest() {
    tree.file("Documents/Q3 report.txt", "sales");
    tree.file("Documents/notes.txt", "the q3 revenue grew");
    tree.file("Documents/Reports Q3/summary.txt", "nothing");
    tree.file("Documents/photo.jpg", "q3 in the bytes of a picture");
    tree.file("Downloads/other.txt", "q3");
  }

  // A search that walks unless the test gives it an index.
  FileSearch search(std::int64_t ceiling = 100, double scan = 10) const {
    FileSearch s{tree.holding(), ceiling, scan, 1, CloudFiles::standard(), nullptr, nullptr, nullptr, nullptr};
    s.isIndexed = [](const std::string&) { return false; };
    return s;
  }

  static std::vector<std::string> names(const FileSearch::Found& found) {
    std::vector<std::string> out;
    for (const auto& hit : found.hits) out.push_back(hit.facts.name + ":" + std::string(toString(hit.reason)));
    std::sort(out.begin(), out.end());
    return out;
  }

  FileTree tree;
};

TEST_F(FileSearchTest, FindsWordsInNamesAndInText) {
  FileQuery query;
  query.words = {"q3"};
  const auto found = search().run(query, {tree / "Documents"}, false);
  EXPECT_TRUE(found.isComplete);
  EXPECT_TRUE(found.usedDisk);
  EXPECT_EQ(found.leftInCloud, 0);
  // The picture's bytes are never read as text.
  EXPECT_EQ(names(found),
            (std::vector<std::string>{"Q3 report.txt:name", "Reports Q3:name", "notes.txt:text"}));
}

TEST_F(FileSearchTest, NoFolderGivesNothingComplete) {
  FileQuery query;
  query.words = {"q3"};
  for (const std::vector<std::string>& roots : {std::vector<std::string>{},
                                                std::vector<std::string>{tree / "Missing", tree / "Documents/notes.txt"}}) {
    const auto found = search().run(query, roots, true);
    EXPECT_TRUE(found.hits.empty());
    EXPECT_TRUE(found.isComplete);
    EXPECT_FALSE(found.usedDisk);
  }
}

TEST_F(FileSearchTest, TimeAndCeilingMakeTheAnswerIncomplete) {
  FileQuery query;
  query.words = {"q3"};
  // No time at all: names still count, text is not read.
  const auto noTime = search(100, 0).run(query, {tree / "Documents"}, false);
  EXPECT_FALSE(noTime.isComplete);
  EXPECT_EQ(names(noTime), (std::vector<std::string>{"Q3 report.txt:name", "Reports Q3:name"}));
  FileQuery everything;
  everything.minimumBytes = 0;
  const auto cut = search(2).run(everything, {tree / "Documents", tree / "Downloads"}, false);
  EXPECT_EQ(cut.hits.size(), 2u);
  EXPECT_FALSE(cut.isComplete);
}

TEST_F(FileSearchTest, FilesInTheCloudAreNotReadButCounted) {
  FileSearch s = search();
  s.cloud.isPlaceholder = [&](const std::string& path) { return path == tree / "Documents/notes.txt"; };
  FileQuery query;
  query.words = {"q3"};
  const auto found = s.run(query, {tree / "Documents"}, false);
  EXPECT_EQ(found.leftInCloud, 1);
  EXPECT_EQ(names(found), (std::vector<std::string>{"Q3 report.txt:name", "Reports Q3:name"}));
  query.words = {"notes"};
  EXPECT_EQ(s.run(query, {tree / "Documents"}, false).leftInCloud, 0);
}

TEST_F(FileSearchTest, AnItemReachedTwiceIsListedOnce) {
  FileQuery query;
  query.words = {"q3"};
  const auto found = search().run(query, {tree / "Documents", tree / "Documents/Reports Q3", tree / "Documents"}, false);
  EXPECT_EQ(found.hits.size(), 3u);
}

TEST_F(FileSearchTest, AShallowSearchLooksAtOneLevel) {
  FileQuery query;
  query.words = {"summary"};
  query.isShallow = true;
  EXPECT_TRUE(search().run(query, {tree / "Documents"}, true).hits.empty());
  query.words = {"q3"};
  const auto found = search(100, 0).run(query, {tree / "Documents"}, true);
  EXPECT_TRUE(found.isComplete);
  EXPECT_EQ(names(found), (std::vector<std::string>{"Q3 report.txt:name", "Reports Q3:name", "notes.txt:text"}));
}

TEST_F(FileSearchTest, TheIndexAnswersFirstWhenPreferred) {
  tree.file("Documents/node_modules/q3.js");
  tree.file(tree.holding() + "/q3 kept.txt");
  std::vector<Asked> asked;
  FileSearch s = search();
  s.holding = tree.holding();
  s.index = [&](const std::string& query, const std::string& folder, std::int64_t, double) {
    asked.push_back({query, folder});
    return Spotlight::Hits{{tree / "Documents/notes.txt", tree / "Documents/node_modules/q3.js",
                            tree / "Documents/.hidden.txt", tree / "Documents", tree / "Downloads/other.txt",
                            tree.holding() + "/q3 kept.txt", tree / "Documents/Q3 report.txt"},
                           false};
  };
  FileQuery query;
  query.words = {"q3"};
  const auto found = s.run(query, {tree / "Documents"}, true);
  EXPECT_FALSE(found.usedDisk);
  EXPECT_TRUE(found.isComplete);
  EXPECT_EQ(names(found), (std::vector<std::string>{"Q3 report.txt:name", "notes.txt:text"}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].folder, tree / "Documents");
  // Without an answer, the folder is walked.
  s.index = [](const std::string&, const std::string&, std::int64_t, double) { return std::nullopt; };
  EXPECT_TRUE(s.run(query, {tree / "Documents"}, true).usedDisk);
}

TEST_F(FileSearchTest, AFullIndexAnswerIsAskedAgainWithEveryDate) {
  std::vector<std::string> queries;
  FileSearch s = search(1);
  s.index = [&](const std::string& query, const std::string&, std::int64_t, double) {
    queries.push_back(query);
    return Spotlight::Hits{{tree / "Documents/notes.txt"}, queries.size() == 1};
  };
  FileQuery query;
  query.activity = DateFilter{DateFilter::Before{std::chrono::system_clock::now()}};
  const auto found = s.run(query, {tree / "Documents"}, true);
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_NE(queries[1].find("kMDItemLastUsedDate"), std::string::npos);
  EXPECT_EQ(queries[0].find("kMDItemLastUsedDate"), std::string::npos);
  EXPECT_TRUE(found.isComplete);  // the second answer, with its own flag
}

TEST_F(FileSearchTest, AWalkThatStoppedShortIsTopedUpFromTheIndex) {
  FileSearch s = search(100, 0);
  s.index = [&](const std::string&, const std::string&, std::int64_t, double) {
    return Spotlight::Hits{{tree / "Documents/notes.txt", tree / "Documents/Q3 report.txt"}, false};
  };
  FileQuery query;
  query.words = {"q3"};
  const auto found = s.run(query, {tree / "Documents"}, false);
  EXPECT_FALSE(found.isComplete);
  EXPECT_TRUE(found.usedDisk);
  EXPECT_EQ(names(found), (std::vector<std::string>{"Q3 report.txt:name", "Reports Q3:name", "notes.txt:text"}));
}

TEST_F(FileSearchTest, TheHoldingFolderAsARootIsStillLookedInto) {
  tree.file(tree.holding() + "/q3.txt");
  FileQuery query;
  query.words = {"q3"};
  EXPECT_EQ(search().run(query, {tree.holding()}, false).hits.size(), 1u);
}

// Text read once is kept while a file is unchanged; a search run again must
// give exactly what it gave, and see every change made in between, even one
// that keeps a file's size and sets its date back.
TEST_F(FileSearchTest, ASearchRepeatedGivesTheSameHitsAndSeesChangedText) {
  tree.file("Documents/figures.pdf", platform::madePDF({"The q3 figures"}));
  tree.file("Documents/letter.docx", madeDocx("<w:p><w:r><w:t>About q3</w:t></w:r></w:p>"));
  tree.file("Documents/plan.pdf", platform::madePDF({"No words here"}));
  const std::int64_t hourAgo =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
      3600;
  for (const char* name : {"notes.txt", "figures.pdf", "letter.docx", "plan.pdf"}) {
    tree.changed(std::string("Documents/") + name, hourAgo);
  }
  FileQuery query;
  query.words = {"q3"};
  const auto described = [&] {
    std::vector<std::string> out;
    for (const auto& hit : search().run(query, {tree / "Documents"}, false).hits) {
      out.push_back(hit.facts.path + " | " + std::string(toString(hit.reason)) + " | " +
                    hit.facts.line(hit.facts.name, TimeZone{"UTC"}));
    }
    return out;
  };
  const auto first = described();
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(described(), first);
  // The same size and date as before, other words.
  tree.file("Documents/notes.txt", "the q4 revenue grew");
  tree.changed("Documents/notes.txt", hourAgo);
  // Another file put in its place.
  tree.file("Documents/figures.pdf", platform::madePDF({"The q4 figures"}));
  tree.changed("Documents/figures.pdf", hourAgo);
  tree.file("Documents/plan.pdf", platform::madePDF({"Now q3 here"}));
  tree.changed("Documents/plan.pdf", hourAgo);
  const auto changed = described();
  std::vector<std::string> names;
  for (const auto& line : changed) names.push_back(line.substr(0, line.find(" | ")));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{tree / "Documents/Q3 report.txt", tree / "Documents/Reports Q3",
                                             tree / "Documents/letter.docx", tree / "Documents/plan.pdf"}));
}

TEST_F(FileSearchTest, PrivatePlacesAreLeftOutAsWhenEveryItemIsChecked) {
  for (const char* file : {"Maildir/cur/q3 mail.txt", "snap/app/q3 notes.txt", "Library/Mail/q3.eml",
                           "Library/q3 prefs.txt", "Library/Containers/com.apple.q3/q3.txt",
                           "Library/Containers/org.q3/q3.txt", "Projects/q3.txt", "Projects/Maildir/q3.txt"}) {
    tree.file(file, "q3");
  }
  tree.folder("q3 Maildir");
  const std::string home = tree.home();
  const std::vector<std::string> roots{home};
  FileQuery query;
  query.words = {"q3"};
  const auto paths = [&](bool byFolder) {
    FileSearch s = search();
    s.isPrivate = [&](std::string_view path) { return PathDoor::isPrivatePlaceIn(path, home, roots); };
    if (byFolder) s.mayHoldPrivate = [&](std::string_view folder) { return PathDoor::mayHoldPrivatePlacesIn(folder, home); };
    std::vector<std::string> out;
    for (const auto& hit : s.run(query, roots, false).hits) out.push_back(hit.facts.path.substr(home.size() + 1));
    return out;
  };
  const auto byFolder = paths(true);
  EXPECT_EQ(byFolder, paths(false));
  // Level by level; the mail, the snap folder and Apple's containers never appear.
  EXPECT_EQ(byFolder,
            (std::vector<std::string>{"q3 Maildir", "Documents/Q3 report.txt", "Documents/Reports Q3",
                                      "Documents/notes.txt", "Downloads/other.txt", "Library/q3 prefs.txt",
                                      "Projects/q3.txt", "Library/Containers/org.q3", "Projects/Maildir/q3.txt",
                                      "Library/Containers/org.q3/q3.txt"}));
}

TEST(PathDoorPrivatePlaces, AFolderMayHoldThemOnlyWhereASealedPlaceBeginsLikeIt) {
  const std::string home = "/home/ana";
  const struct {
    std::string folder;
    bool mayHold;
  } cases[] = {
      {home, true},
      {"/", true},
      {"/home", true},
      {"/srv/data", false},
      {"/home/ana2", false},
      {home + "/Desktop", false},
      {home + "/Projects/Maildir", false},
      {home + "/Maildir", true},
      {home + "/Maildir/cur", true},
      {home + "/Library", true},
      {home + "/LIBRARY/containers", true},
      {home + "/Library/Containers/org.example", false},
      {home + "/Library/Containers/com.apple.mail", true},
      {home + "/Library/Fonts", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PathDoor::mayHoldPrivatePlacesIn(c.folder, home), c.mayHold) << c.folder;
}

TEST_F(FileSearchTest, ReadsNoTextThroughAFolderSwappedForALinkDuringTheSearch) {
  tree.file("Documents/Plans/notes.txt", "budget plans");
  tree.file(tree.root() + "/private/notes.txt", "budget secret");
  FileQuery query;
  query.words = {"budget"};
  FileSearch s = search();
  // The cloud check runs just before an item's text is read: the folder is
  // swapped for a link to a place outside the searched folder right then.
  bool swapped = false;
  s.cloud.isPlaceholder = [&](const std::string& path) {
    if (!swapped && path == tree / "Documents/Plans/notes.txt") {
      std::filesystem::rename(tree / "Documents/Plans", tree / "Documents/Plans-moved");
      std::filesystem::create_directory_symlink(tree.root() + "/private", tree / "Documents/Plans");
      swapped = true;
    }
    return false;
  };
  const auto found = s.run(query, {tree / "Documents"}, false);
  EXPECT_TRUE(swapped);
  EXPECT_TRUE(found.hits.empty()) << names(found).front();
}

}  // namespace
}  // namespace ostrin::tools
