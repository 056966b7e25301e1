#include "FilePlanRuns.hpp"

#include "OstrinEngine/Form/FileFormRun.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace ostrin::engine {
namespace {

using namespace fakes;
using namespace fileplans;

struct FormRunEnd {
  std::optional<Outcome> outcome;
  std::optional<Stop> stop;
  std::vector<EngineEvent> events;
  std::string spoken;
};

// The file request as routing hands it over, with the files listed under it
// and the run's one question answered.
FormRunEnd runForm(FilePlanRun& run, const std::vector<std::string>& listed, std::vector<bool> answers = {true}) {
  auto& driver = run.run.driver();
  driver.listedHere.clear();
  for (const auto& relative : listed) driver.listedHere.push_back(run.path(relative));
  Watcher answerer(run.run, std::move(answers));
  FormRunEnd end;
  try {
    end.outcome = attemptFileRequest(driver, routeFor("organize_files", true));
  } catch (const Stop& stop) {
    end.stop = stop;
  }
  end.events = answerer.events();
  end.spoken = driver.spoken;
  return end;
}

ScriptedModel::Reply formFilled(JSONValue::Object answer) { return ScriptedModel::value(JSONValue(std::move(answer))); }

JSONValue texts(std::vector<std::string> values) {
  JSONValue::Array list;
  for (auto& value : values) list.emplace_back(std::move(value));
  return JSONValue(std::move(list));
}

std::vector<std::string> formDecisions(const std::vector<EngineEvent>& events) {
  std::vector<std::string> answers;
  for (const auto& decided : eventsOf<EngineEvent::Kind::Decided>(events)) {
    if (decided.record.question == "file_form") answers.push_back(decided.record.answer);
  }
  return answers;
}

bool hasNote(const std::vector<EngineEvent>& events, const std::string& note) {
  const auto notes = repairs(events);
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}

TEST(FileFormRun, MovesTheListedFilesWhereTheFormSaysAndUndoGivesTheTreeBack) {
  FilePlanRun run("put them in Archive", RunOrigin::byPerson(),
                  {formFilled({{"act", "move"}, {"which", "the_files_listed_below"}, {"to_folder", "Archive"}})});
  run.file("Downloads/a.pdf", "a");
  run.file("Downloads/b.txt", "b");
  run.file("Documents/Archive/kept.txt", "kept");
  const auto before = run.tree();
  const auto end = runForm(run, {"Downloads/a.pdf", "Downloads/b.txt"});
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Moved 2 files to Documents/Archive. Undo puts every one back.");
  EXPECT_EQ(run.run.model->purposes(), std::vector<std::string>{"read the files form"});
  EXPECT_EQ(formDecisions(end.events),
            std::vector<std::string>{"Move them \u00B7 the files listed \u00B7 into the folder Archive"});
  const auto plans = eventsOf<EngineEvent::Kind::PlanProposed>(end.events);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans.front().approach, "Move 2 files into Documents/Archive");
  EXPECT_EQ(eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(run.path("Documents/Archive/a.pdf")));
  EXPECT_TRUE(std::filesystem::exists(run.path("Documents/Archive/b.txt")));
  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST(FileFormRun, CopiesIntoANewFolderMadeFirst) {
  FilePlanRun run(
      "copy them into a new folder called Trip", RunOrigin::byPerson(),
      {formFilled({{"act", "make_folder_and_copy"}, {"which", "the_files_listed_below"}, {"to_folder", "trip"}})});
  for (const char* name : {"Desktop/1.jpg", "Desktop/2.jpg", "Desktop/3.jpg"}) run.file(name, name);
  const auto end = runForm(run, {"Desktop/1.jpg", "Desktop/2.jpg", "Desktop/3.jpg"});
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Made the folder Desktop/Trip and copied 3 files into it. Undo takes the copies away.");
  const auto plans = eventsOf<EngineEvent::Kind::PlanProposed>(end.events);
  ASSERT_EQ(plans.size(), 1u);
  ASSERT_EQ(plans.front().steps.size(), 2u);
  EXPECT_EQ(plans.front().steps[0].sentence, "Make the folder Trip");
  EXPECT_EQ(plans.front().steps[1].sentence, "Copy 3 files into Trip");
  EXPECT_EQ(contentsOf(run.path("Desktop/Trip/2.jpg")), "Desktop/2.jpg");
  EXPECT_TRUE(std::filesystem::exists(run.path("Desktop/2.jpg")));
  const auto made = run.run.driver().changes;
  ASSERT_EQ(made.size(), 4u);
  EXPECT_EQ(made.front().kind, Change::Kind::created);
  EXPECT_EQ(made.front().path, run.path("Desktop/Trip"));
}

TEST(FileFormRun, DeletesListedFilesByRuleInStepsOfTheItemsLimit) {
  FilePlanRun run("delete them");
  std::vector<std::string> listed;
  for (int i = 0; i < 95; ++i) {
    listed.push_back("Downloads/copy " + std::to_string(i) + ".txt");
    run.file(listed.back(), "x");
  }
  const auto end = runForm(run, listed);
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Moved 95 files to the Trash. Undo puts them back.");
  EXPECT_TRUE(run.run.model->purposes().empty());
  const auto decided = eventsOf<EngineEvent::Kind::Decided>(end.events);
  ASSERT_FALSE(decided.empty());
  EXPECT_EQ(decided.front().record.answer, "Move them to the Trash \u00B7 the files listed");
  EXPECT_EQ(decided.front().record.source, DecisionRecord::Source::rule);
  const auto plans = eventsOf<EngineEvent::Kind::PlanProposed>(end.events);
  ASSERT_EQ(plans.size(), 1u);
  EXPECT_EQ(plans.front().approach, "Delete 95 files");
  std::vector<std::string> sentences;
  for (const auto& step : plans.front().steps) sentences.push_back(step.sentence);
  EXPECT_EQ(sentences, (std::vector<std::string>{"Delete 40 files", "Delete 40 files", "Delete 15 files"}));
  EXPECT_FALSE(std::filesystem::exists(run.path(listed.back())));
}

TEST(FileFormRun, DeletesTheFilesListedUnderDeleteThemThroughTheWholeRunWithoutAskingTheModel) {
  FilePlanRun run("Delete them!\nDownloads/a copy.pdf\nDownloads/b copy.pdf");
  run.file("Downloads/a copy.pdf", "a");
  run.file("Downloads/b copy.pdf", "b");
  run.file("Downloads/kept.pdf", "kept");
  auto& driver = run.run.driver();
  Watcher watcher(run.run, {true});
  driver.run();
  const auto events = watcher.events();
  ASSERT_FALSE(events.empty());
  const auto* finished = events.back().kind.as<EngineEvent::Kind::RunFinished>();
  ASSERT_TRUE(finished);
  EXPECT_EQ(finished->receipt.outcome, Outcome::completed) << driver.spoken;
  EXPECT_EQ(driver.spoken, "Moved 2 files to the Trash. Undo puts them back.");
  EXPECT_EQ(formDecisions(events), std::vector<std::string>{"Move them to the Trash \u00B7 the files listed"});
  EXPECT_TRUE(run.run.model->purposes().empty());
  EXPECT_FALSE(std::filesystem::exists(run.path("Downloads/a copy.pdf")));
  EXPECT_TRUE(std::filesystem::exists(run.path("Downloads/kept.pdf")));
}

TEST(FileFormRun, LeavesToTheRulesWhatNoFoundFileFitsAndTrashesNothing) {
  struct FitCase {
    const char* name;
    const char* request;
    JSONValue::Object form;
    // Only the listed files are in the home, so nothing else can be taken.
    std::vector<std::string> listed;
  };
  const std::vector<FitCase> cases{
      // No listed file is of the kind named: never the whole list instead.
      {"no file of the kind",
       "delete the pdfs",
       {{"act", "delete"}, {"which", "the_files_listed_below"}, {"kinds", texts({"pdfs"})}},
       {"Desktop/notes.txt", "Desktop/photo.jpg"}},
      // The person's exception stands, even when it leaves nothing.
      {"an exception that leaves nothing",
       "delete these documents except the pdfs",
       {{"act", "delete"}, {"which", "the_files_listed_below"}, {"kinds", texts({"documents"})},
        {"except", texts({"pdfs"})}},
       {"Desktop/a.pdf", "Desktop/b.pdf"}},
  };
  for (const auto& c : cases) {
    FilePlanRun run(c.request, RunOrigin::byPerson(), {formFilled(c.form)});
    for (const auto& name : c.listed) run.file(name, name);
    const auto before = run.tree();
    const auto end = runForm(run, c.listed, {true, true});
    EXPECT_TRUE(hasNote(end.events, "The form was left to the rules: no file fits what it asks for.")) << c.name;
    EXPECT_EQ(run.tree(), before) << c.name << ": " << end.spoken;
  }
}

TEST(FileFormRun, KeepsWhatAnExceptionNames) {
  FilePlanRun run("delete them except the pdfs", RunOrigin::byPerson(),
                  {formFilled({{"act", "delete"}, {"which", "the_files_listed_below"}, {"except", texts({"pdfs"})}})});
  run.file("Desktop/a.pdf", "a");
  run.file("Desktop/b.txt", "b");
  const auto end = runForm(run, {"Desktop/a.pdf", "Desktop/b.txt"});
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken, "Moved b.txt to the Trash. Undo puts it back.");
  EXPECT_TRUE(std::filesystem::exists(run.path("Desktop/a.pdf")));
  EXPECT_FALSE(std::filesystem::exists(run.path("Desktop/b.txt")));
}

