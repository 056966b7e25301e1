#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinTools/MacControl/MacControl.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

TEST(MacAct, OnlyTheExactCaseNameIsAnAct) {
  EXPECT_EQ(fromString<MacAct>("lockScreen"), MacAct::lockScreen);
  EXPECT_EQ(fromString<MacAct>("lockscreen"), std::nullopt);
  EXPECT_EQ(fromString<MacAct>("LockScreen"), std::nullopt);
  EXPECT_THROW(decodedFromText<MacAct>(R"("Sleep")"), CodingError);
  EXPECT_EQ(encodedText(MacAct::shutDown), R"("shutDown")");
}

TEST(MacAct, PowerActsAreTheLastFourWithTheirButtons) {
  std::vector<std::string> power;
  for (const auto act : allCases<MacAct>()) {
    if (isPower(act)) power.push_back(confirmWord(act));
  }
  EXPECT_EQ(power, (std::vector<std::string>{"Sleep", "Restart", "Shut Down", "Log Out"}));
  EXPECT_EQ(confirmWord(MacAct::lockScreen), "Continue");
  EXPECT_EQ(title(MacAct::logOut), "Log out of this Mac");
}

TEST(TrashContents, LeavesOutAnAbsentByteCount) {
  EXPECT_EQ(encodedText(TrashContents{3, std::nullopt}), R"({"items":3})");
  EXPECT_EQ(decodedFromText<TrashContents>(R"({"items":3})"), (TrashContents{3, std::nullopt}));
  EXPECT_EQ(decodedFromText<TrashContents>(R"({"items":2,"bytes":10,"other":1})"), (TrashContents{2, 10}));
  EXPECT_THROW(decodedFromText<TrashContents>(R"({"bytes":10})"), CodingError);
}

TEST(AwakeRequest, NeedsOnlyTheDisplayFlag) {
  EXPECT_THROW(decodedFromText<AwakeRequest>(R"({"minutes":30})"), CodingError);
  EXPECT_EQ(decodedFromText<AwakeRequest>(R"({"display":false})"), (AwakeRequest{std::nullopt, false, std::nullopt}));
  const AwakeRequest full{90, true, "/tmp/movie.mp4.part"};
  EXPECT_EQ(encodedText(full), R"({"minutes":90,"display":true,"download":"/tmp/movie.mp4.part"})");
  EXPECT_EQ(decodedFromText<AwakeRequest>(encodedText(full)), full);
}

TEST(MacControlFailure, BecomesTheToolFailureThatNamesWhatWasBeingDone) {
  struct FailureCase {
    MacControlFailure failure;
    std::string doing;
    ToolFailure expected;
  };
  const FailureCase cases[] = {
      {MacControlFailure::notAllowed("Accessibility"), "lock the screen",
       ToolFailure(ToolFailure::Kind::permission,
                   "macOS didn't let Ostrin lock the screen. To allow it, open System Settings ▸ Privacy & Security "
                   "▸ Accessibility and turn on Ostrin.")},
      {MacControlFailure::notAllowed("Finder"), "empty the Trash",
       ToolFailure(ToolFailure::Kind::permission,
                   "macOS didn't let Ostrin empty the Trash: Ostrin needs to control Finder. To allow it, open System "
                   "Settings ▸ Privacy & Security ▸ Automation and turn on Finder under Ostrin.")},
      {MacControlFailure::failed("the screen didn't lock."), "lock the screen",
       ToolFailure(ToolFailure::Kind::transient, "macOS didn't lock the screen: the screen didn't lock.")},
      {MacControlFailure::notHere("This Mac has no Wi-Fi here."), "turn on Wi-Fi",
       ToolFailure(ToolFailure::Kind::precondition, "This Mac has no Wi-Fi here.")},
      {MacControlFailure::declined("You kept Safari as your default browser."), "make Firefox the default browser",
       ToolFailure(ToolFailure::Kind::declined, "You kept Safari as your default browser.")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.failure.toolFailure(c.doing), c.expected) << c.failure.text;
}

}  // namespace
}  // namespace ostrin::tools
