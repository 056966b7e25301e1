#include "../OstrinTools/MadeApps.hpp"
#include "OstrinEngine/AppRequests/AppRequests.hpp"
#include "OstrinSpec/Decisions/TypedAsking.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ostrin::engine {
namespace {

using Act = AppRequests::Act;
using Reading = AppRequests::Reading;
using tools::installedApp;
using tools::runningApp;
using Tools = std::set<std::string, std::less<>>;

const Tools allTools{"list_running_apps", "open_app", "quit_app", "quit_apps"};

// App requests are read by code alone: any question put to the decision
// model is a fault.
class NoAsking : public TypedAsking {
 public:
  std::optional<Answer> ask(const Question&, std::string_view, RiskTier) override {
    ADD_FAILURE() << "the decision model was asked";
    throw std::runtime_error("asked");
  }
};

TEST(AppReading, RequestsReadIntoActsNamesAndKeptApps) {
  struct Case {
    std::string request;
    std::optional<Reading> expected;
  };
  const std::vector<Case> cases{
      {"quit everything except Safari and Mail", Reading{Act::quitAll, {}, true, false, {"safari", "mail"}}},
      {"close all apps", Reading{Act::quitAll, {}, true, false, {}}},
      {"quit all my open apps except the music app", Reading{Act::quitAll, {}, true, false, {"music"}}},
      {"quit everything but keep Safari open", Reading{Act::quitAll, {}, true, false, {"safari"}}},
      {"quit everything except a, b, c, d, e, f and g", std::nullopt},
      {"Please quit Safari, thanks!", Reading{Act::quit, {"safari"}, true, false, {}}},
      {"hey ostrin, can you please quit safari", Reading{Act::quit, {"safari"}, true, false, {}}},
      {"force quit safari", Reading{Act::quit, {"safari"}, true, false, {}}},
      {"open up notes", Reading{Act::open, {"notes"}, true, false, {}}},
      {"kill safari", Reading{Act::quit, {"safari"}, false, false, {}}},
      {"start safari", Reading{Act::open, {"safari"}, false, false, {}}},
      {"open Safari and Mail", Reading{Act::open, {"safari", "mail"}, true, false, {}}},
      {"open notes.txt", std::nullopt},
      {"open Xcode.app", Reading{Act::open, {"xcode.app"}, true, false, {}}},
      {"open zoom.us", Reading{Act::open, {"zoom.us"}, true, false, {}}},
      {"open wifi settings", std::nullopt},
      {"open system settings", Reading{Act::open, {"system settings"}, true, false, {}}},
      {"open settings", Reading{Act::open, {"settings"}, true, false, {}}},
      {"open my files", std::nullopt},
      {"open https://example.com", std::nullopt},
      {"safari and mail", Reading{Act::open, {"safari", "mail"}, false, true, {}}},
      {"weather", std::nullopt},
      {"what is the weather?", std::nullopt},
      {"open safari\nand then mail", std::nullopt},
      {"open safari\n\"\"", Reading{Act::open, {"safari"}, true, false, {}}},
      {"what's open right now", Reading{Act::list, {}, true, false, {}}},
      {"which apps are running", Reading{Act::list, {}, true, false, {}}},
      {"how many apps do i have", Reading{Act::installed, {}, true, false, {}}},
      {"what apps do I have", Reading{Act::installed, {}, true, false, {}}},
  };
  for (const auto& c : cases) EXPECT_EQ(AppRequests::read(c.request), c.expected) << c.request;

  EXPECT_EQ(AppRequests::displayName("imovie", "open iMovie"), "iMovie");
  EXPECT_EQ(AppRequests::displayName("google chrome", "open google chrome"), "Google Chrome");
  EXPECT_EQ(AppRequests::displayName("foo", "open FOO"), "FOO");
}

class AppRequestsTest : public ::testing::Test {
 protected:
  Compilation compile(const std::string& request, const Tools& tools = allTools) {
    std::stop_source stop;
    return compiler->compile(request, tools, asking, stop.get_token());
  }

