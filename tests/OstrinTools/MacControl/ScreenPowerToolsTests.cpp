#include "CaughtFailure.hpp"
#include "FileTree.hpp"
#include "MadeMac.hpp"
#include "OstrinTools/MacControl/ScreenPowerTools.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

ToolCall actCall(const std::string& tool, std::optional<std::string> act) {
  JSONValue::Object arguments;
  if (act) arguments.emplace("act", *act);
  return ToolCall{tool, std::move(arguments)};
}

class ScreenPowerToolsTest : public ::testing::Test {
 protected:
  FileTree tree;
  std::shared_ptr<MadeMac> mac = std::make_shared<MadeMac>();
  ScreenActTool screen{mac, std::chrono::milliseconds(1)};
  PowerMacTool power{mac};
  ToolContext context{UUID::random(), tree.scope()};
};

TEST_F(ScreenPowerToolsTest, EachToolRefusesTheOthersActs) {
  struct ActRefusalCase {
    Tool* tool;
    std::optional<std::string> act;
    std::string message;
  };
  const ActRefusalCase cases[] = {
      {&screen, "restart", "restart is not something this tool does."},
      {&power, "lockScreen", "lockScreen is not something this tool does."},
      {&power, "Sleep", "Sleep is not something this tool does."},
      {&screen, std::nullopt, "screen_act needs act. act: What to do."},
  };
  for (const auto& c : cases) {
    const auto call = actCall(c.tool->spec().name, c.act);
    EXPECT_EQ(failureOf([&] { c.tool->plan(call, context, {}); }), ToolFailure(ToolFailure::Kind::invalid, c.message));
    EXPECT_EQ(failureOf([&] { c.tool->run(call, context, {}); }), ToolFailure(ToolFailure::Kind::invalid, c.message));
  }
  EXPECT_TRUE(mac->mac.done().acts.empty());
}

TEST_F(ScreenPowerToolsTest, ActsAreDoneWithTheirSentencesAndNoUndo) {
  struct DoneCase {
    Tool* tool;
    std::string act;
    std::string digest;
    std::string summary;
    std::string path;
  };
  const DoneCase cases[] = {
      {&screen, "lockScreen", "The screen is locked. Your password unlocks it.", "Locked the screen",
       "system:act:lockScreen"},
      {&screen, "startScreenSaver", "The screen saver is on. Move the pointer or press a key to stop it.",
       "Started the screen saver", "system:act:startScreenSaver"},
      {&power, "sleep", "Your Mac is going to sleep now.", "Put this Mac to sleep", "system:power:sleep"},
      {&power, "restart", "Your Mac is restarting now. Apps with unsaved work may ask you first.",
       "Restarted this Mac", "system:power:restart"},
  };
  for (const auto& c : cases) {
    const auto result = c.tool->run(actCall(c.tool->spec().name, c.act), context, {});
    EXPECT_EQ(result.digest, c.digest);
    ASSERT_EQ(result.changes.size(), 1U);
    EXPECT_EQ(result.changes[0].summary, c.summary);
    EXPECT_EQ(result.changes[0].path, c.path);
    // Nothing here can be put back, so nothing may offer to: no undo step,
    // and a change of a kind that is never restored.
    EXPECT_TRUE(result.undo.empty());
    EXPECT_EQ(result.changes[0].kind, Change::Kind::acted);
  }
  EXPECT_EQ(mac->mac.done().acts, (std::vector<std::string>{"lockScreen", "startScreenSaver", "sleep", "restart"}));
  EXPECT_EQ(power.plan(actCall("power_mac", "restart"), context, {}).at(0).item, std::nullopt);
  EXPECT_EQ(power.plan(actCall("power_mac", "restart"), context, {}).at(0).summary, "Restart this Mac");
  EXPECT_EQ(screen.plan(actCall("screen_act", "lockScreen"), context, {}).at(0).item,
            (ItemReference{"system", "act", "lockScreen"}));
}

TEST_F(ScreenPowerToolsTest, ARefusedActNamesWhatWasBeingDone) {
  mac->actRefusal = MacControlFailure::failed("the displays didn't go to sleep.");
  EXPECT_EQ(failureOf([&] { screen.run(actCall("screen_act", "sleepDisplays"), context, {}); }),
            ToolFailure(ToolFailure::Kind::transient,
                        "macOS didn't put the displays to sleep: the displays didn't go to sleep."));
  mac->actRefusal = MacControlFailure::notHere("This computer can't be restarted from here.");
  EXPECT_EQ(failureOf([&] { power.run(actCall("power_mac", "restart"), context, {}); }),
            ToolFailure(ToolFailure::Kind::precondition, "This computer can't be restarted from here."));
}

TEST_F(ScreenPowerToolsTest, VerifyReadsTheScreenBack) {
  const auto locked = screen.run(actCall("screen_act", "lockScreen"), context, {});
  EXPECT_TRUE(screen.verify(locked.changes, context, {}).empty());
  mac->screenNeverShows = true;
  EXPECT_EQ(screen.verify(locked.changes, context, {}),
            std::vector<std::string>{"macOS doesn't show the screen locked."});
}

}  // namespace
}  // namespace ostrin::tools
