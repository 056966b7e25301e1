#include "FileTree.hpp"
#include "MadeProcesses.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Load/QuitIdleAppsTool.hpp"
#include "OstrinTools/Load/QuitOutcome.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

// An app control that keeps some apps open when asked.
class StubbornProcesses final : public ProcessControl {
 public:
  explicit StubbornProcesses(std::shared_ptr<MadeProcesses> made) : made_(std::move(made)) {}
  std::optional<LoadReading> readLoad(double seconds, std::stop_token stop) override {
    return made_->readLoad(seconds, stop);
  }
  std::optional<bool> isInBackground(std::int32_t pid, std::uint64_t started) override {
    return made_->isInBackground(pid, started);
  }
  void setBackground(std::int32_t pid, std::uint64_t started, bool on) override {
    made_->setBackground(pid, started, on);
  }
  bool quitApp(const LoadApp& app, std::stop_token) override {
    asked.push_back(app.name);
    return !staysOpen.contains(app.name);
  }
  std::set<std::string> staysOpen;
  std::vector<std::string> asked;

 private:
  std::shared_ptr<MadeProcesses> made_;
};

class QuitIdleAppsToolTest : public ::testing::Test {
 protected:
  ToolResult run(std::vector<std::string> identities) {
    JSONValue::Array apps(identities.begin(), identities.end());
    return tool.run(ToolCall{"quit_idle_apps", {{"apps", JSONValue(apps)}}}, ToolContext(UUID::random(), tree.scope()),
                    stop.get_token());
  }
  ToolFailure failureOf(std::vector<std::string> identities) {
    try {
      run(std::move(identities));
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return ToolFailure(ToolFailure::Kind::invalid, "");
  }

  FileTree tree;
  std::shared_ptr<MadeProcesses> made = std::make_shared<MadeProcesses>();
  std::shared_ptr<StubbornProcesses> control = std::make_shared<StubbornProcesses>(made);
  QuitIdleAppsTool tool{control};
  std::stop_source stop;
};

TEST_F(QuitIdleAppsToolTest, QuitsTheListedIdleAppsAndHandsOnTheOutcome) {
  made->readings = {madeReading({}, {madeApp("Editor", 500, 900'000'000, 45), madeApp("Viewer", 501, 700'000'000, 90)})};
  control->staysOpen = {"Viewer"};
  const auto result = run({"500:1500", "501:1501", "999:1"});
  EXPECT_EQ(control->asked, (std::vector<std::string>{"Editor", "Viewer"}));
  EXPECT_EQ(result.digest, "Quit Editor. Viewer is still open: it may be asking about unsaved work.");
  ASSERT_EQ(result.changes.size(), 1U);
  EXPECT_EQ(result.changes[0].summary, "Quit Editor");
  EXPECT_TRUE(result.undo.empty());
  const auto outcome = QuitOutcome::earlier({EarlierResult{0, "quit_idle_apps", Provenance::personal, result.records}});
  ASSERT_TRUE(outcome);
  EXPECT_EQ(outcome->quit.size(), 1U);
  EXPECT_EQ(outcome->stillOpen[0].name, "Viewer");
  EXPECT_EQ(outcome->before.memoryUsed, 8'000'000'000U);
  EXPECT_TRUE(outcome->health);
}

TEST_F(QuitIdleAppsToolTest, TheRulesAreReadAgainBeforeQuitting) {
  auto usedSince = madeApp("Editor", 500, 900'000'000, 3);
  auto awake = madeApp("Player", 502, 900'000'000, 60);
  awake.keepsAwake = true;
  auto front = madeApp("Mail", 503, 900'000'000, 60);
  front.isFront = true;
  made->readings = {madeReading({}, {usedSince, awake, front})};
  // Used since it was offered, or now keeping the machine awake: left open.
  EXPECT_EQ(failureOf({"500:1500", "502:1502"}),
            ToolFailure(ToolFailure::Kind::precondition,
                        "The apps Ostrin offered to quit are closed already, or you have used them since."));
  // The app in front refuses the whole call, and nothing is quit.
  EXPECT_EQ(failureOf({"502:1502", "503:1503"}),
            ToolFailure(ToolFailure::Kind::refused, "Mail is not an app Ostrin quits to free memory."));
  EXPECT_TRUE(control->asked.empty());
  made->readings = {std::nullopt};
  EXPECT_EQ(failureOf({"500:1500"}).kind, ToolFailure::Kind::transient);
}

}  // namespace
}  // namespace ostrin::tools
