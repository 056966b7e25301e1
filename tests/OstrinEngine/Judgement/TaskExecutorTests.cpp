#include "JudgementFixtures.hpp"

#include "OstrinEngine/Judgement/TaskExecutor.hpp"
#include "OstrinTools/Finding/FileSelector.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using ExecutingAct = ReadTask::Act;
using ExecutingKind = EngineEvent::Kind;

struct Executing {
  explicit Executing(std::string request, std::set<std::string> leftOut = {})
      : run(std::move(request), std::move(leftOut)) {}
  std::optional<FilePlan> plan(const std::vector<ReadTask>& tasks, std::shared_ptr<FileSelecting> with = nullptr) {
    DirectGuards direct(run.driver());
    return planTasks(run.driver(), tasks, with ? with : selector, direct.guards());
  }
  Halt halted(const std::vector<ReadTask>& tasks) {
    try {
      plan(tasks);
    } catch (const Halt& halt) {
      return halt;
    }
    ADD_FAILURE() << "no halt";
    return Halt(Outcome::completed, "");
  }
  JudgementRun run;
  std::shared_ptr<ScriptedSelector> selector = std::make_shared<ScriptedSelector>();
};

std::vector<std::string> stepPaths(const FilePlan& plan) {
  std::vector<std::string> paths;
  for (const auto& step : plan.compiled)
    for (const auto& path : stringsOf(step.call.arguments.at("paths"))) paths.push_back(path);
  return paths;
}

// Requests as people type them, read by the reader and planned against the
// files of a small home by the live selector.
TEST(TaskExecutor, TypedRequestsBecomePlansOverTheFilesOfTheHome) {
  struct TypedCase {
    std::string request;
    std::vector<std::string> moved;
    std::string folder;
  } cases[] = {
      {"move the PDFs in Downloads to Documents", {"Downloads/a.pdf", "Downloads/tax return.pdf"}, "Documents"},
      {"Move   the PDFs in downloads to Documents", {"Downloads/a.pdf", "Downloads/tax return.pdf"}, "Documents"},
      {"MOVE the pdfs in Downloads to documents", {"Downloads/a.pdf", "Downloads/tax return.pdf"}, "Documents"},
      {"move the PDFs in dwonloads to Documents", {"Downloads/a.pdf", "Downloads/tax return.pdf"}, "Documents"},
      {"move tax return.pdf to Desktop", {"Downloads/tax return.pdf"}, "Desktop"},
  };
  for (const auto& c : cases) {
    Executing executing(c.request);
    const std::string home = executing.run.home();
    homeFile(home, "Downloads/a.pdf");
    homeFile(home, "Downloads/tax return.pdf");
    homeFile(home, "Downloads/photo.jpg");
    homeFile(home, "Documents/old.pdf");
    const auto read = executing.run.read();
    ASSERT_TRUE(read.tasks) << c.request << " (" << executing.run.driver().spoken << ")";
    const auto plan = executing.plan(*read.tasks, std::make_shared<tools::FileSelector>(tools::FileSelector::standard()));
    ASSERT_TRUE(plan) << c.request;
    std::vector<std::string> expected;
    for (const auto& relative : c.moved) expected.push_back(home + "/" + relative);
    auto paths = stepPaths(*plan);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, expected) << c.request;
    ASSERT_FALSE(plan->compiled.empty()) << c.request;
    EXPECT_EQ(plan->compiled.back().call.tool, "move_files");
    EXPECT_EQ(*plan->compiled.back().call.arguments.at("to_folder").stringValue(), home + "/" + c.folder) << c.request;
    EXPECT_EQ(executing.run.driver().phase, Phase::act);
  }
}

