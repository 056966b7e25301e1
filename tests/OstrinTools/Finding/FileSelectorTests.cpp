#include "../Platform/MadeDocuments.hpp"
#include "FileTree.hpp"
#include "OstrinTools/Finding/FileSelector.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "Platform/Files/DatalessFiles.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include <set>

namespace ostrin::tools {
namespace {

using namespace std::chrono;
using Selection = FileSelection;
using Pick = FileSelection::Pick;

const TimeZone utc{"UTC"};

Date dayOf(int day) {
  return sys_days{year{2026} / 3 / day};
}
std::int64_t secondsOf(Date date) {
  return duration_cast<seconds>(date.time_since_epoch()).count();
}

class FileSelectorTest : public ::testing::Test {
 protected:
  FileSelectorTest() { selector.zone = [] { return utc; }; }

  FilesSelected select(const Selection& selection, bool withContents = false) {
    return selector.select(selection, tree.scope(), withContents, stop.get_token());
  }
  std::vector<std::string> names(const Selection& selection) {
    std::vector<std::string> out;
    for (const auto& file : select(selection).files) out.push_back(file.name);
    return out;
  }
  static Selection in(std::vector<std::string> places, bool deep = false) {
    Selection selection;
    selection.places = std::move(places);
    selection.deep = deep;
    return selection;
  }

