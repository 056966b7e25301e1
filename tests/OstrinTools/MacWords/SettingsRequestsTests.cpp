#include "../../Platform/TemporaryFolder.hpp"
#include "OstrinSpec/Decisions/TypedAsking.hpp"
#include "OstrinTools/MacControl/SettingsPane.hpp"
#include "OstrinTools/MacControl/StandInMac.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/SettingsRequestWords.hpp"
#include "OstrinTools/MacWords/SettingsRequests.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>

namespace ostrin::tools {
namespace {

using platform::TemporaryFolder;
using Tools = SettingsRequests::Tools;

const Tools allTools{"change_setting", "keep_awake",   "let_mac_sleep",      "screen_act", "power_mac",
                     "empty_trash",    "make_folder",  "open_settings_pane", "mac_status"};

Tools without(Tools tools, std::string_view name) {
  tools.erase(tools.find(name));
  return tools;
}

// The questions a compile may put; these compiles put none.
class NoQuestions final : public TypedAsking {
 public:
  std::optional<Answer> ask(const Question&, std::string_view, RiskTier) override {
    throw std::logic_error("the compiler asks nothing");
  }
};

// A Mac whose readings the test sets; it changes nothing.
class ReadingsMac final : public MacControl {
 public:
  std::map<MacSetting, SettingValue> readings;
  std::optional<TrashContents> trash;
  std::optional<AwakeState> hold;
  std::vector<std::string> browserNames;

  std::optional<AwakeState> keepAwake() override { return hold; }
  void letSleep() override {}
  AsyncStream<std::optional<AwakeState>> awakeStates() override {
    return AsyncStream<std::optional<AwakeState>>::make().first;
  }
  std::optional<SettingValue> readSetting(MacSetting setting) override {
    const auto found = readings.find(setting);
    if (found == readings.end()) return std::nullopt;
    return found->second;
  }
  void changeSetting(MacSetting, const SettingValue&) override { throw std::logic_error("nothing is changed"); }
  void perform(MacAct) override { throw std::logic_error("nothing is done"); }
  AwakeState holdAwake(const AwakeRequest&) override { throw std::logic_error("nothing is held"); }
  std::optional<TrashContents> trashContents() override { return trash; }
  void emptyTrash() override { throw std::logic_error("nothing is emptied"); }
  std::vector<std::string> browsers() override { return browserNames; }
  std::optional<bool> screenLock() override { return std::nullopt; }
  std::optional<bool> isInEffect(MacAct) override { return std::nullopt; }
};

class SettingsRequestsTest : public ::testing::Test {
 protected:
  SettingsRequests on(std::shared_ptr<MacControl> control) const {
    return SettingsRequests(std::move(control), {pictures, desktop, documents, downloads}, downloads, home,
                            WhenWords{TimeZone{"UTC"}, Locale{"en_US"}});
  }
  Compilation compiled(const std::string& request, const Tools& tools = allTools) {
    NoQuestions asking;
    return compiler.compile(request, tools, asking, {});
  }