TEST(TaskExecutor, TheRunSeesDiscoveryAndOneProposalInItsPhases) {
  Executing executing("move the PDFs to Documents");
  const std::string home = executing.run.home();
  std::vector<SelectedFile> eight;
  for (int i = 0; i < 8; ++i) eight.push_back(selected(homeFile(home, "Downloads/" + std::to_string(i) + ".pdf")));
  executing.selector->script = {filesSelected(eight)};
  ReadTask move = taskOf(ExecutingAct::move, itemWords("the PDFs"));
  move.destination = Destination{Destination::Folder{home + "/Documents"}};
  const auto plan = executing.plan({move});
  ASSERT_TRUE(plan);
  std::vector<std::string> seen;
  for (const auto& event : executing.run.harness.events()) {
    if (const auto* phase = event.kind.as<ExecutingKind::PhaseEntered>())
      seen.push_back(std::string(toString(phase->phase)));
    else if (const auto* discovered = event.kind.as<ExecutingKind::Discovered>()) {
      seen.push_back("discovered " + std::to_string(discovered->count));
      EXPECT_EQ(discovered->sample.size(), 6u);
    } else if (const auto* proposed = event.kind.as<ExecutingKind::PlanProposed>()) {
      seen.push_back("proposed " + proposed->approach);
      ASSERT_EQ(proposed->steps.size(), 1u);
      EXPECT_EQ(proposed->steps[0].tool, "move_files");
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"discover", "discovered 8", "check", "plan", "proposed Move PDFs (8)", "act"}));
  EXPECT_EQ(executing.run.driver().seenFiles.size(), 8u);
  // The found files are recorded for later steps.
  ASSERT_EQ(executing.run.driver().earlier.size(), 1u);
  const auto& records = executing.run.driver().earlier[0].records.at(0);
  EXPECT_EQ(records.kind, "files");
  EXPECT_EQ(records.items.size(), 8u);
  EXPECT_FALSE(records.items[0].member("changed"));

  Executing planning("move the PDFs to Documents");
  planning.run.driver().planningFiles = true;
  planning.selector->script = {filesSelected({eight[0]})};
  ASSERT_TRUE(planning.plan({move}));
  for (const auto& event : planning.run.harness.events()) EXPECT_FALSE(event.kind.is<ExecutingKind::PlanProposed>());
}

TEST(TaskExecutor, SearchesAgainOnlyWhereTheWordsAllow) {
  FileSelection plans;
  plans.names = {"marketing plans"};
  Executing summary("sum up my marketing plans", {"read_file"});
  const auto notes = selected(homeFile(summary.run.home(), "Documents/marketing.txt"));
  summary.selector->script = {filesSelected({}), filesSelected({notes})};
  summary.run.harness.parts.documents = nullptr;
  try {
    summary.plan({taskOf(ExecutingAct::summarize, itemWords("my marketing plans", plans))});
  } catch (const Halt&) {
    // No document work here: only the searches are looked at.
  }
  ASSERT_EQ(summary.selector->asked.size(), 2u);
  EXPECT_EQ(summary.selector->asked[1].names, std::vector<std::string>{"marketing"});

  Executing move("move my marketing plans to Documents");
  move.selector->script = {filesSelected({})};
  ReadTask moving = taskOf(ExecutingAct::move, itemWords("my marketing plans", plans));
  moving.destination = Destination{Destination::Folder{move.run.home() + "/Documents"}};
  EXPECT_EQ(move.halted({moving}).text, "There are no marketing plans, so nothing was changed.");
  EXPECT_EQ(move.selector->asked.size(), 1u);

  FileSelection newest;
  newest.pick = {FileSelection::Pick::Newest{1}};
  Executing compare("compare the newest lease");
  compare.selector->script = {filesSelected({})};
  try {
    compare.plan({taskOf(ExecutingAct::compare, itemWords("the newest lease", newest))});
  } catch (const Halt&) {
  }
  ASSERT_FALSE(compare.selector->asked.empty());
  EXPECT_EQ(compare.selector->asked[0].pick, (FileSelection::Pick{FileSelection::Pick::Newest{2}}));
}

TEST(TaskExecutor, ALeaveOutThatLeavesNothingOutIsRefused) {
  Executing executing("move all the PDFs except the invoices to Documents");
  const std::string home = executing.run.home();
  const auto a = selected(homeFile(home, "Downloads/a.pdf"));
  const auto b = selected(homeFile(home, "Downloads/b.pdf"));
  ItemWords items = itemWords("the PDFs");
  items.selection.leave.names = {"invoice"};
  items.askedLeave.names = {"invoice"};
  items.askedText = "the invoices";
  ReadTask move = taskOf(ExecutingAct::move, items);
  move.destination = Destination{Destination::Folder{home + "/Documents"}};
  executing.selector->script = {filesSelected({a, b})};
  const Halt halt = executing.halted({move});
  EXPECT_EQ(halt.outcome, Outcome::unable);
  EXPECT_EQ(halt.text,
            "Ostrin could not tell what \u201Cthe invoices\u201D means: it leaves none of the PDFs out. Nothing was changed.");
  ASSERT_EQ(executing.selector->asked.size(), 2u);
  EXPECT_TRUE(executing.selector->asked[1].leave.isEmpty());

  // However the person began the phrase, the refusal names the files once.
  struct LeadCase {
    const char* phrase;
    const char* none;
  };
  const LeadCase leads[] = {{"all the PDFs", "none of the PDFs"},
                            {"All of the PDFs", "none of the PDFs"},
                            {"all PDFs", "none of the PDFs"},
                            {"all my PDFs", "none of your PDFs"},
                            {"my PDFs", "none of the PDFs"}};
  for (const auto& lead : leads) {
    Executing phrased("move all the PDFs except the invoices to Documents");
    ReadTask named = move;
    named.items->phrase = lead.phrase;
    phrased.selector->script = {filesSelected({a, b})};
    const std::string refusal = phrased.halted({named}).text;
    EXPECT_EQ(refusal, std::string("Ostrin could not tell what \u201Cthe invoices\u201D means: it leaves ") +
                           lead.none + " out. Nothing was changed.")
        << lead.phrase;
  }

  Executing leaving("move all the PDFs except the invoices to Documents");
  leaving.selector->script = {filesSelected({a}), filesSelected({a, b})};
  const auto plan = leaving.plan({move});
  ASSERT_TRUE(plan);
  EXPECT_EQ(stepPaths(*plan), std::vector<std::string>{a.path});
}

