#include "JudgementFixtures.hpp"

#include "OstrinEngine/Judgement/DocumentSteps.hpp"
#include "OstrinEngine/Judgement/TextFileSteps.hpp"
#include "OstrinEngine/TaskRun/DocumentWork.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrin::engine {
namespace {

using DocAct = ReadTask::Act;

std::string pathArgument(const Compiled& step, const std::string& key = "path") {
  const auto* value = step.call.arguments.at(key).stringValue();
  return value ? *value : "";
}

TEST(DocumentNames, FreeNamesStepPastWhatExistsAndWhatThePlanTook) {
  JudgementRun run;
  const std::string desktop = run.home() + "/Desktop";
  homeFile(run.home(), "Desktop/Summary of notes.pdf");
  homeFile(run.home(), "Desktop/Summary of notes 2.pdf");
  std::filesystem::create_directory_symlink("/nonexistent", desktop + "/Dangling");
  struct FreeNameCase {
    std::string name;
    std::set<std::string> taken;
    std::string expected;
  } cases[] = {
      {"Summary of notes.pdf", {}, "Summary of notes 3.pdf"},
      {"Report.pdf", {desktop + "/Report.pdf"}, "Report 2.pdf"},
      {"Report.pdf", {desktop + "/Report.pdf", desktop + "/Report 2.pdf"}, "Report 3.pdf"},
      {"Notes", {desktop + "/Notes"}, "Notes 2"},
      // A link to nothing still holds its name.
      {"Dangling", {}, "Dangling 2"},
      {"Fresh name.docx", {}, "Fresh name.docx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Judgement::freeName(desktop, c.name, c.taken), desktop + "/" + c.expected) << c.name;
}

TEST(DocumentNames, SummaryNamesComeFromTheItemsPhrase) {
  struct SummaryCase {
    std::optional<std::string> phrase;
    std::string expected;
  } cases[] = {
      {"my meeting notes", "Summary of meeting notes.pdf"},
      {"all the reports", "Summary of the reports.pdf"},
      {"the Q3/Q4: plans", "Summary of Q3 Q4  plans.pdf"},
      {std::nullopt, "Summary of documents.pdf"},
      {"  spaced out  ", "Summary of spaced out.pdf"},
      {std::string(70, 'a'), "Summary of " + std::string(60, 'a') + ".pdf"},
  };
  for (const auto& c : cases) {
    const ReadTask task = c.phrase ? taskOf(DocAct::summarize, itemWords(*c.phrase)) : taskOf(DocAct::summarize);
    EXPECT_EQ(Judgement::summaryName(task, "pdf"), c.expected);
  }
}

TEST(DocumentNames, KindWordsAtTheEndOfANameNarrowToItsFirstWord) {
  struct NameWordCase {
    std::vector<std::string> names;
    std::vector<std::string> exactNames;
    std::optional<std::string> expected;
  } cases[] = {
      {{"marketing plans"}, {}, "marketing"},
      {{"quarterly budget update"}, {}, "quarterly"},
      {{"Q3 roadmap"}, {}, std::nullopt},
      {{"budget"}, {}, std::nullopt},
      {{"marketing plans"}, {"plan.txt"}, std::nullopt},
      {{"marketing plans", "other"}, {}, std::nullopt},
      {{"marketing budget"}, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    FileSelection selection;
    selection.names = c.names;
    selection.exactNames = c.exactNames;
    const auto adjusted = Judgement::adjustNameWord(selection);
    if (!c.expected) {
      EXPECT_FALSE(adjusted) << c.names.front();
      continue;
    }
    ASSERT_TRUE(adjusted) << c.names.front();
    EXPECT_EQ(adjusted->names, std::vector<std::string>{*c.expected});
  }
}

TEST(DocumentNames, TheDefaultFolderIsTheDesktopRootElseTheFirstRootElseHome) {
  JudgementRun run;
  auto& driver = run.driver();
  const std::string home = run.home();
  driver.parts.scope.roots = {home + "/Documents", home + "/Desktop"};
  EXPECT_EQ(Judgement::defaultFolder(driver), home + "/Desktop");
  driver.parts.scope.roots = {home + "/Documents", home + "/Downloads"};
  EXPECT_EQ(Judgement::defaultFolder(driver), home + "/Documents");
  driver.parts.scope.roots = {};
  EXPECT_EQ(Judgement::defaultFolder(driver), home);
}

TEST(DocumentSteps, NamesAndFormatsFollowTheRequestAndEachOutlineNamesItsDocument) {
  JudgementRun run("sum up my notes as a word document");
  auto& driver = run.driver();
  std::set<std::string> planned;
  const DocumentOutline first{"First", "", {}, "a summary"};
  const DocumentOutline second{"Second", "", {}, "a summary"};
  const auto a = Judgement::writeDocumentCall(driver, std::nullopt, std::nullopt, first, "Summary of notes.docx", 0, planned);
  const auto b = Judgement::writeDocumentCall(driver, std::nullopt, std::nullopt, second, "Summary of notes.docx", 1, planned);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  const std::string desktop = run.home() + "/Desktop";
  EXPECT_EQ(pathArgument(a[0]), desktop + "/Summary of notes.docx");
  EXPECT_EQ(pathArgument(b[0]), desktop + "/Summary of notes 2.docx");
  EXPECT_EQ(pathArgument(a[0], "format"), "word");
  EXPECT_EQ(b[0].task, 1);
  EXPECT_EQ(planned, (std::set<std::string>{desktop + "/Summary of notes.docx", desktop + "/Summary of notes 2.docx"}));

  // Both outlines are kept, each beside the path of the document it is for.
  std::map<std::string, std::string> titleByPath;
  for (const auto& result : driver.earlier) {
    ASSERT_EQ(result.records.size(), 2u);
    const auto outline = DocumentOutline::fromJSON(result.records[0].items.at(0));
    ASSERT_TRUE(outline);
    titleByPath[*result.records[1].items.at(0).stringValue()] = outline->title;
  }
  EXPECT_EQ(titleByPath, (std::map<std::string, std::string>{{desktop + "/Summary of notes.docx", "First"},
                                                             {desktop + "/Summary of notes 2.docx", "Second"}}));

  struct OutputNameCase {
    std::string name;
    std::string path;
    std::string format;
  } cases[] = {
      {"Budget", "Budget.docx", "word"},
      {"notes.txt", "notes.txt.docx", "word"},
      {"report.MD", "report.MD", "markdown"},
      {"Plan.xlsx", "Plan.xlsx", "spreadsheet"},
  };
  for (const auto& c : cases) {
    const auto steps = Judgement::writeDocumentCall(driver, c.name, run.home() + "/Documents", first, "x.pdf", 0, planned);
    EXPECT_EQ(pathArgument(steps.at(0)), run.home() + "/Documents/" + c.path);
    EXPECT_EQ(pathArgument(steps.at(0), "format"), c.format);
  }
}

TEST(DocumentSteps, WithoutADocumentToolNothingIsRecorded) {
  JudgementRun run("sum up my notes", {"write_document"});
  std::set<std::string> planned;
  try {
    Judgement::writeDocumentCall(run.driver(), std::nullopt, std::nullopt, {}, "x.pdf", 0, planned);
    FAIL() << "no halt";
  } catch (const Halt& halt) {
    EXPECT_EQ(halt.outcome, Outcome::unable);
    EXPECT_EQ(halt.text, "Ostrin has no tool here to write a document.");
  }
  EXPECT_TRUE(run.driver().earlier.empty());
  EXPECT_TRUE(planned.empty());
}

// Sums up, compares and answers from scripted results; keeps what it was handed.
class ScriptedDocumentWork final : public DocumentWork {
 public:
  DocumentOutline summarize(const std::vector<Document>& documents, const ReadTask&, std::stop_token) override {
    handed.push_back(documents);
    return outline;
  }
  Comparison compare(const std::vector<Document>& documents, std::stop_token) override {
    handed.push_back(documents);
    return comparison;
  }
  std::string answer(const std::vector<Document>& documents, const std::string& question, std::stop_token) override {
    handed.push_back(documents);
    return "Answer to " + question;
  }

  DocumentOutline outline{"Notes", "", {DocumentOutline::Block::bullets({"One.", "Two."})}, "a summary"};
  Comparison comparison{"It changed.", DocumentOutline{"What changed", "", {}, "a comparison"}};
  std::vector<std::vector<Document>> handed;
};

struct DocumentStageRun {
  explicit DocumentStageRun(std::string request) : run(std::move(request)) {
    run.harness.parts.documents = work;
  }
  FilePlan plan(std::vector<std::pair<std::int64_t, ReadTask>> tasks,
                std::map<std::int64_t, std::vector<SelectedFile>> found) {
    DocumentStage stage;
    for (const auto& [index, task] : tasks) stage.reading.tasks.push_back(task);
    stage.readingTasks = std::move(tasks);
    stage.found = std::move(found);
    DirectGuards direct(run.driver());
    return writeDocuments(run.driver(), std::move(stage), direct.guards());
  }
  JudgementRun run;
  std::shared_ptr<ScriptedDocumentWork> work = std::make_shared<ScriptedDocumentWork>();
};

TEST(DocumentStage, SummariesAreToldOrWrittenAsTheRequestAsks) {
  DocumentStageRun told("sum up my notes");
  auto plan = told.plan({{0, taskOf(DocAct::summarize, itemWords("my notes"))}}, {});
  EXPECT_TRUE(plan.compiled.empty());
  EXPECT_TRUE(plan.written.empty());
  EXPECT_TRUE(plan.summarized.empty());
  EXPECT_EQ(plan.answers, std::vector<std::string>{"The main points of notes, in their own words:\n- \u201COne.\u201D\n- \u201CTwo.\u201D"});

  DocumentStageRun written("sum up my notes into Documents as a Word document");
  ReadTask task = taskOf(DocAct::summarize, itemWords("my notes"));
  task.output = Output{std::nullopt, written.run.home() + "/Documents"};
  plan = written.plan({{0, task}}, {});
  ASSERT_EQ(plan.compiled.size(), 1u);
  EXPECT_EQ(pathArgument(plan.compiled[0]), written.run.home() + "/Documents/Summary of notes.docx");
  EXPECT_EQ(pathArgument(plan.compiled[0], "format"), "word");
  EXPECT_EQ(plan.written.at(0), "Notes");
  EXPECT_EQ(plan.summarized.at(0).at(0).quotes, (std::vector<std::string>{"One.", "Two."}));
  EXPECT_TRUE(plan.answers.empty());
}

TEST(DocumentStage, ComparisonsAreAlwaysToldAndWrittenOnlyWithAnOutline) {
  DocumentStageRun run("compare the leases and save it");
  ReadTask task = taskOf(DocAct::compare, itemWords("the leases"));
  task.output = Output{};
  auto plan = run.plan({{0, task}}, {});
  ASSERT_EQ(plan.compiled.size(), 1u);
  EXPECT_EQ(pathArgument(plan.compiled[0]), run.run.home() + "/Desktop/What changed.pdf");
  EXPECT_EQ(plan.answers, std::vector<std::string>{"It changed."});

  run.work->comparison.outline.reset();
  plan = run.plan({{0, task}}, {});
  EXPECT_TRUE(plan.compiled.empty());
  EXPECT_TRUE(plan.written.empty());
  EXPECT_EQ(plan.answers, std::vector<std::string>{"It changed."});
}

TEST(DocumentStage, OnlyContentQuestionsAreAnsweredFromTheFirstSixFilesThatAreNotFolders) {
  DocumentStageRun run("what do my leases say about pets");
  std::vector<SelectedFile> found;
  for (int i = 0; i < 9; ++i) {
    auto file = selected(run.run.home() + "/Documents/lease" + std::to_string(i) + ".txt");
    file.isFolder = i == 1 || i == 4;
    found.push_back(file);
  }
  ReadTask content = taskOf(DocAct::answer, itemWords("my leases"));
  content.question = FilesQuestion{FilesQuestion::Content{"pets"}};
  ReadTask count = taskOf(DocAct::answer, itemWords("my leases"));
  count.question = FilesQuestion{FilesQuestion::Count{}};
  const auto plan = run.plan({{0, content}, {1, count}}, {{0, found}, {1, found}});
  EXPECT_EQ(plan.answers, std::vector<std::string>{"Answer to pets"});
  ASSERT_EQ(run.work->handed.size(), 1u);
  std::vector<std::string> names;
  for (const auto& [file, text] : run.work->handed[0]) names.push_back(file.name);
  EXPECT_EQ(names, (std::vector<std::string>{"lease0.txt", "lease2.txt", "lease3.txt", "lease5.txt", "lease6.txt",
                                             "lease7.txt"}));
}

TEST(DocumentStage, WithoutTheDocumentWorkTheRequestEndsWithNothingChanged) {
  JudgementRun run("sum up my notes");
  DocumentStage stage;
  stage.readingTasks = {{0, taskOf(DocAct::summarize, itemWords("my notes"))}};
  DirectGuards direct(run.driver());
  try {
    writeDocuments(run.driver(), std::move(stage), direct.guards());
    FAIL() << "no halt";
  } catch (const Halt& halt) {
    EXPECT_EQ(halt.outcome, Outcome::unable);
    EXPECT_TRUE(halt.text.starts_with("Nothing was changed: ")) << halt.text;
  }
}

}  // namespace
}  // namespace ostrin::engine
