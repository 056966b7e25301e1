#include "../ChoreRuns.hpp"

#include "OstrinEngine/Chores/TidyReading.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::engine::chores {
namespace {

using namespace std::chrono_literals;

Scope tidyScope() {
  return Scope("/home/me", {"/home/me/Desktop", "/home/me/Documents", "/home/me/Downloads"}, {}, "/home/me/Holding");
}

TEST(TidyReading, FindsTheOneFolderAWholeRequestAsksToTidy) {
  struct TidyReadCase {
    const char* request;
    std::optional<std::string> folder;
  };
  const TidyReadCase cases[] = {
      {"tidy my desktop", "/home/me/Desktop"},
      {"organize my downloads by file type", "/home/me/Downloads"},
      {"organize my desktop into folders", "/home/me/Desktop"},
      {"sort my photos on the desktop by type", "/home/me/Desktop"},
      {"Tidy up today's stuff on my Desktop", "/home/me/Desktop"},
      {"clean up my desktop and downloads", std::nullopt},
      {"tidy up", std::nullopt},
      {"every morning tidy my desktop", std::nullopt},
      {"tidy my desktop daily", std::nullopt},
      {"delete the junk on my desktop and tidy it", std::nullopt},
      {"sort my photos on the desktop", std::nullopt},
      {"organize my desktop into my documents", std::nullopt},
      {"sort my downloads to documents", std::nullopt},
      {"organize my desktop into folders named by month", std::nullopt},
      {"make a new folder on my desktop and tidy it", std::nullopt},
      {"arrange my desktop icons", std::nullopt},
      {"what is on my desktop", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Tidy::isTidyRequest(c.request, tidyScope()), c.folder) << c.request;
}

TEST(TidyReading, SplitsATrailingTidyOffTheRequestItEnds) {
  EXPECT_EQ(Tidy::tidyTail("rename these photos by date, then tidy my desktop", tidyScope()),
            (engine::Tidy::TrailingTidy{"rename these photos by date", "/home/me/Desktop"}));
  EXPECT_EQ(Tidy::tidyTail("find my tax PDFs and then clean up the Downloads folder too.", tidyScope()),
            (engine::Tidy::TrailingTidy{"find my tax PDFs", "/home/me/Downloads"}));
  // A head that is itself a tidy keeps the request whole; no head, no tail.
  EXPECT_EQ(Tidy::tidyTail("tidy my desktop, then tidy my downloads", tidyScope()), std::nullopt);
  EXPECT_EQ(Tidy::tidyTail("then tidy my desktop", tidyScope()), std::nullopt);
  EXPECT_EQ(Tidy::tidyTail("rename these photos by date", tidyScope()), std::nullopt);
}

TEST(TidyTimeWindow, ReadsTheDaysWeeksAndMonthsTheWordsName) {
  const Calendar calendar{TimeZone{"UTC"}, Locale{"en_GB"}};
  // Wednesday 15 May 2024, 10:00 UTC.
  const Date now = std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2024), std::chrono::May,
                                                                      std::chrono::day(15))) + 10h;
  const Date day = std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2024), std::chrono::May,
                                                                      std::chrono::day(15)));
  EXPECT_EQ(Tidy::timeWindow("tidy today\u2019s screenshots", now, calendar), (DateInterval{day, now + 60s}));
  EXPECT_EQ(Tidy::timeWindow("tidy yesterday's downloads", now, calendar), (DateInterval{day - 24h, day}));
  // Weeks begin on Monday in Britain.
  EXPECT_EQ(Tidy::timeWindow("this week's downloads", now, calendar), (DateInterval{day - 48h, now + 60s}));
  const Date april = std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2024), std::chrono::April,
                                                                        std::chrono::day(1)));
  const Date may = std::chrono::sys_days(std::chrono::year_month_day(std::chrono::year(2024), std::chrono::May,
                                                                      std::chrono::day(1)));
  EXPECT_EQ(Tidy::timeWindow("tidy my downloads from last month", now, calendar), (DateInterval{april, may}));
  EXPECT_EQ(Tidy::timeWindow("tidy my downloads", now, calendar), std::nullopt);
}