TEST(FileFormRun, NeverTakesFilesOutsideTheRootsThroughALinkOrParentFolders) {
  struct OutsideCase {
    const char* request;
    const char* folder;
    const char* shown;
  };
  const OutsideCase cases[] = {
      {"move them to Elsewhere", "Elsewhere", "Desktop/Elsewhere"},
      {"move them to ../Outside", "../Outside", "Outside"},
  };
  for (const auto& c : cases) {
    FilePlanRun run(
        c.request, RunOrigin::byPerson(),
        {formFilled({{"act", "move"}, {"which", "the_files_listed_below"}, {"to_folder", c.folder}})});
    run.file("Downloads/a.pdf", "a");
    std::filesystem::create_directories(run.path("Outside"));
    std::filesystem::create_directory_symlink(run.path("Outside"), run.path("Desktop/Elsewhere"));
    const auto end = runForm(run, {"Downloads/a.pdf"}, {true, true});
    EXPECT_TRUE(hasNote(end.events, std::string("The form was left to the rules: ") + c.shown +
                                        " is outside the folders Ostrin works in."))
        << c.request;
    EXPECT_TRUE(std::filesystem::is_empty(run.path("Outside"))) << c.request << ": " << end.spoken;
    EXPECT_TRUE(std::filesystem::exists(run.path("Downloads/a.pdf"))) << c.request;
  }
}

