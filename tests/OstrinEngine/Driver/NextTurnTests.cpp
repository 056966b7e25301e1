#include "DriverHarness.hpp"

#include "OstrinSpec/Tools/UndoError.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace ostrin::engine {
namespace {

Change change(Change::Kind kind, std::string path, std::optional<bool> isFolder = std::nullopt,
              std::string summary = "") {
  return {UUID::random(), kind, std::move(path), std::nullopt, std::move(summary), {}, {}, isFolder};
}

std::string touch(const TemporaryFolder& home, const std::string& name) {
  const std::string path = home.path() + "/Documents/" + name;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << name;
  return path;
}

TEST(RunSetUp, ListsTheExistingFilesUnderTheRequestAndKeepsOtherLinesInTheTypedRequest) {
  DriverHarness run({}, "rename these, please!\n\"~/Documents/report.pdf\"\nquarterly\nphoto:ABC\n/nowhere/else.txt");
  touch(run.home, "report.pdf");
  auto& driver = run.driver();
  EXPECT_EQ(driver.request, "rename these, please\n\"~/Documents/report.pdf\"\nquarterly\nphoto:ABC\n/nowhere/else.txt");
  EXPECT_EQ(driver.listedHere,
            (std::vector<std::string>{run.home.path() + "/Documents/report.pdf", "/nowhere/else.txt"}));
  EXPECT_EQ(driver.typed, "rename these, please\nquarterly\nphoto:ABC");
  EXPECT_TRUE(driver.continuing.is<Continuing::Reading::New>());
}

TEST(RunSetUp, KeepsAFirstLineOfMarksAloneAsItWasTyped) {
  DriverHarness question({}, "?");
  EXPECT_EQ(question.driver().request, "?");
  DriverHarness marked({}, "what time is it?");
  EXPECT_EQ(marked.driver().request, "what time is it");
}

TEST(RunSetUp, ReadsTheFirstLineMendedAndRespelledAndLaterLinesAsTyped) {
  DriverHarness bare({}, "photos to desktop.");
  EXPECT_EQ(bare.driver().request, "move photos to desktop");
  DriverHarness listed({}, "remind me tmrw at five\nfive o'clock");
  EXPECT_EQ(listed.driver().request, "remind me tomorrow at 5\nfive o'clock");
}

TEST(NextTurn, LeavesTheFilesTheRunNamedShowedAndMadeOnceEachWhereLastSeen) {
  DriverHarness run({}, "zip them\n~/Documents/a.txt\n~/Documents/b.txt");
  const std::string a = touch(run.home, "a.txt"), b = touch(run.home, "b.txt"), c = touch(run.home, "c.txt");
  const std::string zip = touch(run.home, "Archive.ZIP"), folder = run.home.path() + "/Documents";
  auto& driver = run.driver();
  driver.seenFiles = {c, a, run.home.path() + "/Documents/deleted.txt"};
  driver.changes = {change(Change::Kind::created, zip, false), change(Change::Kind::created, folder, true),
                    change(Change::Kind::trashed, b)};
  EXPECT_EQ(driver.turnFiles(), (std::vector<std::string>{b, c, a}));

  // Without files named, the archive the run made is left for the next turn.
  DriverHarness bare({}, "make an archive");
  const std::string made = touch(bare.home, "Made.zip");
  auto& bareDriver = bare.driver();
  bareDriver.changes = {change(Change::Kind::created, made, false)};
  EXPECT_EQ(bareDriver.turnFiles(), (std::vector<std::string>{made}));
}

TEST(NextTurn, PassesThePreviousFilesOnOnlyWhenTheWordsPointBackAtThem) {
  for (const auto& [message, passes] : std::vector<std::pair<std::string, bool>>{
           {"open them", true}, {"show me both", true}, {"open the report", false}}) {
    DriverHarness probe;
    TurnContext previous;
    previous.files = {touch(probe.home, "kept.txt")};
    DriverHarness run({}, message, RunOrigin::byPerson(), previous);
    EXPECT_EQ(run.driver().turnFiles().size(), passes ? 1u : 0u) << message;
  }
}

TEST(NextTurn, KeepsTheLast500Files) {
  DriverHarness run;
  auto& driver = run.driver();
  std::vector<std::string> shown;
  for (int i = 0; i < 700; ++i) shown.push_back(touch(run.home, "f" + std::to_string(i)));
  driver.seenFiles = shown;
  const auto files = driver.turnFiles();
  ASSERT_EQ(files.size(), 500u);
  EXPECT_EQ(files.front(), shown[200]);
}

TEST(NextTurn, NamesTheAppsTheRunOpenedOrQuit) {
  DriverHarness run;
  auto& driver = run.driver();
  driver.changes = {change(Change::Kind::quit, "/Applications/Safari.APP"),
                    change(Change::Kind::launched, "/usr/bin/gedit"), change(Change::Kind::moved, "/x/Notes.app"),
                    change(Change::Kind::quit, "/Applications/Safari.app")};
  EXPECT_EQ(driver.turnApps(), (std::vector<std::string>{"Safari", "gedit", "Safari"}));
}

TEST(NextTurn, LeavesThePhotosTheRunFoundOrNamed) {
  DriverHarness found;
  auto& driver = found.driver();
  driver.earlier = {{1, "find_photos", Provenance::personal,
                     {{"photos", {JSONValue::object({{"id", "OLD"}})}},
                      {"photos", {JSONValue::object({{"id", "A"}}), JSONValue::object({{"id", "B"}})}},
                      {"photos-name", {"Beach days"}}}}};
  EXPECT_EQ(driver.turnPhotos(), (std::vector<std::string>{"photos-named:Beach days", "photo:A", "photo:B"}));

  DriverHarness listed({}, "share these\nphoto:X\nphotos-named:Trip");
  EXPECT_EQ(listed.driver().turnPhotos(), (std::vector<std::string>{"photos-named:Trip", "photo:X"}));

  TurnContext previous;
  previous.photos = {"photos-named:Photos", "photo:Q"};
  DriverHarness pointing({}, "share them", RunOrigin::byPerson(), previous);
  EXPECT_EQ(pointing.driver().turnPhotos(), previous.photos);
  DriverHarness elsewhere({}, "how tall is the eiffel tower", RunOrigin::byPerson(), previous);
  EXPECT_TRUE(elsewhere.driver().turnPhotos().empty());
}

TEST(UndoOfTheLastRequest, SaysWhatWasPutBack) {
  const auto setting = [](std::string summary, std::string path = "system:dark-mode") {
    return change(Change::Kind::setting, std::move(path), std::nullopt, std::move(summary));
  };
  Change photo = change(Change::Kind::created, "album", std::nullopt, "Removed the album Beach");
  photo.item = ItemReference{"photos", "album", "A1"};
  struct Case {
    std::vector<Change> putBack;
    std::string said;
  };
  const std::vector<Case> cases{
      {{}, "There was nothing left to put back."},
      {{setting("Dark Mode is off again")}, "Dark Mode is off again."},
      {{setting("Dark Mode is off again"), setting("The volume is at 40% again.")},
       "Dark Mode is off again. The volume is at 40% again. Everything the last request changed is as it was."},
      {{photo}, "Removed the album Beach."},
      {{change(Change::Kind::moved, "/a"), change(Change::Kind::moved, "/b"), change(Change::Kind::renamed, "/c"),
        change(Change::Kind::trashed, "/Folder", true)},
       "Put back 3 items and removed the folder it made. Everything the last request changed is as it was."},
      {{change(Change::Kind::trashed, "/F1", true), change(Change::Kind::trashed, "/F2", true)},
       "Removed the 2 folders it made. Everything the last request changed is as it was."},
      {{change(Change::Kind::moved, "/a")}, "Put back 1 item. Everything the last request changed is as it was."},
  };
  for (const auto& c : cases) {
    TurnContext previous;
    previous.run = UUID::random();
    previous.canUndo = true;
    DriverHarness run({}, "undo that", RunOrigin::byPerson(), previous);
    UUID asked;
    run.undoing = [&](const UUID& id) {
      asked = id;
      return c.putBack;
    };
    auto& driver = run.driver();
    EXPECT_EQ(driver.undoLastRequest(previous), Outcome::answered) << c.said;
    EXPECT_EQ(driver.spoken, c.said);
    EXPECT_EQ(asked, previous.run);
    EXPECT_EQ(driver.phase, Phase::compose);
  }
}

TEST(UndoOfTheLastRequest, OffersToReopenTheAppsThatBalancingTheLoadQuit) {
  struct Case {
    std::vector<std::string> apps;
    std::string title;
    std::string request;
  };
  const std::vector<Case> cases{
      {{"Mail", "Music"}, "Reopen Mail and Music", "open Mail and Music"},
      {{"Mail", "Music", "Xcode"}, "Reopen 3 Apps", "open Mail, Music and Xcode"},
  };
  for (const auto& c : cases) {
    TurnContext previous;
    previous.canUndo = true;
    previous.apps = c.apps;
    DriverHarness run({}, "undo that", RunOrigin::byPerson(), previous);
    run.undoing = [](const UUID&) {
      return std::vector<Change>{change(Change::Kind::setting, "system:balance", std::nullopt, "Apps balanced back")};
    };
    auto& driver = run.driver();
    driver.undoLastRequest(previous);
    ASSERT_TRUE(driver.offer.has_value());
    EXPECT_EQ(driver.offer->title, c.title);
    EXPECT_EQ(driver.offer->request, c.request);
  }
}

TEST(UndoOfTheLastRequest, SaysWhyNothingOrNotEverythingWasPutBack) {
  struct Case {
    bool canUndo;
    std::function<std::vector<Change>(const UUID&)> undoing;
    std::string said;
    Outcome outcome;
  };
  const std::vector<Case> cases{
      {false, nullptr,
       "There's nothing from the last request to put back: it changed nothing that undo can bring back.",
       Outcome::answered},
      {true, [](const UUID&) -> std::vector<Change> { throw UndoError(UndoError::Reason::runStillActive, {}, {}); },
       "Ostrin is still working on this request. Stop it, then undo.", Outcome::failed},
      {true,
       [](const UUID&) -> std::vector<Change> {
         throw UndoError(UndoError::Reason::incomplete, {change(Change::Kind::moved, "/a")}, {"b is gone."});
       },
       "Put back 1 item. 1 change could not be put back: b is gone.", Outcome::partial},
      {true, [](const UUID&) -> std::vector<Change> { throw std::runtime_error("the disk is full"); },
       "Nothing was put back: the disk is full", Outcome::failed},
  };
  for (const auto& c : cases) {
    TurnContext previous;
    previous.canUndo = c.canUndo;
    DriverHarness run({}, "undo that", RunOrigin::byPerson(), previous);
    if (c.undoing) run.undoing = c.undoing;
    auto& driver = run.driver();
    EXPECT_EQ(driver.undoLastRequest(previous), c.outcome) << c.said;
    EXPECT_EQ(driver.spoken, c.said);
  }
}

TEST(UndoRecords, OfAStepThatCannotBeSavedAreKeptAndTheRunSaysSo) {
  DriverHarness run;
  std::ofstream(run.home.path() + "/blocker") << "x";
  run.registry = std::make_shared<Registry>(std::make_shared<FileJournal>(run.home.path() + "/blocker/Undo"));
  auto& driver = run.driver();
  driver.keepUndoSteps({});
  EXPECT_TRUE(run.events().empty());
  driver.keepUndoSteps({removing("/a")});
  const auto events = run.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].lane, Lane::door);
  EXPECT_EQ(events[0].kind.as<EngineEvent::Kind::RepairApplied>()->note,
            "The undo record for this step could not be saved to disk. Undo works until Ostrin quits.");
  EXPECT_TRUE(run.registry->hasUndoSteps(driver.id));
}

}  // namespace
}  // namespace ostrin::engine