TEST(TidyKinds, PutsEachFileInTheFirstKindThatHoldsItByItsLastEnding) {
  const std::vector<Item> listing{{"/d/Screenshot 2024-05-01 at 10.12.03.png", false, 1},
                                  {"/d/photo.PNG", false, 2},
                                  {"/d/backup.tar.gz", false, 3},
                                  {"/d/notes.txt", false, 4},
                                  {"/d/odd.xyz", false, 5},
                                  {"/d/.hidden.png", false, 6},
                                  {"/d/Sub", true, 0},
                                  {"/d/Sub/deep.png", false, 7}};
  std::vector<std::string> folders;
  for (const auto& group : Tidy::looseGroups(listing, "/d")) {
    folders.push_back(group.kind->folder);
    for (const auto& [path, bytes] : group.files) folders.push_back(path);
  }
  EXPECT_EQ(folders, (std::vector<std::string>{"Screenshots", "/d/Screenshot 2024-05-01 at 10.12.03.png", "Images",
                                               "/d/photo.PNG", "Documents", "/d/notes.txt", "Archives",
                                               "/d/backup.tar.gz"}));
  EXPECT_EQ(Tidy::unsortedFiles(listing, "/d"), std::vector<std::string>{"/d/odd.xyz"});
  // In a folder named for a kind, that kind stays.
  const std::vector<Item> documents{{"/x/Documents/a.pdf", false, 1}, {"/x/Documents/b.md", false, 1},
                                    {"/x/Documents/c.txt", false, 1}, {"/x/Documents/d.txt", false, 1},
                                    {"/x/Documents/e.txt", false, 1}, {"/x/Documents/f.png", false, 1}};
  ASSERT_EQ(Tidy::looseGroups(documents, "/x/Documents").size(), 1u);
  const auto kept = Tidy::keptKind(documents, "/x/Documents");
  ASSERT_TRUE(kept);
  EXPECT_EQ(Tidy::keptNote(*kept, "Documents"),
            " a.pdf, b.md, c.txt and 2 more stay where they are: documents belong in Documents.");
}

class TidyRunTest : public testing::Test {
 protected:
  void SetUp() override {
    run.file("Desktop/photo.PNG", "png bytes");
    run.file("Desktop/beach.jpg", "jpg");
    run.file("Desktop/Screenshot 2024-05-01 at 10.12.03.png", "shot");
    run.file("Desktop/report.pdf", "figures");
    run.file("Desktop/odd.xyz", "?");
    run.file("Desktop/.hidden.png", "hidden");
    run.file("Desktop/Projects/plan.md", "inside a folder");
  }

  ChoreRun run{"tidy my desktop"};
};

TEST_F(TidyRunTest, PutsTheLooseFilesIntoKindFoldersAfterOneApprovalAndUndoPutsEveryFileBack) {
  const auto before = run.fullTree();
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken,
            "Put away: one screenshot to Screenshots, 2 images to Images and one document to Documents. odd.xyz "
            "stays where it is: Ostrin has no folder for its kind. Nothing was deleted, and Undo puts every file "
            "back.");
  EXPECT_EQ(fakes::eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).size(), 1u);
  EXPECT_EQ(plannedSentences(end.events),
            (std::vector<std::string>{"Make the folder Screenshots", "Move 1 screenshot into Screenshots",
                                      "Make the folder Images", "Move 2 images into Images",
                                      "Make the folder Documents", "Move 1 document into Documents"}));
  auto after = before;
  for (const auto& [from, to] : std::map<std::string, std::string>{
           {"Desktop/photo.PNG", "Desktop/Images/photo.PNG"},
           {"Desktop/beach.jpg", "Desktop/Images/beach.jpg"},
           {"Desktop/Screenshot 2024-05-01 at 10.12.03.png", "Desktop/Screenshots/Screenshot 2024-05-01 at 10.12.03.png"},
           {"Desktop/report.pdf", "Desktop/Documents/report.pdf"}}) {
    after[to] = after[from];
    after.erase(from);
  }
  for (const char* folder : {"Desktop/Images", "Desktop/Screenshots", "Desktop/Documents"}) after[folder] = "/";
  EXPECT_EQ(run.fullTree(), after);
  const auto verified = fakes::eventsOf<EngineEvent::Kind::Verified>(end.events);
  ASSERT_FALSE(verified.empty());
  EXPECT_EQ(verified.back(), (EngineEvent::Kind::Verified{"The result matches what was done (11 paths checked)", true}));
  run.undo();
  EXPECT_EQ(run.fullTree(), before);
}