  FileTree tree;
  FileSelector selector = FileSelector::standard();
  std::stop_source stop;
};

TEST_F(FileSelectorTest, LooksOnlyInTheAllowedFolders) {
  tree.file("Documents/a.txt", "a");
  tree.file("Desktop/b.txt", "b");
  tree.file("Other/c.txt", "c");
  tree.file("Documents/.hidden.txt", "h");
  const auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(names(Selection{})), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_TRUE(names(in({tree / "Other"})).empty());
  EXPECT_TRUE(names(in({tree / "Documents/a.txt"})).empty());
  // Places are absolute: written from the home folder they lie outside.
  EXPECT_TRUE(names(in({"~/Documents"})).empty());
  EXPECT_TRUE(names(in({"Documents"})).empty());
  Selection among;
  among.among = {"Documents/a.txt", "~/Desktop/b.txt", "Other/c.txt", "Documents/missing.txt"};
  EXPECT_EQ(sorted(names(among)), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(FileSelectorTest, PrivatePlacesAreNeverGathered) {
  tree.file("Maildir/cur/message-1", "mail");
  tree.file("Projects/plan.txt", "plan");
  Selection selection = in({tree.home()}, true);
  const auto found = selector.select(selection, tree.scopeWithRoots({tree.home()}), false, stop.get_token());
  std::vector<std::string> paths;
  for (const auto& file : found.files) paths.push_back(file.path);
  EXPECT_EQ(paths, std::vector<std::string>{tree / "Projects/plan.txt"});
}

TEST_F(FileSelectorTest, GathersWithinItsLimitAndEachItemOnce) {
  for (const char* name : {"1", "2", "3", "4", "5"}) {
    tree.file(std::string("Documents/A/") + name + ".txt", "x");
    tree.file(std::string("Documents/B/") + name + ".txt", "x");
  }
  selector.limit = 3;
  const auto shallow = select(in({tree / "Documents/A", tree / "Documents/B"}));
  EXPECT_EQ(shallow.matched, 3);
  EXPECT_FALSE(shallow.isComplete);
  for (const auto& file : shallow.files) EXPECT_TRUE(file.path.starts_with(tree / "Documents/A/"));
  selector.limit = 100;
  const auto nested = select(in({tree / "Documents", tree / "Documents/A"}, true));
  EXPECT_EQ(nested.matched, 10);
  EXPECT_TRUE(nested.isComplete);
  // The holding folder is never looked into, nor hidden items.
  const Scope scope(tree.home(), {tree / "Documents"}, {}, tree / "Documents/B");
  tree.file("Documents/A/.hidden", "h");
  EXPECT_EQ(selector.select(in({tree / "Documents"}, true), scope, false, stop.get_token()).matched, 5);
}

TEST_F(FileSelectorTest, FoldersOnlyWhenAsked) {
  tree.file("Documents/Reports/q1.pdf", "%PDF");
  tree.file("Documents/notes.txt", "n");
  Selection plain = in({tree / "Documents"});
  EXPECT_EQ(names(plain), std::vector<std::string>{"notes.txt"});
  Selection folders = plain;
  folders.kinds = {Selection::Kind::folder};
  EXPECT_EQ(names(folders), std::vector<std::string>{"Reports"});
  Selection exact = plain;
  exact.exactNames = {"REPORTS"};
  EXPECT_EQ(names(exact), std::vector<std::string>{"Reports"});
  Selection withFolders = plain;
  withFolders.withFolders = true;
  EXPECT_EQ(names(withFolders).size(), 2u);
  withFolders.date = Selection::DateLimit{Date::min() + hours(1), std::nullopt, Selection::DateField::changed, ""};
  EXPECT_EQ(names(withFolders), std::vector<std::string>{"notes.txt"});
  Selection leaveFolders = plain;
  leaveFolders.withFolders = true;
  leaveFolders.leave.extensions = {"pdf"};
  EXPECT_EQ(names(leaveFolders).size(), 2u);
  // Deep, a selected folder stands for what it holds.
  Selection deep = in({tree / "Documents"}, true);
  deep.withFolders = true;
  auto deepNames = names(deep);
  std::sort(deepNames.begin(), deepNames.end());
  EXPECT_EQ(deepNames, (std::vector<std::string>{"Reports", "notes.txt"}));
}

TEST_F(FileSelectorTest, NamesKindsAndExtensions) {
  tree.file("Documents/Caf\u00e9 menu.txt", "m");
  tree.file("Documents/photo.JPG", "j");
  tree.file("Documents/photo2.jpeg", "j");
  tree.file("Documents/Screenshot 2024-03-05 at 9.41.07 PM.png", "s");
  tree.file("Documents/invoice-march.pdf", "%PDF");
  struct Case {
    const char* name;
    Selection selection;
    std::set<std::string> found;
  };
  auto with = [&](auto change) {
    Selection selection = in({tree / "Documents"});
    change(selection);
    return selection;
  };
  const Case cases[] = {
      {"exact name, decomposed and in capitals",
       with([](Selection& s) { s.exactNames = {"CAFE\u0301 MENU.TXT"}; }),
       {"Caf\u00e9 menu.txt"}},
      {"photos leave screenshots out", with([](Selection& s) { s.kinds = {Selection::Kind::photo}; }),
       {"photo.JPG", "photo2.jpeg"}},
      {"screenshots only", with([](Selection& s) { s.kinds = {Selection::Kind::screenshot}; }),
       {"Screenshot 2024-03-05 at 9.41.07 PM.png"}},
      {"images take both", with([](Selection& s) { s.kinds = {Selection::Kind::image}; }),
       {"photo.JPG", "photo2.jpeg", "Screenshot 2024-03-05 at 9.41.07 PM.png"}},
      {"an extension takes its family", with([](Selection& s) { s.extensions = {"jpg"}; }),
       {"photo.JPG", "photo2.jpeg"}},
      {"name words", with([](Selection& s) { s.names = {"invoice"}; }), {"invoice-march.pdf"}},
      {"leaving out a kind", with([](Selection& s) { s.leave.kinds = {Selection::Kind::image}; }),
       {"Caf\u00e9 menu.txt", "invoice-march.pdf"}},
      {"no exact name matches", with([](Selection& s) { s.exactNames = {"nothing.txt"}; }), {}},
  };
  for (const auto& c : cases) {
    const auto found = names(c.selection);
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), c.found) << c.name;
  }
  const std::string link = tree.link("Desktop/to-invoice", tree / "Documents/invoice-march.pdf");
  Selection leaveLink = in({tree / "Documents"});
  leaveLink.leave.paths = {link};
  const auto left = names(leaveLink);
  EXPECT_EQ(std::count(left.begin(), left.end(), "invoice-march.pdf"), 0);
}

TEST_F(FileSelectorTest, DatesOfFilesAndOfScreenshotNames) {
  struct Case {
    std::string name;
    std::optional<Date> date;
  };
  const Case cases[] = {
      {"Screenshot 2024-03-05 at 9.41.07 PM.png", sys_days{year{2024} / 3 / 5} + hours(21) + minutes(41) + seconds(7)},
      {"Screenshot 2024-03-05 at 12.10.00 AM.png", sys_days{year{2024} / 3 / 5} + minutes(10)},
      {"Screenshot 2024-03-05.png", sys_days{year{2024} / 3 / 5} + hours(12)},
      {"Screenshot 2024-13-05.png", std::nullopt},
      {"Screenshot 2024-02-30.png", std::nullopt},
      {"holiday.png", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FileSelector::screenshotDate(c.name, utc), c.date) << c.name;

  FileFacts shot;
  shot.name = "Screenshot 2024-03-05 at 9.41.07 PM.png";
  shot.isScreenshot = true;
  shot.changed = dayOf(1);
  shot.opened = dayOf(2);
  for (const auto field : {Selection::DateField::arrived, Selection::DateField::changed, Selection::DateField::touched})
    EXPECT_EQ(selector.dateOf(shot, field), cases[0].date);
  EXPECT_EQ(selector.dateOf(shot, Selection::DateField::opened), dayOf(2));
}

TEST_F(FileSelectorTest, DateLimitsAreInclusiveSinceAndExclusiveBefore) {
  tree.file("Documents/added-early-changed-inside.txt", "a");
  tree.file("Documents/at-before.txt", "b");
  tree.file("Documents/at-since.txt", "c");
  tree.changed("Documents/added-early-changed-inside.txt", secondsOf(dayOf(10)));
  const bool recorded =
      tree.dated("Documents/added-early-changed-inside.txt", "user.ostrin.dateadded#PS", secondsOf(dayOf(1)));
  tree.changed("Documents/at-before.txt", secondsOf(dayOf(20)));
  tree.changed("Documents/at-since.txt", secondsOf(dayOf(5)));
  Selection selection = in({tree / "Documents"});
  selection.date = Selection::DateLimit{dayOf(5), dayOf(20), Selection::DateField::arrived, "in March"};
  const auto found = names(selection);
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()),
            (std::set<std::string>{"added-early-changed-inside.txt", "at-since.txt"}));
  if (recorded) {
    // With only a start, the later of added and changed counts.
    selection.date = Selection::DateLimit{dayOf(9), std::nullopt, Selection::DateField::arrived, ""};
    const auto later = names(selection);
    EXPECT_EQ(std::count(later.begin(), later.end(), "added-early-changed-inside.txt"), 1);
  }
}

TEST_F(FileSelectorTest, PicksAndCountsBeforeThePick) {
  for (int day = 1; day <= 7; ++day) {
    const std::string name = "Documents/day" + std::to_string(day) + ".txt";
    tree.file(name, std::string(static_cast<std::size_t>(day), 'x'));
    tree.changed(name, secondsOf(dayOf(day)));
  }
  struct Case {
    Pick pick;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {Pick{Pick::Newest{1}}, {"day7.txt"}},
      {Pick{Pick::Oldest{2}}, {"day1.txt", "day2.txt"}},
      {Pick{Pick::Largest{2}}, {"day7.txt", "day6.txt"}},
      {Pick{Pick::Smallest{2}}, {"day1.txt", "day2.txt"}},
      {Pick{Pick::AllButNewest{5}}, {"day1.txt", "day2.txt"}},
      {Pick{Pick::AllButOldest{5}}, {"day6.txt", "day7.txt"}},
      {Pick{Pick::Newest{0}}, {}},
      {Pick{Pick::Newest{-3}}, {}},
      {Pick{Pick::Oldest{100}}, {"day1.txt", "day2.txt", "day3.txt", "day4.txt", "day5.txt", "day6.txt", "day7.txt"}},
  };
  for (const auto& c : cases) {
    Selection selection = in({tree / "Documents"});
    selection.pick = c.pick;
    const auto selected = select(selection);
    EXPECT_EQ(selected.matched, 7);
    std::vector<std::string> found;
    for (const auto& file : selected.files) found.push_back(file.name);
    EXPECT_EQ(found, c.names);
  }
}

TEST_F(FileSelectorTest, DescribesWhatItPicked) {
  tree.file("Documents/data.xyz", "x");
  tree.file("Documents/Makefile", "m");
  tree.file("Documents/photo.jpg", "j");
  tree.folder("Documents/Folder");
  Selection selection = in({tree / "Documents"});
  selection.withFolders = true;
  std::map<std::string, std::string> kinds;
  for (const auto& file : select(selection).files) kinds[file.name] = file.kind;
  EXPECT_EQ(kinds, (std::map<std::string, std::string>{
                       {"data.xyz", "XYZ file"}, {"Makefile", "file"}, {"photo.jpg", "JPEG image"}, {"Folder", "folder"}}));
  stop.request_stop();
  EXPECT_THROW(select(selection), Cancelled);
}

TEST_F(FileSelectorTest, ServesThroughTheSelectingProtocol) {
  tree.file("Documents/lease.pdf", "old");
  tree.file("Documents/notes.txt", "lease terms");
  const std::shared_ptr<const FileSelecting> held = std::make_shared<FileSelector>(selector);
  Selection selection = in({tree / "Documents"});
  selection.extensions = {"txt"};
  const auto found = held->select(selection, tree.scope(), true, stop.get_token());
  ASSERT_EQ(found.files.size(), 1u);
  EXPECT_EQ(found.files.front().name, "notes.txt");
  // Asked with contents: the size and digest of its bytes.
  ASSERT_TRUE(found.files.front().contents.has_value());
  EXPECT_TRUE(found.files.front().contents->starts_with("11-")) << *found.files.front().contents;
  EXPECT_EQ(found.matched, 1);
  EXPECT_EQ(found, select(selection, true));
  stop.request_stop();
  EXPECT_THROW(held->select(selection, tree.scope(), false, stop.get_token()), Cancelled);
}

TEST_F(FileSelectorTest, ContentsKeysAndCopies) {
  const FileSelector::IsPlaceholder none = [](const std::string&) { return false; };
  const auto key = [&](const std::string& relative, std::int64_t largest = 1'000'000'000) {
    return FileSelector::contentsKey(*FileFacts::read(tree / relative), largest, none);
  };
  tree.file("Documents/empty.txt", "");
  EXPECT_EQ(key("Documents/empty.txt"), "0-e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  tree.file("Documents/a.bin", "same bytes 1");
  tree.file("Documents/b.bin", "same bytes 2");
  EXPECT_NE(key("Documents/a.bin"), key("Documents/b.bin"));
  EXPECT_EQ(key("Documents/a.bin", 11), std::nullopt);
  EXPECT_TRUE(key("Documents/a.bin", 12));

  tree.file("Documents/Report.pdf", "%PDF report");
  tree.file("Desktop/copy of report.pdf", "%PDF report");
  tree.file("Downloads/other.pdf", "%PDF other!");
  Selection copies;
  copies.copiesOf = "report.PDF";
  const auto found = names(copies);
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()), (std::set<std::string>{"Report.pdf", "copy of report.pdf"}));
  const platform::ScopedDatalessProbe probe([&](const std::string& path) { return path == tree / "Documents/Report.pdf"; });
  EXPECT_TRUE(names(copies).empty());
}

