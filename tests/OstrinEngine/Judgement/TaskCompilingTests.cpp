#include "JudgementFixtures.hpp"

#include "OstrinEngine/Judgement/TaskCompiling.hpp"
#include "OstrinEngine/Judgement/TextFileSteps.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace ostrin::engine {
namespace {

using CompilingAct = ReadTask::Act;

std::string argumentText(const Compiled& step, const std::string& key) {
  const auto* value = step.call.arguments.at(key).stringValue();
  return value ? *value : "";
}

ReadTask moveTo(const std::string& folder, ItemWords items = itemWords("the PDFs")) {
  ReadTask task = taskOf(CompilingAct::move, std::move(items));
  task.destination = Destination{Destination::Folder{folder}};
  return task;
}

struct Compiling {
  explicit Compiling(std::string request = "move the PDFs to Archive", std::set<std::string> leftOut = {})
      : run(std::move(request), std::move(leftOut)) {}
  std::vector<Compiled> compile(const ReadTask& task, const std::vector<SelectedFile>& files, std::int64_t index = 0) {
    return Judgement::compileTask(run.driver(), task, index, files, destinations, planned);
  }
  Halt halted(const ReadTask& task, const std::vector<SelectedFile>& files) {
    try {
      compile(task, files);
    } catch (const Halt& halt) {
      return halt;
    }
    ADD_FAILURE() << "no halt";
    return Halt(Outcome::completed, "");
  }
  JudgementRun run;
  std::map<std::int64_t, std::string> destinations;
  std::set<std::string> planned;
};

TEST(TextFileSteps, NotesTakeNoExistingNameAndNoNameThePlanTook) {
  JudgementRun run("write a note");
  homeFile(run.home(), "Desktop/Note.txt");
  homeFile(run.home(), "Desktop/Note 2.txt");
  std::set<std::string> planned;
  const auto first = Judgement::writeStep(run.driver(), std::nullopt, std::nullopt, "milk", "Note.txt", 0, planned);
  const auto second = Judgement::writeStep(run.driver(), std::nullopt, std::nullopt, "eggs", "Note.txt", 1, planned);
  EXPECT_EQ(argumentText(first.at(0), "path"), run.home() + "/Desktop/Note 3.txt");
  EXPECT_EQ(argumentText(first.at(0), "text"), "milk");
  EXPECT_EQ(argumentText(second.at(0), "path"), run.home() + "/Desktop/Note 4.txt");
  EXPECT_EQ(second.at(0).task, 1);

  const auto shopping = Judgement::writeStep(run.driver(), "shopping", run.home() + "/Documents", "", "Note.txt", 0, planned);
  EXPECT_EQ(argumentText(shopping.at(0), "path"), run.home() + "/Documents/shopping.txt");
  const auto ideas = Judgement::writeStep(run.driver(), "ideas.md", run.home() + "/Documents", "", "Note.txt", 0, planned);
  EXPECT_EQ(argumentText(ideas.at(0), "path"), run.home() + "/Documents/ideas.md");

  JudgementRun without("write a note", {"write_text_file"});
  try {
    Judgement::writeStep(without.driver(), std::nullopt, std::nullopt, "", "Note.txt", 0, planned);
    FAIL() << "no halt";
  } catch (const Halt& halt) {
    EXPECT_EQ(halt.text, "Ostrin has no tool here to write a file.");
  }
}

TEST(TextFileSteps, AListingNamesEachFileByNameWithItsSizeAndTheTotal) {
  JudgementRun run("write a list of the files in Downloads");
  FileSelection inDownloads;
  inDownloads.places = {run.home() + "/Downloads"};
  ReadTask task = taskOf(CompilingAct::write, itemWords("the files in Downloads", inDownloads));
  task.listsItems = true;
  task.output = Output{};
  auto folder = selected(run.home() + "/Downloads/Old", 0, dayOf(0));
  folder.isFolder = true;
  const std::vector<SelectedFile> files{selected(run.home() + "/Downloads/report 10.pdf", 1'200'000),
                                        folder, selected(run.home() + "/Downloads/report 9.pdf", 300'000)};
  std::map<std::int64_t, std::string> destinations;
  std::set<std::string> planned;
  const auto steps = Judgement::compileTask(run.driver(), task, 0, files, destinations, planned);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(argumentText(steps[0], "path"), run.home() + "/Desktop/Files in Downloads.txt");
  const std::string text = argumentText(steps[0], "text");
  const auto firstLineEnd = text.find('\n');
  EXPECT_TRUE(text.substr(0, firstLineEnd).starts_with("Files in Downloads, ")) << text;
  EXPECT_EQ(text.substr(firstLineEnd),
            "\n\n- Old (folder, changed January 1, 2025)\n- report 9.pdf (300 KB)\n- report 10.pdf (1.2 MB)\n\n"
            "3 items, 1.5 MB in all.");

  const std::string one = Judgement::fileListing(run.driver(), {files[0]}, taskOf(CompilingAct::write));
  EXPECT_TRUE(one.starts_with("Files in your folders, ")) << one;
  EXPECT_TRUE(one.ends_with("\n\n1 item, 1.2 MB in all.")) << one;
  const std::string none = Judgement::fileListing(run.driver(), {}, taskOf(CompilingAct::write));
  EXPECT_TRUE(none.ends_with("\n\n\n0 items, 0 bytes in all.")) << none;
}

TEST(TaskCompiling, MovesAreCutIntoBatchesThatCarryTheFolder) {
  Compiling compiling;
  std::filesystem::create_directories(compiling.run.home() + "/Documents/Archive");
  const std::string folder = compiling.run.home() + "/Documents/Archive";
  std::vector<SelectedFile> files;
  for (int i = 0; i < 95; ++i)
    files.push_back(selected(homeFile(compiling.run.home(), "Downloads/f" + std::to_string(i) + ".pdf")));
  auto steps = compiling.compile(moveTo(folder), files);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_EQ(stringsOf(steps[0].call.arguments.at("paths")).size(), 40u);
  EXPECT_EQ(stringsOf(steps[1].call.arguments.at("paths")).size(), 40u);
  EXPECT_EQ(stringsOf(steps[2].call.arguments.at("paths")).size(), 15u);
  for (const auto& step : steps) {
    EXPECT_EQ(step.call.tool, "move_files");
    EXPECT_EQ(argumentText(step, "to_folder"), folder);
    // The files exist and the folder does: the tool lists the changes itself.
    EXPECT_FALSE(step.expected);
  }
  EXPECT_EQ(compiling.destinations.at(0), folder);

  Compiling single;
  single.run.harness.parts.limits.itemsPerStep = 0;
  steps = single.compile(moveTo(folder), {files[0], files[1]});
  EXPECT_EQ(steps.size(), 2u);
}

TEST(TaskCompiling, NamesTheDestinationHoldsStayWhereTheyAreUnlessAllClash) {
  Compiling compiling;
  const std::string home = compiling.run.home();
  const std::string archive = home + "/Documents/Archive";
  std::vector<SelectedFile> files;
  for (const std::string name : {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "e.pdf"})
    files.push_back(selected(homeFile(home, "Downloads/" + name)));
  homeFile(home, "Documents/Archive/a.pdf");
  homeFile(home, "Documents/Archive/b.pdf");
  auto steps = compiling.compile(moveTo(archive), files);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(stringsOf(steps[0].call.arguments.at("paths")),
            (std::vector<std::string>{files[2].path, files[3].path, files[4].path}));
  EXPECT_EQ(compiling.run.driver().keptApart,
            std::vector<std::string>{"a.pdf and b.pdf stayed where they were: Archive already has files with those "
                                     "names, and Ostrin never replaces one."});
  EXPECT_EQ(compiling.run.driver().leftAlone, (std::set<std::string>{files[0].path, files[1].path}));

  Compiling oneClash;
  std::vector<SelectedFile> moved;
  for (const std::string name : {"b.pdf", "c.pdf"}) moved.push_back(selected(homeFile(oneClash.run.home(), "Downloads/" + name)));
  homeFile(oneClash.run.home(), "Documents/Archive/c.pdf");
  steps = oneClash.compile(moveTo(oneClash.run.home() + "/Documents/Archive"), moved);
  EXPECT_EQ(oneClash.run.driver().keptApart,
            std::vector<std::string>{
                "c.pdf stayed where it was: Archive already has a file with that name, and Ostrin never replaces one."});

  Compiling allClash;
  const std::string allArchive = allClash.run.home() + "/Documents/Archive";
  std::vector<SelectedFile> clashing;
  for (const std::string name : {"a.pdf", "b.pdf"}) {
    clashing.push_back(selected(homeFile(allClash.run.home(), "Downloads/" + name)));
    homeFile(allClash.run.home(), "Documents/Archive/" + name);
  }
  steps = allClash.compile(moveTo(allArchive), clashing);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(stringsOf(steps[0].call.arguments.at("paths")).size(), 2u);
  EXPECT_TRUE(allClash.run.driver().keptApart.empty());
  EXPECT_TRUE(allClash.run.driver().leftAlone.empty());
}

TEST(TaskCompiling, FilesAlreadyInTheDestinationGetNoStepEvenThroughALink) {
  Compiling compiling;
  const std::string home = compiling.run.home();
  const std::string inside = homeFile(home, "Documents/Archive/a.pdf");
  std::filesystem::create_directory_symlink(home + "/Documents/Archive", home + "/Desktop/Shortcut");
  const auto steps = compiling.compile(moveTo(home + "/Documents/Archive"),
                                       {selected(inside), selected(home + "/Desktop/Shortcut/a.pdf")});
  EXPECT_TRUE(steps.empty());
  // Left where they are on purpose, so the report does not call them missed.
  EXPECT_EQ(compiling.run.driver().leftAlone, std::set<std::string>{std::filesystem::canonical(inside).string()});
  EXPECT_EQ(compiling.run.driver().keptApart, std::vector<std::string>{"a.pdf and a.pdf were already in Archive."});
}

TEST(TaskCompiling, ANewFolderIsMadeOnceAndTheMoveShowsItsChanges) {
  Compiling compiling("move the PDFs into a new folder");
  const std::string home = compiling.run.home();
  ReadTask task = taskOf(CompilingAct::move, itemWords("the PDFs", FileSelection{}));
  task.items->selection.kinds = {FileSelection::Kind::pdf};
  task.destination = Destination{Destination::NewFolder{}};
  const auto a = selected(homeFile(home, "Downloads/a.pdf"), 1200);
  const auto b = selected(homeFile(home, "Downloads/b.pdf"), 3400);
  auto steps = compiling.compile(task, {a, b});
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].call.tool, "make_folder");
  EXPECT_EQ(argumentText(steps[0], "path"), home + "/Downloads/PDFs");
  ASSERT_TRUE(steps[1].expected);
  ASSERT_EQ(steps[1].expected->size(), 2u);
  const Change& change = steps[1].expected->at(0);
  EXPECT_EQ(change.kind, Change::Kind::moved);
  EXPECT_EQ(change.path, home + "/Downloads/PDFs/a.pdf");
  EXPECT_EQ(change.from, a.path);
  EXPECT_EQ(change.summary, "Move a.pdf to Downloads/PDFs");
  EXPECT_EQ(change.bytes, 1200u);

  // A second task into the same new folder finds it planned already.
  steps = compiling.compile(task, {a}, 1);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].call.tool, "move_files");
  EXPECT_FALSE(steps[0].expected);

  // A file an earlier step brings into being is shown with its whole batch.
  steps = compiling.compile(moveTo(home + "/Documents"), {a, selected(home + "/Downloads/later.pdf")}, 2);
  ASSERT_TRUE(steps.at(0).expected);
  EXPECT_EQ(steps[0].expected->size(), 2u);
}

