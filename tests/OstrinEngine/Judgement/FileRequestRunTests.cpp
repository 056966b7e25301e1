#include "FilePlanRuns.hpp"

#include "FinishedRuns.hpp"

#include "OstrinEngine/Judgement/FileRequest.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"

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
RequestRunEnd runRequest(FilePlanRun& run, std::vector<bool> answers = {true}, bool cautious = true,
                         const std::string& intent = "organize_files") {
  Watcher answerer(run.run, std::move(answers));
  RequestRunEnd end;
  try {
    end.outcome = runFilePlan(run.run.driver(), routeFor(intent, cautious));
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

TEST(FileRequestRun, AnswersQuestionsAboutFilesByCodeWithoutAModel) {
  struct QuestionCase {
    const char* request;
    // The files come in the order the search gives them.
    std::vector<std::string> answers;
  };
  const QuestionCase cases[] = {
      {"how many PDFs are in Downloads",
       {"There are 2 PDFs in Downloads: Tax 2024.pdf, report.pdf.",
        "There are 2 PDFs in Downloads: report.pdf, Tax 2024.pdf."}},
      {"what is the largest file in Documents", {"plan.txt is the largest (28 bytes) of the 2 files in Documents."}},
      {"Which is the oldest of the PDFs in Downloads?",
       {"report.pdf is the oldest of the 2 PDFs in Downloads, changed March 3, 2025."}},
  };
  for (const auto& c : cases) {
    FilePlanRun run(c.request);
    homeWithFiles(run);
    run.file("Documents/plan.txt", "a longer plan than the notes");
    // Noon, so that the day is the same in every zone a test machine may have.
    const std::chrono::sys_seconds march3 =
        std::chrono::sys_days(std::chrono::year(2025) / 3 / 3) + std::chrono::hours(12);
    std::filesystem::last_write_time(run.path("Downloads/report.pdf"),
                                     std::filesystem::file_time_type::clock::from_sys(march3));
    const auto before = run.tree();
    RunDriver& driver = run.run.driver();
    driver.parts.model = std::make_shared<AbsentModelClient>(AgentAvailability::unavailable);
    Watcher watcher(run.run);
    driver.run();
    const auto events = watcher.events();
    const Receipt receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, Outcome::answered) << c.request << ": " << receipt.answer;
    EXPECT_NE(std::find(c.answers.begin(), c.answers.end(), receipt.answer), c.answers.end())
        << c.request << ": " << receipt.answer;
    EXPECT_EQ(receipt.modelCalls, 0) << c.request;
    EXPECT_TRUE(eventsOf<EngineEvent::Kind::ApprovalRequested>(events).empty()) << c.request;
    EXPECT_EQ(run.tree(), before) << c.request;
  }
}

TEST(FileRequestRun, ARequestRoutedToFindingThatIsOnlyAFilesNameFindsThatFile) {
  struct NameCase {
    const char* request;
    const char* intent;
    std::optional<Outcome> outcome;
    const char* spoken;
  };
  const NameCase cases[] = {
      {"budget 2024", "find_files", Outcome::answered, "Budget 2024.xlsx, in Documents."},
      {"Budget  2024", "find_files", Outcome::answered, "Budget 2024.xlsx, in Documents."},
      {"tax return notes file", "find_files", Outcome::answered, "Tax Return Notes.txt, in Documents."},
      // Only a request routed to finding files is read as a name.
      {"budget 2024", "organize_files", std::nullopt, ""},
      // Words that name no file are read as they are.
      {"holiday plans 2024", "find_files", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    FilePlanRun run(c.request);
    run.file("Documents/Budget 2024.xlsx", "figures");
    run.file("Documents/Tax Return Notes.txt", "notes");
    run.file("Documents/Budget 2024/old.xlsx", "older figures");
    const std::string typed = run.run.driver().typed;
    const auto end = runRequest(run, {}, false, c.intent);
    EXPECT_EQ(end.outcome, c.outcome) << c.request << ": " << end.spoken;
    EXPECT_EQ(end.spoken, c.spoken) << c.request;
    EXPECT_EQ(run.run.driver().typed, typed) << c.request;
  }
}

TEST(FileRequestRun, APlanForAChainIsLeftForItAndNothingRuns) {
  FilePlanRun run;
  homeWithFiles(run);
  const auto before = run.tree();
  RunDriver& driver = run.run.driver();
  driver.planningFiles = true;
  FilePlan plan;
  plan.compiled = {run.moveStep({"Downloads/report.pdf"}, "Documents")};
  Watcher watcher(run.run, {true});
  EXPECT_EQ(keepOrRunPlan(driver, plan, routeFor("organize_files", true)), Outcome::answered);
  const auto events = watcher.events();
  ASSERT_TRUE(driver.plannedFiles);
  EXPECT_EQ(driver.plannedFiles->compiled.size(), 1u);
  EXPECT_TRUE(eventsOf<EngineEvent::Kind::ApprovalRequested>(events).empty());
  EXPECT_TRUE(eventsOf<EngineEvent::Kind::StepStarted>(events).empty());
  EXPECT_EQ(run.tree(), before);

  driver.planningFiles = false;
  Watcher approving(run.run, {true});
  EXPECT_EQ(keepOrRunPlan(driver, plan, routeFor("organize_files", true)), Outcome::completed) << driver.spoken;
  EXPECT_EQ(eventsOf<EngineEvent::Kind::ApprovalRequested>(approving.events()).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(run.path("Documents/report.pdf")));
}

}  // namespace
}  // namespace ostrin::engine