TEST(TaskExecutor, ASearchStoppedAtItsLimitLeavesANote) {
  struct LimitCase {
    std::size_t files;
    bool complete;
    std::vector<std::string> exactNames;
    bool noted;
  } cases[] = {{20, false, {}, true}, {19, false, {}, false}, {20, true, {}, false}, {20, false, {"a.txt"}, false}};
  for (const auto& c : cases) {
    Executing executing("find my notes");
    std::vector<SelectedFile> files;
    for (std::size_t i = 0; i < c.files; ++i) files.push_back(selected("/n/" + std::to_string(i)));
    executing.selector->script = {filesSelected(files, c.complete)};
    FileSelection selection;
    selection.exactNames = c.exactNames;
    const auto plan = executing.plan({taskOf(ExecutingAct::find, itemWords("my notes", selection))});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->notes.size(), c.noted ? 1u : 0u) << c.files;
    if (c.noted) {
      EXPECT_EQ(plan->notes[0], "The search for notes stopped at its limit, so there may be more than it found.");
    }
  }
}

TEST(TaskExecutor, SetAsidesThatFindNothingBecomeNotesWhenThereAreSeveral) {
  FileSelection kindsPdf;
  kindsPdf.kinds = {FileSelection::Kind::pdf};
  FileSelection kindsZip;
  kindsZip.kinds = {FileSelection::Kind::archive};
  const ReadTask pdfs = taskOf(ExecutingAct::setAside, itemWords("the old PDFs", kindsPdf));
  const ReadTask zips = taskOf(ExecutingAct::setAside, itemWords("the zips", kindsZip));

  Executing both("delete the old PDFs and the zips");
  const auto zip = selected(homeFile(both.run.home(), "Downloads/a.zip"));
  both.selector->script = {filesSelected({}), filesSelected({zip})};
  const auto plan = both.plan({pdfs, zips});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->notes, std::vector<std::string>{"There are no old PDFs."});
  EXPECT_TRUE(plan->found.at(0).empty());
  EXPECT_EQ(stepPaths(*plan), std::vector<std::string>{zip.path});

  Executing none("delete the old PDFs and the zips");
  none.selector->script = {filesSelected({})};
  const Halt halt = none.halted({pdfs, zips});
  EXPECT_EQ(halt.outcome, Outcome::unable);
  EXPECT_EQ(halt.text, "There are no old PDFs. Nothing was changed.");

  Executing one("delete the old PDFs");
  one.selector->script = {filesSelected({})};
  EXPECT_EQ(one.halted({pdfs}).text, "There are no old PDFs, so nothing was changed.");
}

TEST(TaskExecutor, SelectorFailuresAreSaidInTheirOwnWords) {
  struct FailureCase {
    ToolFailure::Kind kind;
    Outcome outcome;
  } cases[] = {{ToolFailure::Kind::permission, Outcome::failed}, {ToolFailure::Kind::unavailable, Outcome::unable}};
  for (const auto& c : cases) {
    Executing executing("find my notes and my photos");
    executing.selector->answer = [&](const FileSelection& selection) {
      if (selection.names == std::vector<std::string>{"photo"}) throw ToolFailure(c.kind, "Ostrin may not look there.");
      return filesSelected({selected("/n/a.txt")});
    };
    FileSelection photos;
    photos.names = {"photo"};
    const Halt halt =
        executing.halted({taskOf(ExecutingAct::find, itemWords("my notes")), taskOf(ExecutingAct::find, itemWords("my photos", photos))});
    EXPECT_EQ(halt.outcome, c.outcome);
    EXPECT_EQ(halt.text, "Ostrin may not look there.");
    EXPECT_EQ(executing.run.driver().seenFiles, std::vector<std::string>{"/n/a.txt"});
  }
}