TEST_F(FileSelectorTest, MentionsAreWholeWordsInTheText) {
  const auto facts = [&](const std::string& relative, const std::string& text) {
    tree.file(relative, text);
    return *FileFacts::read(tree / relative);
  };
  const std::vector<FileFacts> candidates{
      facts("Documents/q3.txt", "Summary\nNotes on the Q3-Report, final\nmore"),
      facts("Documents/report.txt", "report"),
      facts("Documents/empty.txt", ""),
      facts("Documents/picture.jpg", "q3 report"),
  };
  const auto mentioned = [&](std::vector<std::string> mentions, double seconds = 8) {
    return FileSelector::searchMentions(mentions, candidates, true, nullptr, seconds);
  };
  const auto found = mentioned({"q3 report"});
  ASSERT_EQ(found.kept.size(), 1u);
  EXPECT_EQ(found.kept[0].name, "q3.txt");
  EXPECT_EQ(found.excerpts.at(tree / "Documents/q3.txt"), "Notes on the Q3-Report, final");
  EXPECT_EQ(found.unread, 1);  // the empty text file; the picture does not count
  EXPECT_TRUE(mentioned({"port"}).kept.empty());
  EXPECT_EQ(mentioned({"report", "final"}).kept.size(), 1u);
  const auto punctuation = mentioned({"!!", "?"});
  EXPECT_EQ(punctuation.kept.size(), 2u);
  EXPECT_TRUE(punctuation.excerpts.empty());
  const auto noTime = mentioned({"report"}, 0);
  EXPECT_TRUE(noTime.kept.empty());
  EXPECT_FALSE(noTime.isComplete);

  const auto line = [&](std::size_t length) {
    const std::vector<FileFacts> one{facts("Documents/long.txt", "  target " + std::string(length - 7, 'x') + "  ")};
    return FileSelector::searchMentions({"target"}, one, true, nullptr, 8).excerpts.at(tree / "Documents/long.txt");
  };
  EXPECT_EQ(line(200), "target " + std::string(193, 'x'));
  EXPECT_EQ(line(250), "target " + std::string(190, 'x') + "\u2026");
}