TEST(TaskCompiling, NewFolderNamesComeFromKindsOrNamesOrAreAsked) {
  struct FolderNameCase {
    std::string phrase;
    std::vector<FileSelection::Kind> kinds;
    std::vector<std::string> names;
    std::optional<std::string> expected;
  } cases[] = {
      {"my screenshots", {FileSelection::Kind::screenshot}, {}, "Screenshots"},
      {"my songs", {FileSelection::Kind::audio}, {}, "Music"},
      {"my invoices", {}, {"invoice"}, "Invoices"},
      {"the invoice", {}, {"invoice"}, "Invoice"},
      {"tax returns", {}, {"tax return"}, "Tax return"},
      {"the folders", {FileSelection::Kind::folder}, {}, std::nullopt},
      {"stuff", {}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    FileSelection selection;
    selection.kinds = c.kinds;
    selection.names = c.names;
    EXPECT_EQ(Judgement::newFolderName(taskOf(CompilingAct::move, itemWords(c.phrase, selection))), c.expected) << c.phrase;
  }

  Compiling compiling("move the stuff into a new folder");
  ReadTask task = taskOf(CompilingAct::move, itemWords("stuff"));
  task.destination = Destination{Destination::NewFolder{}};
  const Halt halt = compiling.halted(task, {selected(homeFile(compiling.run.home(), "Downloads/x"))});
  EXPECT_EQ(halt.outcome, Outcome::asked);
  EXPECT_EQ(halt.text, "What should the new folder be called?");
  const auto& followUp = compiling.run.driver().followUp;
  ASSERT_TRUE(followUp);
  EXPECT_EQ(followUp->request, "move the stuff into a new folder");
  ASSERT_EQ(followUp->joins.size(), 1u);
  EXPECT_EQ(followUp->joins[0].glue, " called ");
  EXPECT_EQ(followUp->joins[0].cues, (std::vector<std::string>{"called", "named"}));
}

TEST(TaskCompiling, RefusalsSayWhatIsMissing) {
  struct RefusalCase {
    std::string name;
    ReadTask task;
    std::set<std::string> leftOut;
    std::string text;
  };
  ReadTask nowhere = taskOf(CompilingAct::copy, itemWords("the PDFs"));
  ReadTask there = taskOf(CompilingAct::move, itemWords("the PDFs"));
  there.destination = Destination{Destination::Previous{}};
  RefusalCase cases[] = {
      {"no destination", nowhere, {}, "The request does not say where the files go, so nothing was changed."},
      {"previous", there, {}, "The request does not say where the files go, so nothing was changed."},
      {"no move tool", moveTo("/tmp"), {"move_files"}, "Ostrin has no tool here to move files."},
      {"no trash tool", taskOf(CompilingAct::setAside, itemWords("the PDFs")), {"trash_items"},
       "Ostrin has no tool here to trash items."},
  };
  for (auto& c : cases) {
    Compiling compiling("move them", c.leftOut);
    const Halt halt = compiling.halted(c.task, {selected(homeFile(compiling.run.home(), "Downloads/a.pdf"))});
    EXPECT_EQ(halt.outcome, Outcome::unable) << c.name;
    EXPECT_EQ(halt.text, c.text) << c.name;
  }
  // With no file found the destination is still needed, but no tool is looked up.
  Compiling empty("move them", {"move_files"});
  EXPECT_EQ(empty.halted(nowhere, {}).text, "The request does not say where the files go, so nothing was changed.");
  EXPECT_TRUE(empty.compile(moveTo(empty.run.home() + "/Documents"), {}).empty());
}

TEST(TaskCompiling, RenamesFoldersAndSetAsidesMakeTheirSteps) {
  Compiling compiling;
  const std::string home = compiling.run.home();
  ReadTask rename = taskOf(CompilingAct::rename, itemWords("the report"));
  rename.newName = "final";
  const std::vector<SelectedFile> three{selected(home + "/a.pdf"), selected(home + "/b.pdf"), selected(home + "/c.pdf")};
  auto steps = compiling.compile(rename, three);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(argumentText(steps[0], "path"), home + "/a.pdf");
  EXPECT_EQ(argumentText(steps[0], "new_name"), "final");
  rename.newName.reset();
  EXPECT_TRUE(compiling.compile(rename, three).empty());

  ReadTask folders = taskOf(CompilingAct::makeFolder);
  folders.folders = {"Desktop", "Taxes"};
  steps = compiling.compile(folders, {});
  ASSERT_EQ(steps.size(), 2u);
  // An existing folder still gets its step; the tool reports it.
  EXPECT_EQ(argumentText(steps[0], "path"), home + "/Desktop/Desktop");
  EXPECT_EQ(argumentText(steps[1], "path"), home + "/Desktop/Taxes");
  EXPECT_TRUE(compiling.planned.contains(home + "/Desktop/Taxes"));

  std::vector<SelectedFile> many;
  for (int i = 0; i < 41; ++i) many.push_back(selected(home + "/Downloads/" + std::to_string(i)));
  steps = compiling.compile(taskOf(CompilingAct::setAside, itemWords("the old files")), many);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].call.tool, "trash_items");
  EXPECT_EQ(stringsOf(steps[1].call.arguments.at("paths")).size(), 1u);
}

