#include "JudgementFixtures.hpp"

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Judgement/OpeningFile.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

Route openRoute() {
  return Route{"find_files", false, false, {}, std::nullopt};
}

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
  EXPECT_EQ(openFile(run.driver(), {folder}, tool, openRoute()), Outcome::answered);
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
  EXPECT_EQ(openFile(run.driver(), six, tool, openRoute()), Outcome::asked);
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

}  // namespace
}  // namespace ostrin::engine