TEST(FileFormRun, MovesOnlyTheNewestOfFilesSharingANameAndSaysWhichStayed) {
  FilePlanRun run("put them in Archive", RunOrigin::byPerson(),
                  {formFilled({{"act", "move"}, {"which", "the_files_listed_below"}, {"to_folder", "Archive"}})});
  run.file("Desktop/report.pdf", "old");
  run.file("Downloads/report.pdf", "new");
  run.file("Documents/Archive/kept.txt", "kept");
  const auto now = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(run.path("Desktop/report.pdf"), now - std::chrono::hours(24 * 365));
  std::filesystem::last_write_time(run.path("Downloads/report.pdf"), now - std::chrono::hours(24));
  const auto end = runForm(run, {"Desktop/report.pdf", "Downloads/report.pdf"});
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(end.spoken,
            "Moved report.pdf to Documents/Archive. Undo puts it back. 1 other file has the same name as one of "
            "these, so the newest of each name went and that one stays where it is.");
  const auto asked = eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events);
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_TRUE(asked.front().request.reason);
  EXPECT_NE(asked.front().request.reason->find("1 other file has the same name as one of these: the newest of each "
                                               "name goes, and that one stays where it is."),
            std::string::npos);
  EXPECT_EQ(contentsOf(run.path("Documents/Archive/report.pdf")), "new");
  EXPECT_EQ(contentsOf(run.path("Desktop/report.pdf")), "old");
}

TEST(FileFormRun, ShowsInTheApprovalWhatItTakesThatTheRequestDoesNotName) {
  FilePlanRun run("move these pdf documents to Archive", RunOrigin::byPerson(),
                  {formFilled({{"act", "move"},
                               {"which", "the_files_listed_below"},
                               {"kinds", texts({"documents"})},
                               {"to_folder", "Archive"}})});
  run.file("Downloads/a.pdf", "a");
  run.file("Downloads/report.docx", "r");
  run.file("Documents/Archive/kept.txt", "kept");
  const auto before = run.tree();
  const auto end = runForm(run, {"Downloads/a.pdf", "Downloads/report.docx"}, {false});
  ASSERT_TRUE(end.stop) << end.spoken;
  const auto asked = eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events);
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_TRUE(asked.front().request.reason);
  EXPECT_NE(asked.front().request.reason->find("Check what it takes: Downloads/report.docx."), std::string::npos)
      << *asked.front().request.reason;
  EXPECT_EQ(asked.front().request.reason->find("a.pdf"), std::string::npos) << *asked.front().request.reason;
  EXPECT_EQ(run.tree(), before);
}