TEST(TaskCompiling, ReadStepsApproachAndItemsPhrases) {
  JudgementRun run;
  std::vector<SelectedFile> ten;
  for (int i = 0; i < 10; ++i) {
    ten.push_back(selected(run.home() + "/Documents/" + std::to_string(i) + ".txt"));
    ten.back().isFolder = i < 2;
  }
  const ReadTask summary = taskOf(CompilingAct::summarize, itemWords("my notes"));
  const auto steps = Judgement::readSteps(run.driver(), 0, summary, {{0, ten}});
  ASSERT_EQ(steps.size(), 6u);
  EXPECT_EQ(argumentText(steps[0], "path"), ten[2].path);
  EXPECT_EQ(argumentText(steps[5], "path"), ten[7].path);
  JudgementRun unreadable("sum up my notes", {"read_file"});
  EXPECT_TRUE(Judgement::readSteps(unreadable.driver(), 0, summary, {{0, ten}}).empty());

  ReadTask folder = taskOf(CompilingAct::makeFolder);
  folder.folders = {"Archive"};
  ReadTask note = taskOf(CompilingAct::write);
  EXPECT_EQ(Judgement::planApproach({{0, taskOf(CompilingAct::move, itemWords("my screenshots"))}, {1, folder}},
                                    {{0, std::vector<SelectedFile>(12)}}),
            "Move screenshots (12); Make a folder Archive");
  EXPECT_EQ(Judgement::planApproach({{0, note}}, {}), "Write a note a new note");
  EXPECT_EQ(Judgement::planApproach({{0, taskOf(CompilingAct::setAside, itemWords("old PDFs"))}}, {{0, {}}}),
            "Delete old PDFs (0)");

  FileSelection listed;
  listed.among = {"/a", "/b", "/c"};
  FileSelection fromContext;
  fromContext.places = {run.home() + "/Desktop"};
  ItemWords onDesktop = itemWords("my Screenshots", fromContext);
  onDesktop.placeFromContext = true;
  struct PhraseCase {
    ReadTask task;
    std::string expected;
  } cases[] = {
      {taskOf(CompilingAct::move, itemWords("my photos")), "photos"},
      {taskOf(CompilingAct::move, itemWords("the PDFs in my Downloads")), "PDFs in your Downloads"},
      {taskOf(CompilingAct::move, itemWords("My Our files")), "your files"},
      {taskOf(CompilingAct::move, itemWords("these", listed)), "the 3 files listed"},
      {taskOf(CompilingAct::move, onDesktop), "Screenshots on the Desktop"},
      {taskOf(CompilingAct::makeFolder), "a new folder"},
      {taskOf(CompilingAct::write), "a new note"},
  };
  for (const auto& c : cases) EXPECT_EQ(Judgement::itemsPhrase(c.task), c.expected);
  ItemWords labelled = itemWords("");
  labelled.label = "invoices";
  EXPECT_EQ(Judgement::itemsPhrase(taskOf(CompilingAct::find, labelled)), "invoices");
}

}  // namespace
}  // namespace ostrin::engine