  TemporaryFolder folder;
  std::string home = folder.path();
  std::string pictures = platform::makeFolderAt(home + "/Pictures");
  std::string desktop = platform::makeFolderAt(home + "/Desktop");
  std::string documents = platform::makeFolderAt(home + "/Documents");
  std::string downloads = platform::makeFolderAt(home + "/Downloads");
  std::shared_ptr<StandInMac> mac = std::make_shared<StandInMac>(home, std::nullopt, false);
  SettingsRequests compiler = on(mac);
};

TEST_F(SettingsRequestsTest, TheRecordServesTheSystemDomainWhateverItHolds) {
  const SettingsRequests bare = on(nullptr);
  for (const SettingsRequests* record : std::vector<const SettingsRequests*>{&compiler, &bare}) {
    EXPECT_EQ(record->domain(), "system");
    EXPECT_EQ(record->intent(), "change_setting");
    EXPECT_EQ(record->borrows(), (std::set<std::string, std::less<>>{"make_folder"}));
  }
  EXPECT_EQ(bare.control(), nullptr);
  EXPECT_TRUE(compiler.claims("turn on dark mode", "change_setting", {}));
  EXPECT_FALSE(compiler.claims("write a haiku about tidy folders", "chat", {}));
}

TEST_F(SettingsRequestsTest, DarkModeBecomesOneChangeSettingStep) {
  const Compilation compilation = compiled("turn on dark mode");
  ASSERT_EQ(compilation.steps.size(), 1u);
  const CompiledStep& step = compilation.steps.front();
  EXPECT_EQ(step.call, (ToolCall{"change_setting", {{"setting", "appearance"}, {"value", "dark"}}}));
  EXPECT_EQ(step.sentence, "Switch to Dark Mode");
  EXPECT_EQ(compilation.approach, "Switch to Dark Mode");
  EXPECT_EQ(compilation.chips, (std::vector<Chip>{{"Setting", "Appearance"}}));
  EXPECT_EQ(compilation.ending, Compilation::Ending::answered);
  EXPECT_FALSE(compilation.said);
  EXPECT_FALSE(step.asks);
  EXPECT_FALSE(step.confirm);
}

TEST_F(SettingsRequestsTest, ActsAskWithTheirConfirmWordOrSayTheyAreNotSwitchedOn) {
  struct ActCase {
    std::string request;
    Tools tools;
    std::optional<ToolCall> call;
    std::optional<std::string> reason;
    std::optional<std::string> confirm;
    std::vector<Chip> chips;
    std::optional<std::string> said;
  };
  const std::string closes = "Every app closes. Apps with unsaved work may ask you to save first.";
  const std::vector<ActCase> cases{
      {"restart my mac", allTools, ToolCall{"power_mac", {{"act", "restart"}}}, closes, "Restart",
       {{"Mac", "Restart"}}, std::nullopt},
      {"restart my mac", without(allTools, "power_mac"), std::nullopt, std::nullopt, std::nullopt, {},
       "Restarting your Mac isn't switched on in this copy of Ostrin, so nothing was done."},
      {"put my mac to sleep", allTools, ToolCall{"power_mac", {{"act", "sleep"}}}, std::nullopt, "Sleep",
       {{"Mac", "Sleep"}}, std::nullopt},
      {"lock my screen", allTools, ToolCall{"screen_act", {{"act", "lockScreen"}}}, std::nullopt, std::nullopt,
       {{"Screen", "Lock the screen"}}, std::nullopt},
      {"lock my screen", without(allTools, "screen_act"), std::nullopt, std::nullopt, std::nullopt, {},
       "Locking the screen isn't switched on in this copy of Ostrin, so nothing was done."},
  };
  for (const auto& c : cases) {
    const Compilation compilation = compiled(c.request, c.tools);
    EXPECT_EQ(compilation.said, c.said) << c.request;
    EXPECT_EQ(compilation.chips, c.chips) << c.request;
    if (!c.call) {
      EXPECT_TRUE(compilation.steps.empty()) << c.request;
      continue;
    }
    ASSERT_EQ(compilation.steps.size(), 1u) << c.request;
    EXPECT_EQ(compilation.steps[0].call, *c.call) << c.request;
    EXPECT_EQ(compilation.steps[0].reason, c.reason) << c.request;
    EXPECT_EQ(compilation.steps[0].confirm, c.confirm) << c.request;
  }
}

TEST_F(SettingsRequestsTest, PanesAreOpenedWithTheirWordsOrSaidWhereTheyAre) {
  const Compilation password = compiled("What's the wifi password?", without(allTools, "open_settings_pane"));
  EXPECT_EQ(password.said,
            "Wi-Fi passwords are kept in your keychain, where only you can see them. It's in System Settings \u25B8 "
            "Wi-Fi: click Details next to your network, then Copy Password (macOS asks for your Mac's password "
            "first).");
  EXPECT_TRUE(password.steps.empty());

  const Compilation brighter = compiled("make the screen brighter");
  ASSERT_EQ(brighter.steps.size(), 1u);
  EXPECT_EQ(brighter.steps[0].call, (ToolCall{"open_settings_pane", {{"pane", "Displays"}}}));
  EXPECT_EQ(brighter.approach, "Open Displays in System Settings");
  ToolResult opened;
  opened.digest = "Opened Displays.";
  const std::string reply =
      compiler.follow(brighter, {StepOutcome{brighter.steps[0], StepOutcome::State::done, opened, std::nullopt}}, {});
  EXPECT_EQ(reply,
            "macOS doesn't let apps change the brightness, so I've opened Displays in System Settings: drag the "
            "Brightness slider there; the brightness keys work too.");
  const std::string failed = compiler.follow(
      brighter, {StepOutcome{brighter.steps[0], StepOutcome::State::failed, std::nullopt, std::nullopt}}, {});
  EXPECT_EQ(failed, "System Settings could not be opened. It's in System Settings \u25B8 Displays.");
  Compilation bare = brighter;
  bare.memo = JSONValue(nullptr);
  EXPECT_EQ(compiler.follow(bare, {StepOutcome{bare.steps[0], StepOutcome::State::done, opened, std::nullopt}}, {}),
            "I've opened Displays in System Settings: make the change there.");
}

TEST_F(SettingsRequestsTest, QuestionsAreAnsweredFromTheMacWithAnOfferToChange) {
  const Compilation light = compiled("is dark mode on");
  EXPECT_EQ(light.said, "No. Your Mac is in Light Mode.");
  ASSERT_TRUE(light.offer);
  EXPECT_EQ(light.offer->title, "Turn On");
  EXPECT_EQ(light.offer->request, "turn on dark mode");
  EXPECT_EQ(light.chips, (std::vector<Chip>{{"Setting", "Appearance"}}));
  mac->changeSetting(MacSetting::appearance, SettingValue::ofText("dark"));
  const Compilation dark = compiled("is dark mode on");
  EXPECT_EQ(dark.said, "Yes. Your Mac is in Dark Mode.");
  EXPECT_FALSE(dark.offer);
  EXPECT_FALSE(on(nullptr).compile("is dark mode on", allTools, *std::make_unique<NoQuestions>(), {}).offer);
}

TEST_F(SettingsRequestsTest, AnswersSayWhatTheReadingsShow) {
  auto readings = std::make_shared<ReadingsMac>();
  const SettingsRequests asked = on(readings);
  const auto question = [](MacSetting setting, std::optional<SettingValue> value = std::nullopt) {
    return MacQuestion{MacQuestion::Setting{setting, std::move(value)}};
  };
  readings->readings = {{MacSetting::appearance, SettingValue::ofText("light")},
                        {MacSetting::volume, SettingValue::ofLevel(37.5)},
                        {MacSetting::muted, SettingValue::ofFlag(true)},
                        {MacSetting::dockPosition, SettingValue::ofText("left")},
                        {MacSetting::screenshotFolder, SettingValue::ofText(desktop + "/Shots")},
                        {MacSetting::dockSize, SettingValue::ofLevel(64)}};
  EXPECT_EQ(asked.answer(question(MacSetting::appearance, SettingValue::ofText("dark"))),
            "No. Your Mac is in Light Mode.");
  EXPECT_EQ(asked.answer(question(MacSetting::volume)), "The volume is at 38%, and the sound is muted.");
  EXPECT_EQ(asked.answer(question(MacSetting::dockPosition)), "The Dock is on the left of the screen.");
  EXPECT_EQ(asked.answer(question(MacSetting::screenshotFolder)), "Screenshots are saved to Desktop \u25B8 Shots.");
  EXPECT_EQ(asked.answer(question(MacSetting::dockSize)), "Dock size: 64%.");
  EXPECT_EQ(asked.answer(question(MacSetting::wifi)),
            "Ostrin can't read wi-Fi on this Mac. It's in System Settings \u25B8 Wi-Fi, or Control Center.");
  readings->readings[MacSetting::muted] = SettingValue::ofFlag(false);
  readings->readings.erase(MacSetting::volume);
  EXPECT_EQ(asked.answer(question(MacSetting::muted)), "No, the sound is on.");
  readings->trash = TrashContents{1, std::nullopt};
  EXPECT_EQ(asked.answer(MacQuestion{MacQuestion::Trash{}}),
            "The Trash has 1 item. How much space it takes needs Full Disk Access: System Settings \u25B8 Privacy & "
            "Security \u25B8 Full Disk Access, then turn on Ostrin.");
  EXPECT_EQ(asked.answer(MacQuestion{MacQuestion::Awake{}}),
            "No, Ostrin isn't keeping your Mac awake, so it sleeps as it usually does.");
  readings->hold = AwakeState{std::chrono::system_clock::now(), std::nullopt, false, std::nullopt};
  EXPECT_EQ(asked.answer(MacQuestion{MacQuestion::Awake{}}), "Yes, Ostrin is keeping your Mac awake: until you let it sleep.");
  for (const auto& each : {question(MacSetting::volume), MacQuestion{MacQuestion::Trash{}}}) {
    EXPECT_EQ(on(nullptr).answer(each), "Ostrin can't read this Mac's settings in this copy.");
  }
}

TEST_F(SettingsRequestsTest, TheTrashIsLookedIntoBeforeItIsEmptied) {
  const Compilation full = compiled("empty the trash");
  ASSERT_EQ(full.steps.size(), 1u);
  EXPECT_EQ(full.steps[0].call, (ToolCall{"empty_trash", {}}));
  EXPECT_EQ(full.steps[0].reason, "The 3 items in it, 48.3 MB, are deleted for good: Undo can't bring them back.");
  EXPECT_EQ(full.steps[0].confirm, "Empty Trash");
  EXPECT_EQ(full.chips, (std::vector<Chip>{{"Trash", "Empty"}}));

  const Compilation unread = on(std::make_shared<ReadingsMac>()).compile("empty the trash", allTools,
                                                                          *std::make_unique<NoQuestions>(), {});
  ASSERT_EQ(unread.steps.size(), 1u);
  EXPECT_EQ(unread.steps[0].reason, "Everything in it is deleted for good: Undo can't bring it back.");

  mac->emptyTrash();
  EXPECT_EQ(compiled("empty the trash").said, "The Trash is empty already.");
  EXPECT_TRUE(compiled("empty the trash").steps.empty());
  EXPECT_EQ(compiled("empty the trash", without(allTools, "empty_trash")).said,
            "Emptying the Trash isn't switched on in this copy of Ostrin, so nothing was deleted. Finder does it: "
            "Finder \u25B8 Empty Trash.");
  EXPECT_EQ(emptyTrashReason(TrashContents{1, std::nullopt}),
            "The 1 item in it is deleted for good: Undo can't bring it back.");
}

TEST_F(SettingsRequestsTest, KeepingAwakeTakesItsLengthAndTheDownloadUnderWay) {
  const Compilation hour = compiled("keep the screen on for an hour");
  ASSERT_EQ(hour.steps.size(), 1u);
  EXPECT_EQ(hour.steps[0].call, (ToolCall{"keep_awake", {{"minutes", 60}, {"display", true}}}));
  EXPECT_EQ(hour.chips, (std::vector<Chip>{{"Setting", "Keep awake"}}));
  EXPECT_EQ(compiled("keep my mac awake").steps.at(0).call, (ToolCall{"keep_awake", {}}));

  const Compilation nothing = compiled("keep the screen awake until the download finishes");
  EXPECT_EQ(nothing.ending, Compilation::Ending::asking);
  ASSERT_TRUE(nothing.followUp);
  EXPECT_EQ(nothing.followUp->request, "keep my Mac awake");
  EXPECT_TRUE(nothing.steps.empty());

  const std::string arriving = platform::writeFileAt(downloads + "/movie.mp4.crdownload", "…");
  platform::writeFileAt(downloads + "/done.pdf", "…");
  const Compilation waiting = compiled("keep my mac awake until the download finishes");
  ASSERT_EQ(waiting.steps.size(), 1u);
  EXPECT_EQ(waiting.steps[0].call, (ToolCall{"keep_awake", {{"download", arriving}}}));
  EXPECT_EQ(compiled("let my mac sleep", without(allTools, "let_mac_sleep")).said,
            "Letting your Mac sleep isn't switched on in this copy of Ostrin, so nothing was done.");
}

TEST_F(SettingsRequestsTest, SettingStepsCarryTheValueAsText) {
  const auto step = [&](MacSetting setting, MacTarget target) {
    const Compilation compilation = compiler.compileSet(setting, target, "", allTools);
    return compilation.steps.empty() ? CompiledStep{} : compilation.steps.front();
  };
  EXPECT_EQ(step(MacSetting::volume, {MacTarget::Level{49.5}}).call.arguments.at("value"), JSONValue("50"));
  const CompiledStep bigger = step(MacSetting::dockSize, {MacTarget::By{15}});
  EXPECT_EQ(bigger.call.arguments.at("value"), JSONValue("+15"));
  EXPECT_EQ(bigger.sentence, "Make the Dock bigger");
  const CompiledStep down = step(MacSetting::volume, {MacTarget::By{-12}});
  EXPECT_EQ(down.call.arguments.at("value"), JSONValue("-12"));
  EXPECT_EQ(down.sentence, "Turn the volume down");
  EXPECT_EQ(step(MacSetting::wifi, {MacTarget::Flag{false}}).call.arguments.at("value"), JSONValue("false"));

  EXPECT_EQ(compiler.compileSet(MacSetting::wallpaper, {MacTarget::Named{"sunset"}}, "", without(allTools, "change_setting")).said,
            "Changing your Mac's settings isn't switched on in this copy of Ostrin, so nothing was changed. You can "
            "change it in System Settings \u25B8 Wallpaper.");
  EXPECT_EQ(on(std::make_shared<ReadingsMac>())
                .compileSet(MacSetting::defaultBrowser, {MacTarget::Named{"firefox"}}, "", allTools)
                .said,
            "Firefox isn't a browser on this Mac.");
  EXPECT_EQ(compiled("set my wallpaper to sunset").said,
            "I couldn't find a picture called \u201Csunset\u201D in Pictures, Desktop, Documents and Downloads. Say its "
            "name as Finder shows it, or drop the picture here.");
  EXPECT_EQ(compiled("make this my wallpaper\n" + documents + "/notes.txt").followUp, MacWords::pictureFollowUp());
  const std::string picture = platform::writeFileAt(documents + "/beach.png");
  EXPECT_EQ(compiled("make this my wallpaper\n" + documents + "/notes.txt\n" + picture).steps.at(0).call.arguments.at("value"),
            JSONValue(picture));
}

TEST_F(SettingsRequestsTest, PicturesAndFoldersNamedInWordsAreFound) {
  using namespace std::chrono_literals;
  const auto write = [](const std::string& path, std::chrono::seconds age) {
    platform::writeFileAt(path, "picture");
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
    return path;
  };
  const std::string shot = write(desktop + "/Screenshot 2026-12-01 at 10.00.png", 3600s);
  write(desktop + "/Screenshot old.png", 7200s);
  const std::string photo = write(pictures + "/Beach_Sunset.JPG", 1800s);
  const std::string deep = write(pictures + "/a/b/beach-sunset.png", 60s);
  write(pictures + "/a/b/c/Screenshot deep.png", 10s);
  write(documents + "/Notes.txt", 5s);

  EXPECT_EQ(compiler.latestPicture("my latest screenshot"), shot);
  EXPECT_EQ(compiler.latestPicture("latest screenshots"), shot);
  EXPECT_EQ(compiler.latestPicture("latest screenshot please"), std::nullopt);
  EXPECT_EQ(compiler.latestPicture("the newest photo"), photo);
  EXPECT_EQ(compiler.latestPicture("latest download"), std::nullopt);
  EXPECT_EQ(compiler.picturesNamed("beach sunset"), (std::vector<std::string>{photo, deep}));
  EXPECT_EQ(compiler.placesInWords(), "Pictures, Desktop, Documents and Downloads");

  const std::vector<std::pair<std::string, std::optional<std::string>>> newFolders{
      {"new folder named Shots in desktop", desktop + "/Shots"},
      {"desktop's shots folder", desktop + "/Shots"},
      {"shots on the desktop", desktop + "/Shots"},
      {"documents/work shots", documents + "/Work Shots"},
      {"a folder called a/b on desktop", std::nullopt},
      {"a new .. folder on desktop", std::nullopt},
      {"a new . folder on desktop", std::nullopt},
      {"shots on the moon", std::nullopt},
  };
  for (const auto& [words, expected] : newFolders) EXPECT_EQ(compiler.newFolderTarget(words), expected) << words;

  const std::string projects = platform::makeFolderAt(documents + "/Projects");
  EXPECT_EQ(compiler.existingFolder("desktop"), desktop);
  EXPECT_EQ(compiler.existingFolder("the projects folder in documents"), projects);
  EXPECT_EQ(compiler.existingFolder("the projects folder in desktop"), std::nullopt);

  const Compilation made = compiled("save screenshots to a new folder called shots on the desktop");
  ASSERT_EQ(made.steps.size(), 2u);
  EXPECT_EQ(made.steps[0].call, (ToolCall{"make_folder", {{"path", desktop + "/Shots"}}}));
  EXPECT_EQ(made.steps[0].sentence, "Make the folder Desktop/Shots");
  EXPECT_EQ(made.steps[1].call,
            (ToolCall{"change_setting", {{"setting", "screenshotFolder"}, {"value", desktop + "/Shots"}}}));
  EXPECT_EQ(made.approach, "Make Desktop/Shots, then save screenshots there");
  EXPECT_EQ(made.chips, (std::vector<Chip>{{"Setting", "Screenshots"}, {"New folder", "Desktop/Shots"}}));
  EXPECT_TRUE(compiled("save screenshots to a new folder called shots on the desktop", without(allTools, "make_folder"))
                  .said->starts_with("I couldn't find a folder called \u201C"));
}

TEST_F(SettingsRequestsTest, SeveralOrdersCompileInOrderAndStopAtAQuestion) {
  const Compilation both = compiled("turn on dark mode, open bluetooth settings");
  ASSERT_EQ(both.steps.size(), 2u);
  EXPECT_EQ(both.approach, "Switch to Dark Mode, then open Bluetooth in System Settings");
  EXPECT_EQ(both.memo.member("there")->stringValue() ? *both.memo.member("there")->stringValue() : "",
            "turn Bluetooth on or off, or connect a device, there");
  EXPECT_TRUE(both.memo.member("why")->isNull());

  const Compilation alone = compiled("turn on dark mode, open bluetooth settings", without(allTools, "open_settings_pane"));
  ASSERT_EQ(alone.steps.size(), 1u);
  ToolResult switched;
  switched.digest = "Switched to Dark Mode.";
  EXPECT_EQ(compiler.follow(alone, {StepOutcome{alone.steps[0], StepOutcome::State::done, switched, std::nullopt}}, {}),
            "Switched to Dark Mode. It's in System Settings \u25B8 Bluetooth: turn Bluetooth on or off, or connect a "
            "device, there.");

  const Compilation unclear = compiled("turn off wifi and turn on the coffee machine");
  EXPECT_EQ(unclear.ending, Compilation::Ending::asking);
  EXPECT_EQ(unclear.said,
            "I can turn off wi-fi, but I didn't follow \u201Cturn on the coffee machine\u201D. What should I do there?");
  EXPECT_TRUE(unclear.steps.empty());

  const MacOrder dark = MacOrder::Set{MacSetting::appearance, {MacTarget::Word{"dark"}}};
  const MacOrder wifiOff = MacOrder::Set{MacSetting::wifi, {MacTarget::Flag{false}}};
  const MacOrder asks = MacOrder::Unclear{MacWords::pictureFollowUp()};
  const MacOrder question = MacOrder::Question{MacQuestion{MacQuestion::Trash{}}};
  EXPECT_EQ(compiler.compileSeveral({dark, asks}, "", allTools).followUp, MacWords::pictureFollowUp());
  EXPECT_TRUE(compiler.compileSeveral({dark, asks}, "", allTools).steps.empty());
  EXPECT_EQ(compiler.compileSeveral({dark, question, wifiOff}, "", allTools).steps.size(), 2u);
  EXPECT_EQ(compiled("turn on dark mode", without(allTools, "change_setting")).steps.size(), 0u);
}

// Each pane step of several says its own pane's words, not the last pane's.
TEST_F(SettingsRequestsTest, EachPaneStepOfSeveralKeepsItsOwnWords) {
  const MacOrder bluetooth = *MacWords::paneLikeOrder("turn bluetooth on");
  const MacOrder nightShift = *MacWords::paneLikeOrder("turn on night shift");
  const Compilation compilation = compiler.compileSeveral({bluetooth, nightShift}, "", allTools);
  ASSERT_EQ(compilation.steps.size(), 2u);
  ToolResult opened;
  std::vector<StepOutcome> outcomes;
  for (const auto& step : compilation.steps) outcomes.push_back({step, StepOutcome::State::done, opened, std::nullopt});
  EXPECT_EQ(compiler.follow(compilation, outcomes, {}),
            "macOS doesn't let apps turn Bluetooth on or off, so I've opened Bluetooth in System Settings: turn "
            "Bluetooth on or off, or connect a device, there. macOS doesn't let apps turn on Night Shift, so I've "
            "opened Displays in System Settings: click Night Shift at the bottom of the pane.");
  const Compilation said = compiler.compileSeveral({bluetooth, nightShift}, "", without(allTools, "open_settings_pane"));
  EXPECT_TRUE(said.steps.empty());
  EXPECT_EQ(said.said, *said.memo.member("after")->stringValue());
  EXPECT_EQ(*said.memo.member("after")->stringValue(),
            "macOS doesn't let apps turn Bluetooth on or off. It's in System Settings \u25B8 Bluetooth: turn Bluetooth "
            "on or off, or connect a device, there. macOS doesn't let apps turn on Night Shift. It's in System "
            "Settings \u25B8 Displays: click Night Shift at the bottom of the pane.");
}

TEST_F(SettingsRequestsTest, HowTosOfferWhatTheAppCanDo) {
  const Compilation restart = compiled("how do i restart my mac?");
  EXPECT_EQ(restart.said, "I can restart your Mac. I'll ask before I do.");
  ASSERT_TRUE(restart.offer);
  EXPECT_EQ(restart.offer->title, "Restart\u2026");
  EXPECT_EQ(restart.offer->request, "restart my mac");
  EXPECT_EQ(compiled("how do i restart my mac?", without(allTools, "power_mac")).said,
            "Choose Apple menu \u25B8 Restart. Or just say \u201Crestart my Mac\u201D, and I'll ask before I do it.");
  EXPECT_EQ(compiled("how do i turn on wifi").said, "Wi-Fi is on already.");
  EXPECT_FALSE(compiled("how do i turn on wifi").offer);
  const Compilation dark = compiled("how do i turn on dark mode");
  EXPECT_EQ(dark.said, "In System Settings \u25B8 Appearance, choose Dark. I can turn on Dark Mode for you now.");
  EXPECT_EQ(dark.offer->title, "Turn On");
  EXPECT_EQ(compiled("how do i turn the volume up").said,
            "You can do it in System Settings \u25B8 Sound, or with the volume keys. Or just say \u201Cset the volume "
            "to 40%\u201D and I'll do it.");
  EXPECT_FALSE(compiled("how do i turn the volume up").offer);
}

// The pane steps name the pane by its title, which the open-pane tool looks up.
TEST(SettingsRequestWords, EveryPaneOfThePaneWordsIsOneTheOpenPaneToolKnows) {
  const auto& panes = SettingsPane::all();
  for (const auto& row : MacWords::paneTable()) {
    EXPECT_TRUE(std::any_of(panes.begin(), panes.end(), [&](const SettingsPane& pane) { return pane.title == row.pane; }))
        << row.pane;
  }
}

TEST(SettingsRequestWords, PhrasesNameSettingsAndActsOneWay) {
  EXPECT_EQ(whereToChange(MacSetting::wifi, SettingValue::ofFlag(false)),
            "In System Settings \u25B8 Wi-Fi, or Control Center, turn Wi-Fi off.");
  EXPECT_EQ(whereToChange(MacSetting::dockSize, SettingValue::ofLevel(40)),
            "You can change it in System Settings \u25B8 Desktop & Dock.");
  EXPECT_EQ(changeWords(MacSetting::muted, SettingValue::ofFlag(false)),
            (std::pair<std::string, std::string>{"turn the sound back on", "Unmute"}));
  EXPECT_EQ(changeWords(MacSetting::volume, SettingValue::ofLevel(40)),
            (std::pair<std::string, std::string>{"set the volume to 40%", "Set the volume to 40%"}));
  EXPECT_EQ(requestWords(MacSetting::volume, SettingValue::ofLevel(40)), std::nullopt);
  EXPECT_EQ(requestWords(MacSetting::appearance, SettingValue::ofText("dark")), "turn on dark mode");
  EXPECT_EQ((MacHowTo{MacHowTo::Setting{MacSetting::muted, std::nullopt}}.answer()),
            "You can do it in System Settings \u25B8 Sound, or with the volume keys. Or just say \u201Cmute my "
            "Mac\u201D and I'll do it.");
  EXPECT_EQ((MacHowTo{MacHowTo::Pane{PaneOrder{"Storage", "see what fills the disk there", std::nullopt}}}.answer()),
            "It's in System Settings \u25B8 Storage: see what fills the disk there. Say \u201Copen Storage "
            "settings\u201D and I'll open it.");
  EXPECT_EQ(progressive("Shut down this Mac"), "Shutting down this Mac");
  EXPECT_EQ(progressive("open the pane"), "opening the pane");
  EXPECT_EQ(screenshotFolderWords("/home/ana/Desktop/Shots", "/home/ana"), "Desktop \u25B8 Shots");
  EXPECT_EQ(screenshotFolderWords("/home/ana", "/home/ana"), "ana");
  EXPECT_EQ(screenshotFolderWords("/media/Shots", "/home/ana"), "Shots");
  EXPECT_EQ(sentenceCased("macOS asks"), "macOS asks");
  EXPECT_EQ(normalizedName("My_Summer - Photo"), "my summer photo");

  const std::vector<std::string> browsers{"Firefox", "Google Chrome", "Safari"};
  EXPECT_EQ(matchBrowser("Chrome browser", browsers), "Google Chrome");
  EXPECT_EQ(matchBrowser("firefx", browsers), "Firefox");
  EXPECT_EQ(matchBrowser("safar", browsers), "Safari");
  EXPECT_EQ(matchBrowser("safar", {"Safari", "Safari Technology Preview"}), std::nullopt);
  EXPECT_EQ(matchBrowser("arx", browsers), std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