TEST(FileFormRun, DropsAnswersTheRequestDoesNotSay) {
  FilePlanRun run("move them to Archive", RunOrigin::byPerson(),
                  {formFilled({{"act", "move"},
                               {"which", "the_files_listed_below"},
                               {"kinds", texts({"screenshots"})},
                               {"from_place", "Pictures"},
                               {"to_folder", "Archive"}})});
  run.file("Downloads/a.pdf", "a");
  run.file("Documents/Archive/kept.txt", "kept");
  const auto end = runForm(run, {"Downloads/a.pdf"});
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(formDecisions(end.events),
            std::vector<std::string>{"Move them \u00B7 the files listed \u00B7 into the folder Archive"});
  EXPECT_TRUE(std::filesystem::exists(run.path("Documents/Archive/a.pdf")));
}

TEST(FileFormRun, AsksWhatTheRequestLeavesOpenAndChangesNothing) {
  struct OpenCase {
    const char* request;
    JSONValue::Object form;
    const char* said;
  };
  const std::vector<OpenCase> cases{
      {"put them in a new folder",
       {{"act", "make_folder_and_move"}, {"which", "the_files_listed_below"}},
       "What should the new folder be called?"},
      {"move them", {{"act", "move"}, {"which", "the_files_listed_below"}}, "Where should they go?"},
  };
  for (const auto& c : cases) {
    FilePlanRun run(c.request, RunOrigin::byPerson(), {formFilled(c.form)});
    run.file("Downloads/a.pdf", "a");
    const auto before = run.tree();
    const auto end = runForm(run, {"Downloads/a.pdf"});
    EXPECT_EQ(end.outcome, Outcome::asked) << c.request << ": " << end.spoken;
    EXPECT_EQ(end.spoken, c.said) << c.request;
    ASSERT_TRUE(run.run.driver().followUp) << c.request;
    EXPECT_EQ(run.run.driver().followUp->question, c.said) << c.request;
    EXPECT_EQ(run.tree(), before) << c.request;
  }
}

TEST(FileFormRun, AsksRatherThanWidenTheAgeOfFilesToDelete) {
  FilePlanRun run("delete the screenshots in Downloads older than a month", RunOrigin::byPerson(),
                  {formFilled({{"act", "delete"},
                               {"which", "files_in_a_folder"},
                               {"kinds", texts({"screenshots"})},
                               {"from_place", "Downloads"}})});
  // A folder named like the kind keeps the request from the readers.
  std::filesystem::create_directories(run.path("Documents/Screenshots"));
  // A screenshot is judged by the day its name gives.
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  for (int i = 0; i < 3; ++i) {
    const std::chrono::year_month_day day{today - std::chrono::days(i == 0 ? 10 : 2)};
    const std::string name = "Downloads/Screenshot " + std::to_string(static_cast<int>(day.year())) + "-" +
                             (static_cast<unsigned>(day.month()) < 10 ? "0" : "") +
                             std::to_string(static_cast<unsigned>(day.month())) + "-" +
                             (static_cast<unsigned>(day.day()) < 10 ? "0" : "") +
                             std::to_string(static_cast<unsigned>(day.day())) + " at " + std::to_string(i) + ".png";
    run.file(name, "x");
  }
  const auto before = run.tree();
  const auto end = runForm(run, {}, {true});
  ASSERT_EQ(end.outcome, Outcome::asked) << end.spoken;
  EXPECT_EQ(end.spoken,
            "None of the 3 screenshots there is older than a month, so nothing was changed. 1 of them is older than "
            "a week: should those go instead?");
  EXPECT_TRUE(eventsOf<EngineEvent::Kind::ApprovalRequested>(end.events).empty());
  EXPECT_EQ(run.tree(), before);
}

TEST(FileFormRun, WithoutTheModelHandsTheRequestToTheReaders) {
  FilePlanRun run("put them in Documents");
  run.file("Downloads/a.pdf", "a");
  run.run.driver().modelAbsence = AgentAvailability::unavailable;
  const auto end = runForm(run, {"Downloads/a.pdf"});
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_TRUE(run.run.model->purposes().empty());
  EXPECT_TRUE(eventsOf<EngineEvent::Kind::ModelCallStarted>(end.events).empty());
  EXPECT_TRUE(formDecisions(end.events).empty());
  for (const auto& note : repairs(end.events)) EXPECT_FALSE(note.starts_with("The form was left")) << note;
  EXPECT_TRUE(std::filesystem::exists(run.path("Documents/a.pdf")));
}

}  // namespace
}  // namespace ostrin::engine