TEST_F(FileSelectorTest, UnreadableTextIsCountedAndNeverDownloaded) {
  const std::string bigPDF = tree.file("Documents/big.pdf");
  ASSERT_EQ(::truncate(bigPDF.c_str(), 3'000'000), 0);
  const std::string bigPicture = tree.file("Documents/big.jpg");
  ASSERT_EQ(::truncate(bigPicture.c_str(), 5'000'000), 0);
  tree.file("Documents/remote.txt", "q3");
  tree.folder("Documents/Folder");
  std::vector<FileFacts> candidates;
  for (const char* name : {"big.pdf", "big.jpg", "remote.txt", "Folder"})
    candidates.push_back(*FileFacts::read(tree / (std::string("Documents/") + name)));
  const auto found = FileSelector::searchMentions(
      {"q3"}, candidates, true, [&](const std::string& path) { return path == tree / "Documents/remote.txt"; }, 8);
  EXPECT_TRUE(found.kept.empty());
  EXPECT_EQ(found.unread, 2);
}

// Candidates are gathered first and read afterwards; a folder swapped for a
// link in between must not lend its text, or a line of it, to the answer.
TEST_F(FileSelectorTest, AMentionSearchReadsNoFileThroughALinkPutInPlaceMeanwhile) {
  tree.file("Documents/Keys/notes.txt", "q3 plans");
  tree.file(tree.root() + "/private/notes.txt", "q3 secret");
  const std::vector<FileFacts> candidates{*FileFacts::read(tree / "Documents/Keys/notes.txt")};
  const std::vector<std::string> anchors{tree / "Documents"};
  const auto before = FileSelector::searchMentions({"q3"}, candidates, true, nullptr, 8, anchors);
  EXPECT_EQ(before.excerpts.at(tree / "Documents/Keys/notes.txt"), "q3 plans");
  std::filesystem::rename(tree / "Documents/Keys", tree / "Documents/Keys-moved");
  std::filesystem::create_directory_symlink(tree.root() + "/private", tree / "Documents/Keys");
  const auto after = FileSelector::searchMentions({"q3"}, candidates, true, nullptr, 8, anchors);
  EXPECT_TRUE(after.kept.empty());
  EXPECT_TRUE(after.excerpts.empty());
  EXPECT_EQ(after.unread, 1);
}

}  // namespace
}  // namespace ostrin::tools