TEST(TaskExecutor, TheOneToKeepMustBeFoundApartAndWhereTheRequestSaid) {
  JudgementRun paths;
  const std::string home = paths.home();
  const auto documents = selected(homeFile(home, "Documents/Work/report.pdf"));
  const auto sibling = selected(homeFile(home, "Documents Old/report.pdf"));
  const auto moved = selected(homeFile(home, "Downloads/report.pdf"));
  struct KeepCase {
    std::string name;
    std::vector<SelectedFile> candidates;
    std::vector<std::string> within;
    ExecutingAct act;
    std::optional<std::string> text;
  } cases[] = {
      {"nothing to keep", {}, {}, ExecutingAct::move,
       "Ostrin couldn't find the one to keep, so nothing was changed. Say which file to keep."},
      {"kept among moved", {moved}, {}, ExecutingAct::move,
       "Ostrin read the one to keep among the files to move, so nothing was changed. Say which file to keep."},
      {"kept among deleted", {moved}, {}, ExecutingAct::setAside,
       "Ostrin read the one to keep among the files to delete, so nothing was changed. Say which file to keep."},
      {"in a subfolder", {documents}, {home + "/Documents"}, ExecutingAct::move, std::nullopt},
      {"in a look-alike folder", {documents, sibling}, {home + "/Documents"}, ExecutingAct::move,
       "The one to keep is report.pdf, Documents Old, not in Documents, so nothing was changed. Say which file to keep."},
      {"two folders named", {sibling}, {home + "/Documents", home + "/Desktop/"}, ExecutingAct::move,
       "The one to keep is report.pdf, Documents Old, not in Documents or Desktop, so nothing was changed. Say which "
       "file to keep."},
  };
  for (const auto& c : cases) {
    auto selector = std::make_shared<ScriptedSelector>();
    selector->script = {filesSelected(c.candidates)};
    ReadTask task = taskOf(c.act, itemWords("the copies"));
    try {
      keepOne(paths.driver(), FileSelection{}, c.within, task, {moved}, selector);
      EXPECT_FALSE(c.text) << c.name;
    } catch (const Halt& halt) {
      ASSERT_TRUE(c.text) << c.name << ": " << halt.text;
      EXPECT_EQ(halt.outcome, Outcome::unable);
      EXPECT_EQ(halt.text, *c.text) << c.name;
    }
  }
  auto refusing = std::make_shared<ScriptedSelector>();
  refusing->failure = ToolFailure(ToolFailure::Kind::permission, "No way in.");
  try {
    keepOne(paths.driver(), FileSelection{}, {}, taskOf(ExecutingAct::move), {}, refusing);
    FAIL() << "no halt";
  } catch (const Halt& halt) {
    EXPECT_EQ(halt.outcome, Outcome::failed);
    EXPECT_EQ(halt.text, "No way in.");
  }
}

TEST(TaskExecutor, ARenamedFileIsPassedOnToTheMoveThatFollowsIt) {
  Executing executing("rename the report to final, then move it to Archive");
  const std::string home = executing.run.home();
  const auto report = selected(homeFile(home, "Documents/report.pdf"));
  std::filesystem::create_directories(home + "/Documents/Archive");
  executing.selector->script = {filesSelected({report})};
  FileSelection named;
  named.names = {"report"};
  ReadTask rename = taskOf(ExecutingAct::rename, itemWords("the report", named));
  rename.newName = "final";
  ReadTask move = taskOf(ExecutingAct::move, itemWords("the report", named));
  move.destination = Destination{Destination::Folder{home + "/Documents/Archive"}};
  auto plan = executing.plan({rename, move});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->found.at(1).at(0).path, home + "/Documents/final.pdf");
  EXPECT_EQ(plan->found.at(1).at(0).name, "final.pdf");
  ASSERT_EQ(plan->compiled.size(), 2u);
  // The moved file does not exist before the rename runs: its changes are shown.
  EXPECT_TRUE(plan->compiled[1].expected);

  Executing withExtension("rename the report to final.docx, then move it to Archive");
  withExtension.selector->script = {filesSelected({report})};
  rename.newName = "final.docx";
  plan = withExtension.plan({rename, move});
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->found.at(1).at(0).name, "final.docx");
}

}  // namespace
}  // namespace ostrin::engine
