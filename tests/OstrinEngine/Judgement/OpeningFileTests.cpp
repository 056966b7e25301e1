#include "JudgementFixtures.hpp"

#include "OstrinEngine/Judgement/OpeningFile.hpp"

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Judgement/TaskExecutor.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

TEST(OpeningFile, OpenRequestsBeginWithAnOpenVerb) {
  struct OpenCase {
    std::string text;
    bool opens;
  } cases[] = {
      {"open my notes", true},
      {"Can you pull up the report", true},
      {"bring up the budget sheet", true},
      {"could you open up the deck", true},
      {"  Please open the invoice from March\nreport.pdf", true},
      {"open", false},
      {"please open", false},
      {"openly share the notes", false},
      {"find the notes to open", false},
  };
  for (const auto& c : cases) EXPECT_EQ(openRequestTarget(c.text), c.opens) << c.text;
}

TEST(OpeningFile, OnlyFoldersFoundAreNotOpened) {
  JudgementRun run("open my projects");
  auto folder = selected(run.home() + "/Documents/Projects");
  folder.isFolder = true;
  const auto tool = run.driver().parts.tool("open_file_with_app");
  DirectGuards direct(run.driver());
  EXPECT_EQ(openFile(run.driver(), {folder}, tool, direct.guards()), Outcome::answered);
  EXPECT_EQ(run.driver().spoken, "That is a folder: say a file in it to open, or ask me to show it in Finder.");
}

TEST(OpeningFile, SeveralFilesThatAreNotCopiesAskWhichOneWithTheFirstFour) {
  JudgementRun run("open the report");
  const std::string home = run.home();
  std::vector<SelectedFile> six;
  for (const std::string folder : {"Desktop", "Documents", "Downloads", "Music", "Pictures", "Videos"})
    six.push_back(selected(home + "/" + folder + "/report.pdf", 10, std::nullopt, folder));
  // One file without a fingerprint makes them no copies.
  six[1].contents.reset();
  const auto tool = run.driver().parts.tool("open_file_with_app");
  DirectGuards direct(run.driver());
  EXPECT_EQ(openFile(run.driver(), six, tool, direct.guards()), Outcome::asked);
  EXPECT_TRUE(direct.asked.empty());
  const std::string question =
      "Which one: report.pdf in Desktop, report.pdf in Documents, report.pdf in Downloads or report.pdf in Music?";
  EXPECT_EQ(run.driver().spoken, question);
  const auto& followUp = run.driver().followUp;
  ASSERT_TRUE(followUp);
  EXPECT_EQ(followUp->question, question);
  EXPECT_EQ(followUp->request, "open the report");
  ASSERT_EQ(followUp->options.size(), 4u);
  EXPECT_EQ(followUp->options[1].words, (std::vector<std::string>{"documents", "report.pdf"}));
  EXPECT_EQ(followUp->options[1].replacing, "open the report");
  EXPECT_EQ(followUp->options[1].with, "open Documents/report.pdf");
}

// Opens nothing: lists the opening and tells which app it would use.
class OpeningTool final : public Tool {
 public:
  explicit OpeningTool(std::string digest) : digest_(std::move(digest)) {}
  ToolSpec spec() const override { return describedTool("open_file_with_app", "apps", RiskTier::read)->spec(); }
  std::vector<Change> plan(const ToolCall& call, const ToolContext&, std::stop_token) override {
    if (failsToPlan) throw Halt(Outcome::unable, "Ostrin cannot open that here.");
    const std::string path = *call.arguments.at("path").stringValue();
    return {Change{UUID::random(), Change::Kind::opened, path, std::nullopt, "Open " + path, {}, {}, {}}};
  }
  ToolResult run(const ToolCall& call, const ToolContext&, std::stop_token) override {
    opened.push_back(*call.arguments.at("path").stringValue());
    ToolResult result;
    result.digest = digest_;
    return result;
  }
  std::vector<std::string> opened;
  bool failsToPlan = false;

 private:
  std::string digest_;
};

TEST(OpeningFile, TheOneFileMeantIsOpenedAsAPlanOfOneStep) {
  JudgementRun run("open the report");
  const auto tool = std::make_shared<OpeningTool>("Opened report.pdf in Document Viewer.");
  auto folder = selected(run.home() + "/Documents");
  folder.isFolder = true;
  const auto report = selected(run.home() + "/Documents/report.pdf");
  DirectGuards direct(run.driver());
  EXPECT_EQ(openFile(run.driver(), {folder, report}, tool, direct.guards()), Outcome::completed);
  EXPECT_EQ(tool->opened, std::vector<std::string>{report.path});
  EXPECT_EQ(direct.asked, std::vector<std::string>{"open_file_with_app"});
  EXPECT_EQ(run.driver().spoken, "Opened report.pdf in Document Viewer.");
  bool proposed = false;
  for (const auto& event : run.harness.events())
    if (const auto* plan = event.kind.as<EngineEvent::Kind::PlanProposed>()) {
      proposed = true;
      EXPECT_EQ(plan->approach, "Open report.pdf in its usual app");
      ASSERT_EQ(plan->steps.size(), 1u);
      EXPECT_EQ(plan->steps[0].sentence, "Open report.pdf");
    }
  EXPECT_TRUE(proposed);
}

