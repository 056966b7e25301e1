#include "FilePlanRuns.hpp"

#include "OstrinEngine/Judgement/FileRequest.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using namespace fakes;
using namespace fileplans;

struct RequestRunEnd {
  std::optional<Outcome> outcome;
  std::optional<Stop> stop;
  std::vector<EngineEvent> events;
  std::string spoken;
};

// The request run as routing runs it, with the run's one question answered.
RequestRunEnd runRequest(FilePlanRun& run, std::vector<bool> answers = {true}, bool cautious = true) {
  Watcher answerer(run.run, std::move(answers));
  RequestRunEnd end;
  try {
    end.outcome = runFilePlan(run.run.driver(), routeFor("organize_files", cautious));
  } catch (const Stop& stop) {
    end.stop = stop;
  }
  end.events = answerer.events();
  end.spoken = run.run.driver().spoken;
  return end;
}

void homeWithFiles(const FilePlanRun& run) {
  run.file("Downloads/report.pdf", "quarterly figures");
  run.file("Downloads/Tax 2024.pdf", "tax");
  run.file("Downloads/holiday.jpg", "sea");
  run.file("Documents/notes.txt", "kept");
}

TEST(FileRequestRun, MovesWhatTheWordsNameHoweverTheyAreTypedAndUndoGivesTheTreeBack) {
  const char* requests[] = {
      "move the PDFs in Downloads to Documents",
      "Move the PDFs in  Downloads to documents",
      "mvoe the pdfs in Downloads to Documents",
  };
  for (const char* request : requests) {
    FilePlanRun run(request);
    homeWithFiles(run);
    const auto before = run.tree();
    const auto end = runRequest(run);
    ASSERT_EQ(end.outcome, Outcome::completed) << request << ": " << end.spoken;
    // The files come in the order the search gives them.
    EXPECT_TRUE(end.spoken == "Moved report.pdf and Tax 2024.pdf to Documents." ||
                end.spoken == "Moved Tax 2024.pdf and report.pdf to Documents.")
        << request << ": " << end.spoken;
    EXPECT_EQ(eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).size(), 1u) << request;
    EXPECT_TRUE(std::filesystem::exists(run.path("Documents/Tax 2024.pdf"))) << request;
    EXPECT_TRUE(std::filesystem::exists(run.path("Downloads/holiday.jpg"))) << request;
    run.undo();
    EXPECT_EQ(run.tree(), before) << request;
  }
}

TEST(FileRequestRun, TellsItsStagesInOrder) {
  FilePlanRun run;
  homeWithFiles(run);
  const auto end = runRequest(run);
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  std::vector<std::string> phases;
  for (const auto& event : end.events) {
    if (const auto* phase = event.kind.as<EngineEvent::Kind::PhaseEntered>()) {
      phases.push_back(std::string(toString(phase->phase)) + "/" + std::string(toString(event.lane)));
    }
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"plan/planner", "discover/discovery", "check/checker", "plan/planner",
                                              "act/binder", "gate/gate", "act/binder", "verify/verifier",
                                              "compose/composer"}));
  const auto decided = eventsOf<EngineEvent::Kind::Decided>(end.events);
  ASSERT_FALSE(decided.empty());
  EXPECT_EQ(decided.front().record.question, "file_act");
  EXPECT_EQ(decided.front().record.answer, "move");
  const auto understood = eventsOf<EngineEvent::Kind::Understood>(end.events);
  ASSERT_EQ(understood.size(), 1u);
  EXPECT_EQ(understood.front().chips.front().label, "Move");
}

TEST(FileRequestRun, AsksWhatTheWordsLeaveOpenAndChangesNothing) {
  struct OpenCase {
    const char* request;
    Outcome outcome;
    const char* spoken;
  };
  const OpenCase cases[] = {
      {"move the PDFs in Downloads", Outcome::asked, "Where should they go?"},
      {"delete the stuff in Downloads", Outcome::unable,
       "Ostrin could not tell which files to delete: the request names a place but no files in it, so nothing was "
       "changed. Say which files, for example the PDFs in Downloads."},
  };
  for (const auto& c : cases) {
    FilePlanRun run(c.request);
    homeWithFiles(run);
    const auto before = run.tree();
    const auto end = runRequest(run);
    EXPECT_EQ(end.outcome, c.outcome) << c.request << ": " << end.spoken;
    EXPECT_TRUE(end.spoken.starts_with(c.spoken)) << c.request << ": " << end.spoken;
    EXPECT_EQ(run.tree(), before) << c.request;
  }
}

TEST(FileRequestRun, RenamesByDateWhenTheRequestEndsAskingForItAndPutsTheWordsBack) {
  const std::string request = "move the PDFs in Downloads to Documents and then rename them by their dates";
  FilePlanRun run(request);
  homeWithFiles(run);
  const auto before = run.tree();
  const auto end = runRequest(run);
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_NE(end.spoken.find("Named them by its date: "), std::string::npos) << end.spoken;
  EXPECT_FALSE(std::filesystem::exists(run.path("Documents/report.pdf")));
  EXPECT_EQ(run.run.driver().typed, request);
  EXPECT_FALSE(run.run.driver().namesByDate);
  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST(FileRequestRun, CutsOnlyAClosingRenameByDates) {
  EXPECT_EQ(withoutRenameByDates("move the screenshots on my Desktop to Archive and then rename them by their dates"),
            "move the screenshots on my Desktop to Archive");
  EXPECT_EQ(withoutRenameByDates("Move the photos to Archive, rename each one by the date taken."),
            "Move the photos to Archive");
  EXPECT_EQ(withoutRenameByDates("rename them by their dates and move them to Archive"), std::nullopt);
}

}  // namespace
}  // namespace ostrin::engine
