#include "DriverHarness.hpp"
#include "MadeChanges.hpp"

#include "OstrinEngine/Judgement/ActedOn.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using ChangeKind = Change::Kind;

TEST(ActedOnWords, ListsShortListsInWords) {
  struct ListCase {
    std::vector<std::string> texts;
    std::string words;
  };
  const ListCase cases[] = {
      {{}, ""},
      {{"a"}, "a"},
      {{"a", "b"}, "a and b"},
      {{"a", "b", "c"}, "a, b and c"},
      {{"a", "b", "c", "d"}, "a, b and 2 more"},
  };
  for (const auto& c : cases) EXPECT_EQ(andList(c.texts), c.words);
}

class ActedOnTest : public testing::Test {
 protected:
  std::string at(const std::string& relative) const { return run.home.path() + "/" + relative; }
  SelectedFile foundAt(const std::string& relative) const {
    SelectedFile file;
    file.path = at(relative);
    file.name = std::filesystem::path(relative).filename().string();
    return file;
  }
  ReadTask taskOf(ReadTask::Act act) const {
    ReadTask task;
    task.act = act;
    task.items = ItemWords{};
    return task;
  }

  DriverHarness run{{}, "move the PDFs to Documents"};
};

TEST_F(ActedOnTest, NamesEachTasksOwnItems) {
  RunDriver& driver = run.driver();
  driver.changes = {
      changes::change(ChangeKind::moved, at("Documents/a.pdf"), at("Downloads/a.pdf")),
      changes::change(ChangeKind::moved, at("Documents/a 2.pdf"), at("Desktop/a.pdf")),
      changes::change(ChangeKind::trashed, at("Downloads/old.zip")),
      changes::change(ChangeKind::renamed, at("Documents/final.pdf"), at("Documents/draft.pdf")),
  };
  const auto report = [&](ReadTask::Act act, std::vector<SelectedFile> found) {
    return taskReport(driver, taskOf(act), found, false, {});
  };
  EXPECT_EQ(report(ReadTask::Act::move, {foundAt("Downloads/a.pdf"), foundAt("Desktop/a.pdf")}),
            "Moved a.pdf (Downloads) and a.pdf (Desktop) to Documents.");
  EXPECT_EQ(report(ReadTask::Act::setAside, {foundAt("Downloads/old.zip")}),
            "Moved old.zip to the Trash. Undo puts it back.");
  EXPECT_EQ(report(ReadTask::Act::rename, {foundAt("Documents/draft.pdf")}), "Renamed draft.pdf to final.pdf.");
  EXPECT_EQ(report(ReadTask::Act::copy, {foundAt("Desktop/none.pdf")}), std::nullopt);
}

TEST_F(ActedOnTest, ANoteWrittenBeforeAFolderIsReportedAsTheNote) {
  RunDriver& driver = run.driver();
  std::filesystem::create_directories(at("Documents/Old"));
  std::ofstream(at("Documents/note.txt")) << "note";
  const Change note = changes::change(ChangeKind::created, at("Documents/note.txt"));
  const Change folder = changes::change(ChangeKind::created, at("Documents/Old"));
  driver.changes = {note, folder};
  ReadTask write = taskOf(ReadTask::Act::write);
  write.items.reset();
  ReadTask makeFolder = taskOf(ReadTask::Act::makeFolder);
  makeFolder.items.reset();
  makeFolder.folders = {"Old"};
  FilePlan plan;
  plan.reading.tasks = {write, makeFolder};
  const auto [lines, wrong] = checkSelectionActedOn(driver, plan, {{0, {note}}, {1, {folder}}});
  EXPECT_EQ(lines, (std::vector<std::string>{"Wrote Documents/note.txt.", "Made Documents/Old."}));
  EXPECT_FALSE(wrong);
}

TEST_F(ActedOnTest, ASelectedItemLeftWhereItWasIsSaid) {
  RunDriver& driver = run.driver();
  std::filesystem::create_directories(at("Downloads"));
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) std::ofstream(at(std::string("Downloads/") + name));
  FilePlan plan;
  plan.reading.tasks = {taskOf(ReadTask::Act::move)};
  for (const char* name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
    plan.found[0].push_back(foundAt(std::string("Downloads/") + name));
  }
  plan.notes = {"A note."};
  driver.keptApart = {"Set apart."};
  const auto [lines, wrong] = checkSelectionActedOn(driver, plan);
  EXPECT_TRUE(wrong);
  EXPECT_EQ(lines, (std::vector<std::string>{"Something is not as it should be: 4 selected items were not acted on: "
                                             "Downloads/a.pdf, Downloads/b.pdf, Downloads/c.pdf.",
                                             "A note.", "Set apart."}));
  driver.leftAlone = {at("Downloads/a.pdf"), at("Downloads/b.pdf"), at("Downloads/c.pdf"), at("Downloads/d.pdf")};
  EXPECT_FALSE(checkSelectionActedOn(driver, plan).second);
}

}  // namespace
}  // namespace ostrin::engine