TEST(OpeningFile, TheNewestOfIdenticalCopiesIsOpened) {
  struct CopiesCase {
    std::string digest;
    std::string said;
  } cases[] = {
      {"Opened report.pdf in Document Viewer.", "Opened report.pdf in Document Viewer: the newest of 3 copies, in Work."},
      {"Opened report.pdf.", "Opened report.pdf: the newest of 3 copies, in Work."},
  };
  for (const auto& c : cases) {
    JudgementRun run("open the report");
    const auto tool = std::make_shared<OpeningTool>(c.digest);
    // The copy without a date loses to any copy with one.
    const std::vector<SelectedFile> copies{selected(run.home() + "/Desktop/report.pdf", 10, std::nullopt, "k"),
                                           selected(run.home() + "/Documents/Work/report.pdf", 10, dayOf(9), "k"),
                                           selected(run.home() + "/Downloads/report.pdf", 10, dayOf(2), "k")};
    DirectGuards direct(run.driver());
    EXPECT_EQ(openFile(run.driver(), copies, tool, direct.guards()), Outcome::completed);
    EXPECT_EQ(tool->opened, std::vector<std::string>{copies[1].path});
    EXPECT_EQ(run.driver().spoken, c.said);
  }
}

TEST(OpeningFile, AStopOnTheWayIsSaidAndNothingIsOpened) {
  JudgementRun run("open the report");
  const auto tool = std::make_shared<OpeningTool>("Opened.");
  tool->failsToPlan = true;
  DirectGuards direct(run.driver());
  EXPECT_EQ(openFile(run.driver(), {selected(run.home() + "/Desktop/report.pdf")}, tool, direct.guards()),
            Outcome::unable);
  EXPECT_EQ(run.driver().spoken, "Ostrin cannot open that here.");
  EXPECT_TRUE(tool->opened.empty());
}

TEST(OpeningFile, AnOpenRequestOfOneTaskIsAnsweredInsteadOfPlanned) {
  JudgementRun run("open the invoice from March");
  const auto tool = std::make_shared<OpeningTool>("Opened invoice.pdf in Document Viewer.");
  run.harness.parts.tools.insert(run.harness.parts.tools.begin(), tool);
  auto selector = std::make_shared<ScriptedSelector>();
  selector->script = {filesSelected({selected(run.home() + "/Documents/invoice.pdf")})};
  DirectGuards direct(run.driver());
  const auto plan = planTasks(run.driver(), {taskOf(ReadTask::Act::find, itemWords("the invoice from March"))}, selector,
                              direct.guards());
  EXPECT_FALSE(plan);
  EXPECT_EQ(run.driver().opened, Outcome::completed);
  EXPECT_TRUE(run.driver().earlier.empty());

  // While the run only plans, the same request is planned as usual.
  JudgementRun planning("open the invoice from March");
  planning.harness.parts.tools.insert(planning.harness.parts.tools.begin(), tool);
  planning.driver().planningFiles = true;
  DirectGuards planningGuards(planning.driver());
  EXPECT_TRUE(planTasks(planning.driver(), {taskOf(ReadTask::Act::find, itemWords("the invoice from March"))}, selector,
                        planningGuards.guards()));
  EXPECT_FALSE(planning.driver().opened);
}

TEST(OpeningFile, TheRunsOwnGuardsPreviewAndRunTheOpening) {
  JudgementRun run("open the invoice from March");
  const auto tool = std::make_shared<OpeningTool>("Opened invoice.pdf in Document Viewer.");
  run.harness.parts.tools.insert(run.harness.parts.tools.begin(), tool);
  const auto invoice = selected(homeFile(run.home(), "Documents/invoice.pdf"));
  auto selector = std::make_shared<ScriptedSelector>();
  selector->script = {filesSelected({invoice})};
  const auto plan = planTasks(run.driver(), {taskOf(ReadTask::Act::find, itemWords("the invoice from March"))}, selector,
                              Route{"find_files", false, false, {}, std::nullopt});
  EXPECT_FALSE(plan);
  EXPECT_EQ(run.driver().opened, Outcome::completed);
  EXPECT_EQ(tool->opened, std::vector<std::string>{invoice.path});
  EXPECT_EQ(run.driver().spoken, "Opened invoice.pdf in Document Viewer.");
}

}  // namespace
}  // namespace ostrin::engine