TEST_F(TidyRunTest, FillsAnExistingKindFolderAndNumbersPastAFileThatTakesTheName) {
  run.file("Desktop/Documents", "a file, not a folder");
  std::filesystem::create_directories(run.path("Desktop/Images"));
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(plannedSentences(end.events),
            (std::vector<std::string>{"Make the folder Screenshots", "Move 1 screenshot into Screenshots",
                                      "Move 2 images into Images", "Make the folder Documents 2",
                                      "Move 1 document into Documents 2"}));
  EXPECT_TRUE(std::filesystem::exists(run.path("Desktop/Images/beach.jpg")));
  EXPECT_EQ(contentsOf(run.path("Desktop/Documents")), "a file, not a folder");
  EXPECT_EQ(contentsOf(run.path("Desktop/Documents 2/report.pdf")), "figures");
}

TEST_F(TidyRunTest, MovesNothingWhenThePersonSaysNo) {
  const auto before = run.fullTree();
  const auto end = run.request({false});
  EXPECT_EQ(end.outcome, Outcome::declined);
  EXPECT_EQ(end.spoken, "You said no, so nothing was changed.");
  EXPECT_EQ(run.fullTree(), before);
}

TEST(TidyRun, AnswersWithoutAskingWhenNothingIsLoose) {
  ChoreRun run("tidy my Documents");
  run.file("Documents/notes.txt", "n");
  run.file("Documents/Old/a.png", "a");
  run.file("Documents/.secret.png", "s");
  const auto before = run.fullTree();
  const auto end = run.request();
  EXPECT_EQ(end.outcome, Outcome::answered);
  EXPECT_EQ(end.spoken, "Your Documents has no loose files to put away: it is tidy already. notes.txt stays where "
                        "it is: documents belong in Documents.");
  EXPECT_TRUE(fakes::eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).empty());
  EXPECT_EQ(run.fullTree(), before);
}

TEST(TidyRun, MovesAtMostTheItemsOfOneStepAtATime) {
  ChoreRun run("organize my downloads by type");
  for (int i = 0; i < 95; ++i) run.file("Downloads/img" + std::to_string(100 + i) + ".jpg", std::to_string(i));
  const auto before = run.fullTree();
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(plannedSentences(end.events),
            (std::vector<std::string>{"Make the folder Images", "Move 40 images into Images",
                                      "Move 40 images into Images", "Move 15 images into Images"}));
  EXPECT_EQ(end.spoken, "Your Downloads folder is tidy: 95 images to Images. Nothing was deleted, and Undo puts "
                        "every file back.");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.path("Downloads/Images")),
                          std::filesystem::directory_iterator()),
            95);
  run.undo();
  EXPECT_EQ(run.fullTree(), before);
}

TEST(TidyRun, TidiesTheFolderATrailingTidyNamesOnceTheRestIsDone) {
  ChoreRun run("what time is it, then tidy my downloads");
  run.file("Downloads/song.mp3", "la");
  const auto end = run.request();
  EXPECT_NE(end.spoken.find("Your Downloads folder is tidy: one audio file to Audio."), std::string::npos)
      << end.spoken;
  EXPECT_TRUE(std::filesystem::exists(run.path("Downloads/Audio/song.mp3")));
}

}  // namespace
}  // namespace ostrin::engine::chores
