#include "../ChoreRuns.hpp"

#include "OstrinEngine/Chores/BatchRename.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::engine::chores {
namespace {

using namespace std::chrono_literals;
using Naming = BatchRename::Naming;

TEST(BatchRenameReading, ReadsTheFourWaysOfRenamingAndNothingElse) {
  struct RenameReadCase {
    const char* request;
    std::optional<BatchRename::Reading> reading;
  };
  const auto names = [](std::vector<std::string> list) { return Naming{Naming::Names{std::move(list)}}; };
  const RenameReadCase cases[] = {
      {"Rename my screenshots by date, please.", BatchRename::Reading{"my screenshots", Naming{Naming::ByDate{}}}},
      {"rename the photos according to the date they were taken",
       BatchRename::Reading{"the photos", Naming{Naming::ByDate{}}}},
      {"please name the scans by their own dates", BatchRename::Reading{"the scans", Naming{Naming::ByDate{}}}},
      {"Can you rename the drafts so that each one ends with \u2018v2\u2019",
       BatchRename::Reading{"the drafts", Naming{Naming::Suffix{"v2"}}}},
      {"Add \u201Cold\u201D to the end of the names of the logs",
       BatchRename::Reading{"the logs", Naming{Naming::Suffix{"old"}}}},
      {"add IMG to the front of my pictures", BatchRename::Reading{"my pictures", Naming{Naming::Prefix{"IMG"}}}},
      {"Prefix the invoices with \u201C2024 \u201D", BatchRename::Reading{"the invoices", Naming{Naming::Prefix{"2024"}}}},
      {"rename the photos to beach and dinner", BatchRename::Reading{"the photos", names({"beach", "dinner"})}},
      {"Rename the invoices to January and February 2024",
       BatchRename::Reading{"the invoices", names({"January", "February 2024"})}},
      {"Rename a.txt to b.txt", std::nullopt},
      {"rename", std::nullopt},
      {"rename the files so they start with 12345678901234567890123456789012345678901", std::nullopt},
      {"hello\nrename the photos to beach and dinner", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BatchRename::read(c.request), c.reading) << c.request;
  // A suffix has no length limit.
  const std::string longSuffix(60, 'x');
  EXPECT_EQ(BatchRename::read("rename the drafts so they end with " + longSuffix),
            (BatchRename::Reading{"the drafts", Naming{Naming::Suffix{longSuffix}}}));
}

TEST(BatchRenameReading, SplitsTheGivenNames) {
  EXPECT_EQ(BatchRename::splitNames("beach, dinner and sunset"), (std::vector<std::string>{"beach", "dinner", "sunset"}));
  EXPECT_EQ(BatchRename::splitNames("log1, 2 & 3"), (std::vector<std::string>{"log1", "log2", "log3"}));
  EXPECT_EQ(BatchRename::splitNames("a, b, and c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(BatchRename::splitNames("2023, 2024"), (std::vector<std::string>{"2023", "2024"}));
  EXPECT_EQ(BatchRename::splitNames("summary"), std::vector<std::string>{});
}

TEST(BatchRenameNaming, GivesEachNameItsTextWhereTheNameNeedsIt) {
  struct NewNameCase {
    std::string name;
    Naming naming;
    std::size_t position;
    std::optional<std::string> result;
  };
  const NewNameCase cases[] = {
      {"notes.txt", Naming{Naming::Prefix{"Draft"}}, 0, "Draft notes.txt"},
      {"notes.txt", Naming{Naming::Prefix{"Draft-"}}, 0, "Draft-notes.txt"},
      {"img_0001.jpg", Naming{Naming::Prefix{"IMG_"}}, 0, std::nullopt},
      {"report.pdf", Naming{Naming::Suffix{"final"}}, 0, "report final.pdf"},
      {"report.pdf", Naming{Naming::Suffix{"-final"}}, 0, "report -final.pdf"},
      {"plan final.key", Naming{Naming::Suffix{"final"}}, 0, std::nullopt},
      {"a.png", Naming{Naming::Names{{"beach", "x"}}}, 0, "beach.png"},
      {"a.png", Naming{Naming::Names{{"beach.jpg", "x"}}}, 0, "beach.jpg"},
      {"README", Naming{Naming::Names{{"beach", "x"}}}, 0, "beach"},
      {"a.png", Naming{Naming::Names{{"a", "x"}}}, 0, "a.png"},
      {"a.png", Naming{Naming::Names{{"a", "x"}}}, 2, std::nullopt},
      {"a.png", Naming{Naming::ByDate{}}, 0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BatchRename::newName(c.name, c.naming, c.position), c.result) << c.name;
}

SelectedFile renameFile(const std::string& path, std::optional<Date> changed = std::nullopt) {
  SelectedFile file;
  file.path = path;
  file.name = std::filesystem::path(path).filename().string();
  file.changed = changed;
  return file;
}

TEST(BatchRenameNaming, NamesByDateWithTheTimeOnlyWhereADayIsSharedAndNumbersWhereEvenThatIs) {
  const Calendar calendar{TimeZone{"UTC"}, Locale{"en_US"}};
  const auto names = BatchRename::datedNames(
      {renameFile("/d/Screenshot 2024-05-03 at 3.04.05 PM.png"), renameFile("/d/Screenshot 2024-05-03 at 9.12.44 PM.png"),
       renameFile("/d/copy/Screenshot 2024-05-03 at 3.04.05 PM.png"), renameFile("/d/2024-05-04.png"),
       renameFile("/d/Screenshot 2024-05-05 at 12.30.00 AM.png"), renameFile("/d/dateless.txt"),
       renameFile("/d/Shot 2024-05-03 at 3.04.05 PM.jpg")},
      calendar);
  // The time as this locale writes it, marks a name cannot hold changed.
  const std::string at3 = "2024-05-03 at 3.04.05\u202FPM";
  const auto plain = [](std::string text) { return replacingAll(text, "\u202F", " "); };
  const std::vector<std::optional<std::string>> expected{
      plain(at3) + ".png", std::string("2024-05-03 at 9.12.44 PM.png"), plain(at3) + ".png", std::nullopt,
      std::string("2024-05-05.png"), std::nullopt, plain(at3) + " 2.jpg"};
  EXPECT_EQ(names, expected);
  const auto midnight = BatchRename::dateOf(renameFile("/d/Screenshot 2024-05-05 at 12.30.00 AM.png"), calendar);
  const auto noon = BatchRename::dateOf(renameFile("/d/Screenshot 2024-05-05 at 12.30.00 PM.png"), calendar);
  ASSERT_TRUE(midnight && noon);
  EXPECT_EQ(*noon - *midnight, 12h);
  const Date changed = std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2023), std::chrono::June,
                                                                          std::chrono::day(7)));
  EXPECT_EQ(BatchRename::datedNames({renameFile("/d/notes.txt", changed)}, calendar),
            (std::vector<std::optional<std::string>>{"2023-06-07.txt"}));
}

class BatchRenameRunTest : public testing::Test {
 protected:
  void make(ChoreRun& run) {
    run.file("Documents/a.pdf", "first");
    run.file("Documents/b.pdf", "second");
    run.file("Documents/2024 c.pdf", "third");
    run.file("Documents/notes.txt", "not a pdf");
  }
};

TEST_F(BatchRenameRunTest, PutsTheTextBeforeEveryNameThatLacksItAndUndoPutsTheNamesBack) {
  ChoreRun run("rename the PDFs in Documents so they start with 2024");
  make(run);
  const auto before = run.fullTree();
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Renamed 2 files so each name starts with \u201C2024\u201D. Undo puts the names back.");
  EXPECT_EQ(fakes::eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).size(), 1u);
  EXPECT_EQ(contentsOf(run.path("Documents/2024 a.pdf")), "first");
  EXPECT_EQ(contentsOf(run.path("Documents/2024 b.pdf")), "second");
  EXPECT_EQ(contentsOf(run.path("Documents/2024 c.pdf")), "third");
  run.undo();
  EXPECT_EQ(run.fullTree(), before);
}

TEST_F(BatchRenameRunTest, RenamesNothingWhenANewNameIsTakenOrGivenTwice) {
  struct ClashCase {
    const char* request;
    std::string spoken;
  };
  const ClashCase cases[] = {
      {"rename the PDFs in Documents to x, y and 2024 c", "Documents already has a file called 2024 c.pdf, so nothing was renamed."},
      {"rename the PDFs in Documents to x, X and z", "Documents already has a file called X.pdf, so nothing was renamed."},
  };
  for (const auto& c : cases) {
    ChoreRun run(c.request);
    make(run);
    // The files go in the order they were added.
    std::filesystem::last_write_time(run.path("Documents/a.pdf"), std::filesystem::file_time_type::clock::now() - 3h);
    std::filesystem::last_write_time(run.path("Documents/b.pdf"), std::filesystem::file_time_type::clock::now() - 2h);
    const auto before = run.fullTree();
    const auto end = run.request();
    EXPECT_EQ(end.outcome, Outcome::unable) << c.request << ": " << end.spoken;
    EXPECT_EQ(end.spoken, c.spoken) << c.request;
    EXPECT_TRUE(fakes::eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).empty()) << c.request;
    EXPECT_EQ(run.fullTree(), before) << c.request;
  }
}