  NoAsking asking;
  std::shared_ptr<tools::MadeWorkspace> workspace = std::make_shared<tools::MadeWorkspace>();
  std::vector<std::string> asked;
  std::shared_ptr<AppRequests> compiler = std::make_shared<AppRequests>(workspace, [this](std::string_view name) {
    asked.emplace_back(name);
    return name == "report";
  });
};

std::vector<std::string> sentencesOf(const Compilation& compilation) {
  std::vector<std::string> sentences;
  for (const auto& step : compilation.steps) sentences.push_back(step.sentence);
  return sentences;
}

TEST_F(AppRequestsTest, QuittingEverythingKeepsTheDesktopItselfAndWhatWasNamed) {
  tools::MacApp files = runningApp("Files", 30);
  files.bundleIdentifier = "org.gnome.Nautilus.desktop";
  tools::MacApp self = runningApp("Ostrin", ::getpid());
  workspace->installed = {installedApp("Numbers")};
  struct Case {
    std::string request;
    std::vector<tools::MacApp> running;
    std::vector<std::string> sentences;
    std::optional<std::string> confirm;
    std::vector<Chip> chips;
    std::optional<std::string> said;
    JSONValue memo;
  };
  const std::string reason =
      "Each app quits the way its own Quit command does, so one with unsaved work asks you about it first.";
  const std::vector<Case> cases{
      {"quit everything", {runningApp("Safari", 1), runningApp("Mail", 2), files, self},
       {"Quit 2 apps: Safari and Mail"}, "Quit 2 Apps", {{"Quit", "Safari, Mail"}}, std::nullopt, JSONValue::Array{}},
      {"quit everything", {runningApp("Safari", 1), files}, {"Quit Safari"}, "Quit Safari", {{"Quit", "Safari"}},
       std::nullopt, JSONValue::Array{}},
      {"quit everything", {files, self}, {}, std::nullopt, {}, "Nothing to quit: only Finder and Ostrin are open.",
       JSONValue()},
      {"quit everything except safari", {runningApp("Safari", 1), runningApp("Mail", 2)}, {"Quit Mail"}, "Quit Mail",
       {{"Quit", "Mail"}, {"Stay open", "Safari"}}, std::nullopt, JSONValue::Array{}},
      {"quit everything but keep Safari open", {runningApp("Safari", 1), runningApp("Mail", 2)}, {"Quit Mail"},
       "Quit Mail", {{"Quit", "Mail"}, {"Stay open", "Safari"}}, std::nullopt, JSONValue::Array{}},
      {"quit everything except safari", {runningApp("Safari", 1)}, {}, std::nullopt, {},
       "Nothing to quit: only Safari, Finder and Ostrin are open.", JSONValue()},
      {"quit everything except numbers", {runningApp("Safari", 1)}, {"Quit Safari"}, "Quit Safari",
       {{"Quit", "Safari"}}, std::nullopt, JSONValue::Array{"Numbers isn't open."}},
      {"quit everything", {runningApp("Safari", 1), runningApp("safari", 2)}, {"Quit Safari"}, "Quit Safari",
       {{"Quit", "Safari"}}, std::nullopt, JSONValue::Array{}},
  };
  for (const auto& c : cases) {
    workspace->running = c.running;
    const Compilation compilation = compile(c.request);
    EXPECT_EQ(sentencesOf(compilation), c.sentences) << c.request;
    EXPECT_EQ(compilation.chips, c.chips) << c.request;
    EXPECT_EQ(compilation.said, c.said) << c.request;
    EXPECT_EQ(compilation.memo, c.memo) << c.request;
    EXPECT_EQ(compilation.ending, Compilation::Ending::answered);
    if (compilation.steps.empty()) continue;
    EXPECT_EQ(compilation.steps[0].confirm, c.confirm);
    EXPECT_TRUE(compilation.steps[0].reason->starts_with(reason));
  }
  workspace->running = {runningApp("Safari", 1), runningApp("Mail", 2)};
  EXPECT_EQ(compile("quit everything")
                .steps.at(0)
                .call.arguments.at("apps"),
            JSONValue(JSONValue::Array{"Safari", "Mail"}));
  EXPECT_EQ(*compile("quit everything except safari").steps.at(0).reason,
            reason + " Safari, Finder and Ostrin stay open.");

  const Compilation unknown = compile("quit everything except foo");
  EXPECT_TRUE(unknown.steps.empty());
  EXPECT_EQ(unknown.ending, Compilation::Ending::asking);
  EXPECT_EQ(unknown.said, "I couldn't find an app called \u201CFoo\u201D on this Mac, so nothing was quit. Which app "
                          "should stay open?");
  EXPECT_EQ(compile("quit everything", {"open_app"}),
            Compilation::finished("Quitting apps is not part of this copy of Ostrin.", Compilation::Ending::unable));
}

TEST_F(AppRequestsTest, NamedAppsCompileToStepsNotesOrAQuestion) {
  workspace->installed = {installedApp("Safari"), installedApp("Mail"), installedApp("Pages"), installedApp("Slack")};
  workspace->running = {runningApp("Mail", 2), runningApp("Ostrin", ::getpid())};
  struct Case {
    std::string request;
    std::vector<std::string> sentences;
    std::string approach;
    std::optional<std::string> said;
  };
  const std::vector<Case> cases{
      {"open Safari and Mail", {"Open Safari", "Bring Mail to the front"}, "Open Safari and Mail", std::nullopt},
      {"open safari and Safari", {"Open Safari"}, "Open Safari", std::nullopt},
      {"quit Mail", {"Quit Mail"}, "Quit Mail", std::nullopt},
      {"quit ostrin", {}, "", "I'm Ostrin, so I don't quit myself: use Quit Ostrin in its menu."},
      {"open ostrin", {}, "", "I'm Ostrin, and I'm already open."},
      {"quit Pages", {}, "", "Pages isn't open."},
      {"open foo", {}, "", "I couldn't find an app called \u201CFoo\u201D on this Mac."},
      {"open FOO", {}, "", "I couldn't find an app called \u201CFOO\u201D on this Mac."},
      {"slak", {}, "", "I couldn't find an app called \u201CSlak\u201D on this Mac."},
  };
  for (const auto& c : cases) {
    const Compilation compilation = compile(c.request);
    EXPECT_EQ(sentencesOf(compilation), c.sentences) << c.request;
    EXPECT_EQ(compilation.approach, c.approach) << c.request;
    EXPECT_EQ(compilation.said, c.said) << c.request;
  }
  const Compilation both = compile("open Safari and Mail");
  EXPECT_EQ(both.chips, (std::vector<Chip>{{"App", "Safari, Mail"}}));
  EXPECT_EQ(both.steps.at(0).call, (ToolCall{"open_app", {{"app", "Safari"}}}));
  EXPECT_EQ(compile("google docs"), Compilation::notMineValue());
  EXPECT_EQ(compile("open Safari", {"quit_app"}).said, "Opening apps is not part of this copy of Ostrin.");

  workspace->running = {runningApp("Microsoft Word", 3), runningApp("Microsoft Excel", 4),
                        runningApp("Microsoft PowerPoint", 5)};
  const Compilation which = compile("quit Mail and microsoft");
  EXPECT_TRUE(which.steps.empty());
  ASSERT_TRUE(which.followUp);
  EXPECT_EQ(which.followUp->question, "Which one: Microsoft Word, Microsoft Excel or Microsoft PowerPoint?");
  ASSERT_EQ(which.followUp->options.size(), 3u);
  EXPECT_EQ(which.followUp->options[0].words, (std::vector<std::string>{"microsoft word", "word"}));
  EXPECT_EQ(which.followUp->options[0].replacing, "microsoft");
  EXPECT_EQ(which.followUp->options[0].with, "Microsoft Word");
}

TEST_F(AppRequestsTest, InstalledAppsAndTheOpenListAreAnsweredWithoutTheModel) {
  std::vector<tools::MacApp> builtIn;
  for (int i = 0; i < 40; ++i) builtIn.push_back(installedApp("System " + std::to_string(i)));
  const auto added = [](std::vector<std::string> names) {
    std::vector<tools::MacApp> apps;
    for (const auto& name : names) apps.push_back(installedApp(name, false));
    return apps;
  };
  struct Case {
    std::vector<tools::MacApp> installed;
    std::string said;
  };
  auto both = builtIn;
  for (auto& app : added({"Slack", "Arc", "Figma"})) both.push_back(app);
  auto many = builtIn;
  for (auto& app : added({"M", "L", "K", "J", "I", "H", "G", "F", "E", "D", "C", "B", "A"})) many.push_back(app);
  const std::vector<Case> cases{
      {both, "You have 43 apps. You added Arc, Figma and Slack, and 40 came with macOS."},
      {many, "You have 53 apps. You added A, B, C, D, E, F, G, H, I, J and 3 more, and 40 came with macOS."},
      {builtIn, "You have 40 apps."},
      {added({"Slack", "Arc", "Figma"}), "You have 3 apps. You added Arc, Figma and Slack."},
      {{}, "I couldn't find any apps in this Mac's Applications folders."},
  };
  for (const auto& c : cases) {
    workspace->installed = c.installed;
    EXPECT_EQ(compile("what apps do I have").said, c.said);
  }
  const Compilation list = compile("which apps are open");
  ASSERT_EQ(list.steps.size(), 1u);
  EXPECT_EQ(list.steps[0].call, (ToolCall{"list_running_apps", {}}));
  EXPECT_EQ(list.approach, "See which apps are open");
  EXPECT_EQ(compile("which apps are open", {}).said, "Seeing which apps are open is not part of this copy of Ostrin.");
}

TEST_F(AppRequestsTest, ClaimsLeaveFilesAndUnknownBareNamesToOthers) {
  std::stop_source stop;
  workspace->installed = {installedApp("Safari")};
  EXPECT_FALSE(compiler->claims("open report", "control_app", stop.get_token()));
  EXPECT_TRUE(compiler->claims("open memo", "control_app", stop.get_token()));
  EXPECT_EQ(asked, (std::vector<std::string>{"report", "memo"}));
  EXPECT_FALSE(compiler->readAlone("zebra", stop.get_token()));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_TRUE(compiler->readAlone("quit everything", stop.get_token()));
  EXPECT_TRUE(compiler->readAlone("safari", stop.get_token()));
  EXPECT_FALSE(compiler->readAlone("what is the weather", stop.get_token()));
}

TEST(AppRequestsFiles, TheFileCheckLooksDirectlyInsideItsFolders) {
  const std::string folder = ::testing::TempDir() + "app-requests-files-" + std::to_string(::getpid());
  std::filesystem::create_directories(folder + "/Nested");
  std::ofstream(folder + "/Report.PDF") << "x";
  std::ofstream(folder + "/Nested/deep.txt") << "x";
  const auto isFile = AppRequests::itemsDirectlyIn({folder + "/missing", folder});
  struct Case {
    std::string name;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{{"report", true}, {"REPORT.pdf", true}, {"nested", true}, {"deep", false},
                                         {"rep", false}}) {
    EXPECT_EQ(isFile(c.name), c.expected) << c.name;
  }
  std::filesystem::remove_all(folder);
}

TEST_F(AppRequestsTest, TheReplyPutsDigestsBeforeTheNotes) {
  std::stop_source stop;
  Compilation compilation;
  compilation.memo = JSONValue::Array{"I couldn't find an app called \u201CFoo\u201D on this Mac.", 3};
  ToolResult opened;
  opened.digest = "Opened Safari.";
  const std::vector<StepOutcome> outcomes{
      StepOutcome{CompiledStep{}, StepOutcome::State::done, opened, std::nullopt},
      StepOutcome{CompiledStep{}, StepOutcome::State::failed, std::nullopt, "Mail did not open."},
      StepOutcome{CompiledStep{}, StepOutcome::State::skipped, std::nullopt, "skipped"},
  };
  EXPECT_EQ(compiler->follow(compilation, outcomes, stop.get_token()),
            "Opened Safari. Mail did not open. I couldn't find an app called \u201CFoo\u201D on this Mac.");
}

}  // namespace
}  // namespace ostrin::engine
