#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "OstrinSpec/Coding/Coding.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

using Action = AgentAvailabilityAction;
using std::nullopt;

struct StateCase {
  AgentAvailability state;
  const char* raw;
  const char* message;
  const char* nextStep;
  Action action;
  std::optional<std::string> title;
  std::optional<std::string> address;
  bool fromSystem;
};

const StateCase stateCases[] = {
    {AgentAvailability::ready, "ready", "The agent is ready.", "", Action::none, nullopt, nullopt, false},
    {AgentAvailability::needsAppleSilicon, "needsAppleSilicon", "The agent needs a Mac with Apple silicon.",
     "Home, search, Clean up and Health work on this Mac.", Action::none, nullopt, nullopt, false},
    {AgentAvailability::underRosetta, "underRosetta", "The agent can’t run while Ostrin is opened with Rosetta.",
     "In Finder, choose Ostrin, then File \u25B8 Get Info, and turn off Open using Rosetta. Then open Ostrin again.",
     Action::none, nullopt, nullopt, false},
    {AgentAvailability::needsNewerMacOS, "needsNewerMacOS", "The agent needs macOS 27 or later.",
     "Update this Mac in Software Update. Home, search, Clean up and Health work now.", Action::softwareUpdate,
     "Open Software Update", "x-apple.systempreferences:com.apple.Software-Update-Settings.extension", false},
    {AgentAvailability::notEligible, "notEligible", "The agent needs a Mac that runs Apple Intelligence.",
     "Home, search, Clean up and Health work on this Mac.", Action::none, nullopt, nullopt, true},
    {AgentAvailability::appleIntelligenceOff, "appleIntelligenceOff", "Turn on Apple Intelligence to use the agent.",
     "It\u2019s in System Settings. The agent turns on as soon as it\u2019s on. Home, search, Clean up and Health "
     "work now.",
     Action::appleIntelligenceSettings, "Open Apple Intelligence Settings",
     "x-apple.systempreferences:com.apple.Siri-Settings.extension", true},
    {AgentAvailability::gettingReady, "gettingReady", "Apple Intelligence is getting ready.",
     "macOS is downloading its model. It shows how far along it is in System Settings, and the agent turns on by "
     "itself when it\u2019s done.",
     Action::progress, "Show Progress", "x-apple.systempreferences:com.apple.Siri-Settings.extension", true},
    {AgentAvailability::unavailable, "unavailable", "Apple Intelligence isn\u2019t available right now.",
     "Ostrin checks again by itself. Home, search, Clean up and Health work now.", Action::none, nullopt, nullopt,
     true},
};

TEST(AgentAvailability, EveryStateCarriesItsTextsButtonAndPane) {
  ASSERT_EQ(std::size(stateCases), allCases<AgentAvailability>().size());
  for (std::size_t i = 0; i < std::size(stateCases); ++i) {
    const auto& c = stateCases[i];
    EXPECT_EQ(allCases<AgentAvailability>()[i], c.state) << c.raw;
    EXPECT_EQ(toString(c.state), c.raw);
    EXPECT_EQ(message(c.state), c.message) << c.raw;
    EXPECT_EQ(nextStep(c.state), c.nextStep) << c.raw;
    EXPECT_EQ(action(c.state), c.action) << c.raw;
    EXPECT_EQ(actionTitle(c.state), c.title) << c.raw;
    EXPECT_EQ(settingsAddress(c.state), c.address) << c.raw;
    EXPECT_EQ(comesFromSystem(c.state), c.fromSystem) << c.raw;
    EXPECT_EQ(isReady(c.state), c.state == AgentAvailability::ready) << c.raw;
    const std::string expectedAdvice =
        c.state == AgentAvailability::ready ? "" : std::string(c.message) + " " + c.nextStep;
    EXPECT_EQ(advice(c.state), expectedAdvice) << c.raw;
  }
}

TEST(AgentAvailability, AdviceOfAnIntelMacJoinsMessageAndNextStep) {
  EXPECT_EQ(advice(AgentAvailability::needsAppleSilicon),
            "The agent needs a Mac with Apple silicon. Home, search, Clean up and Health work on this Mac.");
  EXPECT_EQ(advice(AgentAvailability::ready), "");
}

TEST(AgentAvailability, CodesAsItsRawTextAndRefusesAnyOther) {
  for (const auto& c : stateCases) {
    const std::string json = "\"" + std::string(c.raw) + "\"";
    EXPECT_EQ(encodedText(c.state), json);
    EXPECT_EQ(decodedFromText<AgentAvailability>(json), c.state);
  }
  for (const char* text : {R"("GettingReady")", R"("")", R"("notready")", "3", "null"}) {
    EXPECT_THROW(decodedFromText<AgentAvailability>(text), CodingError) << text;
  }
}

TEST(AgentAvailability, DownloadingTextSaysHowLongInMinutesThenHours) {
  using namespace std::chrono;
  struct Case {
    seconds elapsed;
    const char* text;
  };
  const Case cases[] = {
      {seconds(-600), "Downloading now"},  // a since moment in the future
      {seconds(0), "Downloading now"},
      {seconds(54), "Downloading now"},  // 0.9 minutes
      {seconds(59), "Downloading now"},
      {seconds(60), "Downloading for 1 minute"},
      {seconds(119), "Downloading for 1 minute"},
      {minutes(5), "Downloading for 5 minutes"},
      {minutes(59), "Downloading for 59 minutes"},
      {minutes(60), "Downloading for 1 hour"},
      {minutes(61), "Downloading for 1 hour 1 min"},
      {minutes(119), "Downloading for 1 hour 59 min"},
      {minutes(120), "Downloading for 2 hours"},
      {minutes(125), "Downloading for 2 hours 5 min"},
      {minutes(60 * 1000 + 1), "Downloading for 1000 hours 1 min"},  // no grouping
  };
  const system_clock::time_point since = sys_days(year(2026) / 3 / 14) + hours(9);
  for (const auto& c : cases) EXPECT_EQ(downloadingText(since, since + c.elapsed), c.text) << c.elapsed.count();
}

}  // namespace
}  // namespace ostrin