TEST_F(BatchRenameRunTest, AsksWhichFilesGetTheNamesWhenTheCountsDiffer) {
  ChoreRun run("rename the PDFs in Documents to beach and dinner");
  make(run);
  const auto before = run.fullTree();
  const auto end = run.request();
  EXPECT_EQ(end.outcome, Outcome::asked);
  EXPECT_TRUE(end.spoken.starts_with("I found 3 PDFs in Documents: ")) << end.spoken;
  EXPECT_TRUE(end.spoken.ends_with(". You gave 2 new names: which should get them?")) << end.spoken;
  ASSERT_TRUE(run.run.driver().followUp);
  EXPECT_EQ(run.run.driver().followUp->request, "rename the PDFs in Documents to beach and dinner");
  EXPECT_EQ(run.fullTree(), before);
}

TEST_F(BatchRenameRunTest, NeverReplacesAnItemThatTakesANewNameWhileThePersonDecides) {
  ChoreRun run("rename the PDFs in Documents so they end with old");
  make(run);
  const auto end = run.request({true}, [&] { run.file("Documents/a old.pdf", "came meanwhile"); });
  EXPECT_NE(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(contentsOf(run.path("Documents/a old.pdf")), "came meanwhile");
  EXPECT_EQ(contentsOf(run.path("Documents/a.pdf")), "first");
}

}  // namespace
}  // namespace ostrin::engine::chores
