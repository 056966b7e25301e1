#include "CaughtFailure.hpp"
#include "FileTree.hpp"
#include "MadeMac.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"
#include "OstrinTools/MacControl/KeepAwakeTools.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

ToolCall awakeCall(JSONValue::Object arguments) { return ToolCall{"keep_awake", std::move(arguments)}; }

class KeepAwakeToolsTest : public ::testing::Test {
 protected:
  FileTree tree;
  std::shared_ptr<MadeMac> mac = std::make_shared<MadeMac>(tree.home());
  KeepAwakeTool keep{mac};
  LetMacSleepTool letSleep{mac};
  ToolContext context{UUID::random(), tree.scope()};
};

TEST_F(KeepAwakeToolsTest, KeepsTheMacAwakeFromAMinuteToAWeek) {
  struct MinutesCase {
    JSONValue minutes;
    std::optional<std::string> refusal;
  };
  const MinutesCase cases[] = {
      {0, "Ostrin keeps the Mac awake for a minute to a week, not 0.0 minutes."},
      {0.5, "Ostrin keeps the Mac awake for a minute to a week, not 0.5 minutes."},
      {20000, "Ostrin keeps the Mac awake for a minute to a week, not 20000.0 minutes."},
      {10080.5, "Ostrin keeps the Mac awake for a minute to a week, not 10080.5 minutes."},
      {1, std::nullopt},
      {10080, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto call = awakeCall({{"minutes", c.minutes}});
    if (c.refusal) {
      EXPECT_EQ(failureOf([&] { keep.plan(call, context, {}); }), ToolFailure(ToolFailure::Kind::invalid, *c.refusal));
    } else {
      EXPECT_EQ(keep.plan(call, context, {}).size(), 1U);
    }
  }
}

TEST_F(KeepAwakeToolsTest, PlansSayWhatIsAsked) {
  const std::string download = tree.home() + "/movie.mp4.crdownload";
  platform::writeFileAt(download, "part");
  struct PlanCase {
    JSONValue::Object arguments;
    std::string summary;
  };
  const PlanCase cases[] = {
      {{}, "Keep this Mac awake until you let it sleep"},
      {{{"minutes", 90}, {"display", true}}, "Keep this Mac awake for 1 hour 30 minutes, with the displays on"},
      {{{"minutes", "45"}, {"display", "yes"}}, "Keep this Mac awake for 45 minutes, with the displays on"},
      {{{"download", download}}, "Keep this Mac awake until movie.mp4 finishes downloading"},
  };
  for (const auto& c : cases) {
    const auto planned = keep.plan(awakeCall(c.arguments), context, {});
    ASSERT_EQ(planned.size(), 1U);
    EXPECT_EQ(planned[0].summary, c.summary);
    EXPECT_EQ(planned[0].item, (ItemReference{"system", "awake", "on"}));
  }
  EXPECT_EQ(failureOf([&] { keep.plan(awakeCall({{"display", "on"}}), context, {}); }).kind,
            ToolFailure::Kind::invalid);
  EXPECT_EQ(failureOf([&] { keep.plan(awakeCall({{"download", "~/gone.zip.part"}}), context, {}); }),
            ToolFailure(ToolFailure::Kind::notFound, "gone.zip.part has finished or gone, so there's nothing to wait for."));
}

TEST_F(KeepAwakeToolsTest, MinutesAndHoldsInWords) {
  struct MinutesWordsCase {
    double minutes;
    std::string words;
  };
  const MinutesWordsCase cases[] = {{1, "1 minute"},          {45, "45 minutes"}, {60, "1 hour"},
                                    {61, "1 hour 1 minute"},  {120, "2 hours"},   {125, "2 hours 5 minutes"},
                                    {10080, "168 hours"}};
  for (const auto& c : cases) EXPECT_EQ(minutesWords(c.minutes), c.words);
  const WhenWords words{TimeZone{"UTC"}, Locale{"en_US"}};
  const Date now = Date(std::chrono::seconds(1'800'000'000));
  EXPECT_EQ(holdSentence(AwakeState{now, std::nullopt, true, std::nullopt}, words, now),
            "Your Mac stays awake, with the displays on, until you let it sleep, as long as Ostrin is open.");
  EXPECT_EQ(holdSentence(AwakeState{now, std::nullopt, false, "movie.mp4"}, words, now),
            "Your Mac stays awake until movie.mp4 finishes downloading, as long as Ostrin is open.");
}

TEST_F(KeepAwakeToolsTest, AHoldIsReadBackAndItsUndoRemembersTheHoldBefore) {
  const auto first = keep.run(awakeCall({}), context, {});
  EXPECT_EQ(first.digest, "Your Mac stays awake until you let it sleep, as long as Ostrin is open.");
  const auto& firstUndo = first.undo.at(0).as<UndoStep::Domain>()->undo;
  EXPECT_EQ(firstUndo.summary, "Let this Mac sleep again");
  EXPECT_EQ(firstUndo.payload, JSONValue::object({{"awake", nullptr}}));
  EXPECT_TRUE(first.rich->as<RichResult::Settings>()->payload.awake.has_value());

  const auto second = keep.run(awakeCall({{"minutes", 30}}), context, {});
  const auto& secondUndo = second.undo.at(0).as<UndoStep::Domain>()->undo;
  EXPECT_EQ(secondUndo.summary, "Keep this Mac awake as before");
  EXPECT_TRUE(secondUndo.payload.member("awake")->member("since") != nullptr);
  EXPECT_EQ(secondUndo.payload.member("awake")->member("until"), nullptr);
  EXPECT_TRUE(keep.verify({}, context, {}).empty());

  mac->holdsNothing = true;
  EXPECT_EQ(failureOf([&] { keep.run(awakeCall({}), context, {}); }),
            ToolFailure(ToolFailure::Kind::transient,
                        "Ostrin asked macOS to keep this Mac awake, but macOS doesn't show it holding that, so it "
                        "didn't take."));
  EXPECT_EQ(keep.verify({}, context, {}), std::vector<std::string>{"macOS doesn't show this Mac being kept awake."});
}

TEST_F(KeepAwakeToolsTest, LettingSleepWithoutAHoldDoesNothing) {
  EXPECT_TRUE(letSleep.plan(ToolCall{"let_mac_sleep", {}}, context, {}).empty());
  const auto idle = letSleep.run(ToolCall{"let_mac_sleep", {}}, context, {});
  EXPECT_EQ(idle.digest, "Ostrin isn't keeping your Mac awake, so it sleeps as it usually does.");
  EXPECT_TRUE(idle.changes.empty());
  EXPECT_TRUE(idle.undo.empty());
  EXPECT_TRUE(idle.rich->as<RichResult::Settings>()->payload.sleepsAgain);

  keep.run(awakeCall({{"display", true}}), context, {});
  const auto let = letSleep.run(ToolCall{"let_mac_sleep", {}}, context, {});
  EXPECT_EQ(let.digest, "Your Mac sleeps as it usually does again.");
  const auto& undo = let.undo.at(0).as<UndoStep::Domain>()->undo;
  EXPECT_EQ(undo.summary, "Keep this Mac awake again");
  EXPECT_EQ(undo.payload.member("awake")->member("display")->boolValue(), true);
  EXPECT_EQ(mac->keepAwake(), std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
