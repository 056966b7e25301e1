#include "../ChoreRuns.hpp"

#include "OstrinEngine/Chores/TidyMonths.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::engine::chores {
namespace {

Scope monthsScope() {
  return Scope("/home/me", {"/home/me/Desktop", "/home/me/Documents", "/home/me/Downloads"}, {}, "/home/me/Holding");
}

TEST(TidyMonthsReading, FindsTheFolderWhoseScreenshotsASortByMonthNames) {
  struct MonthsReadCase {
    const char* request;
    std::optional<std::string> folder;
  };
  const MonthsReadCase cases[] = {
      {"Sort the screenshots on my Desktop into monthly folders", "/home/me/Desktop"},
      {"organise my screenshots by month", "/home/me/Desktop"},
      {"desktop screenshots into monthly folders", "/home/me/Desktop"},
      {"Sort the screenshots in Downloads into a folder for each month", "/home/me/Downloads"},
      {"Sort the screenshots in /home/me/Documents/Shots into monthly folders", "/home/me/Documents/Shots"},
      // A written path outside every allowed folder, or leading out of one.
      {"Sort the screenshots in /etc/shots into monthly folders", std::nullopt},
      {"Sort the screenshots in /home/me/Documents/../../../etc into monthly folders", std::nullopt},
      {"Sort my screenshots into monthly folders and delete the old ones", std::nullopt},
      {"every Friday sort my screenshots by month", std::nullopt},
      {"sort the screenshots in Desktop and Downloads by month", std::nullopt},
      {"sort my screenshots by name", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(TidyMonths::read(c.request, monthsScope()), c.folder) << c.request;
  const Scope noDesktop("/home/me", {"/home/me/Documents"}, {}, "/home/me/Holding");
  EXPECT_EQ(TidyMonths::read("organise my screenshots by month", noDesktop), std::nullopt);
}

TEST(TidyMonthsDates, TakeTheDayFromTheNameInAnyZoneAndNameTheMonthInTheLocale) {
  for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
    const Calendar calendar{TimeZone{zone}, Locale{"en_US"}};
    const auto date = TidyMonths::screenshotDate("/d/Screenshot 2023-12-31 at 23.59.59.png", calendar);
    ASSERT_TRUE(date) << zone;
    EXPECT_EQ(TidyMonths::monthFolderName(*date, calendar), "Screenshots/2023-12 December") << zone;
  }
  const Calendar french{TimeZone{"Europe/Paris"}, Locale{"fr_FR"}};
  const auto march = TidyMonths::screenshotDate("/d/Screenshot from 2024-03-05 10-00-00.png", french);
  ASSERT_TRUE(march);
  EXPECT_EQ(TidyMonths::monthFolderName(*march, french), "Screenshots/2024-03 mars");
}

TEST(TidyMonthsScreenshots, AreKnownByTheNamesTheSystemGivesThem) {
  EXPECT_TRUE(TidyMonths::isScreenshot("/d/Screenshot 2024-05-02 at 10.00.00.png"));
  EXPECT_TRUE(TidyMonths::isScreenshot("/d/Screen Shot 2019-05-02 at 10.00.00.png"));
  EXPECT_TRUE(TidyMonths::isScreenshot("/d/Screen Recording 2024-05-02 at 10.00.00.mov"));
  EXPECT_TRUE(TidyMonths::isScreenshot("/d/Screenshot from 2024-05-02 10-00-00.png"));
  EXPECT_FALSE(TidyMonths::isScreenshot("/d/screenshot 2024-05-02.png"));
  EXPECT_FALSE(TidyMonths::isScreenshot("/d/IMG_0001.png"));
}

class TidyMonthsRunTest : public testing::Test {
 protected:
  void SetUp() override {
    run.file("Desktop/Screenshot 2024-03-05 at 10.00.00.png", "march one");
    run.file("Desktop/Screenshot from 2024-03-20 09-15-00.png", "march two");
    run.file("Desktop/Screen Recording 2024-04-01 at 08.00.00.mov", "april");
    run.file("Desktop/Screenshots/Screenshot 2024-04-02 at 08.00.00.png", "loose in Screenshots");
    run.file("Desktop/Screenshots/2024-01 January/Screenshot 2024-01-02 at 08.00.00.png", "sorted already");
    run.file("Desktop/.Screenshot 2024-03-05 at 11.00.00.png", "hidden");
    run.file("Desktop/holiday.png", "not a screenshot");
  }

  ChoreRun run{"Sort the screenshots on my Desktop into monthly folders"};
};

TEST_F(TidyMonthsRunTest, SortsEachIntoItsMonthAndUndoPutsEveryOneBack) {
  const auto before = run.fullTree();
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Sorted 4 screenshots in Desktop and its Screenshots folder into 2 monthly folders, in "
                        "Screenshots. Undo puts every one back.");
  EXPECT_LE(fakes::eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).size(), 1u);
  EXPECT_EQ(plannedSentences(end.events),
            (std::vector<std::string>{"Make the folder 2024-03 March", "Move 2 screenshots into 2024-03 March",
                                      "Make the folder 2024-04 April", "Move 2 screenshots into 2024-04 April"}));
  auto after = before;
  for (const auto& [from, to] : std::map<std::string, std::string>{
           {"Desktop/Screenshot 2024-03-05 at 10.00.00.png", "Desktop/Screenshots/2024-03 March/Screenshot 2024-03-05 at 10.00.00.png"},
           {"Desktop/Screenshot from 2024-03-20 09-15-00.png", "Desktop/Screenshots/2024-03 March/Screenshot from 2024-03-20 09-15-00.png"},
           {"Desktop/Screen Recording 2024-04-01 at 08.00.00.mov", "Desktop/Screenshots/2024-04 April/Screen Recording 2024-04-01 at 08.00.00.mov"},
           {"Desktop/Screenshots/Screenshot 2024-04-02 at 08.00.00.png", "Desktop/Screenshots/2024-04 April/Screenshot 2024-04-02 at 08.00.00.png"}}) {
    after[to] = after[from];
    after.erase(from);
  }
  after["Desktop/Screenshots/2024-03 March"] = "/";
  after["Desktop/Screenshots/2024-04 April"] = "/";
  EXPECT_EQ(run.fullTree(), after);
  run.undo();
  EXPECT_EQ(run.fullTree(), before);
}

TEST(TidyMonthsRun, MakesTheScreenshotsFolderFirstAndSaysOneScreenshotPlainly) {
  ChoreRun run("organise my screenshots by month");
  run.file("Desktop/Screenshot 2024-03-05 at 10.00.00.png", "march");
  const auto before = run.fullTree();
  const auto end = run.request();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Sorted 1 screenshot in Desktop into 2024-03 March, in Screenshots. Undo puts it back.");
  EXPECT_EQ(plannedSentences(end.events),
            (std::vector<std::string>{"Make the folder Screenshots", "Make the folder 2024-03 March",
                                      "Move 1 screenshot into 2024-03 March"}));
  run.undo();
  EXPECT_EQ(run.fullTree(), before);
}

TEST(TidyMonthsRun, SaysSoWhenThereIsNothingToSort) {
  ChoreRun run("Sort the screenshots in Downloads into monthly folders");
  run.file("Downloads/photo.png", "p");
  const auto before = run.fullTree();
  const auto end = run.request();
  EXPECT_EQ(end.outcome, Outcome::answered);
  EXPECT_EQ(end.spoken, "There are no loose screenshots in Downloads to sort.");
  EXPECT_TRUE(fakes::eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).empty());
  EXPECT_EQ(run.fullTree(), before);
}

}  // namespace
}  // namespace ostrin::engine::chores
