#include "MacOrderText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace ostrin::tools {
namespace {

struct ReadCase {
  std::string request;
  std::string read;
};

void expectReadings(const std::vector<ReadCase>& cases) {
  for (const auto& c : cases) EXPECT_EQ(orderText(MacWords::read(c.request)), c.read) << c.request;
}

const std::string followUpForHowLong =
    "ask For how long? Say how long, like 2 hours, or \u201Cuntil this download finishes\u201D.";

TEST(MacWordsNormalized, RequestsComeToTheOneFormEveryReaderReads) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
      {"Could you please turn on dark mode?", "turn on dark mode?"},
      {"Hey Ostrin, mute", "mute"},
      {"lower the volume, please", "lower the volume"},
      {"Switch the Mac to dark mode", "switch to dark mode"},
      {"make the whole screen darker", "make my screen darker"},
      {"turn on wi-fi", "turn on wifi"},
      {"Turn  on   Wi Fi!!", "turn on wifi"},
      {"what\u2019s the volume ?", "what's the volume?"},
      {"keep my mac awake\n~/Pictures/a.png", "keep my mac awake"},
      {"   ", std::nullopt},
      {"please please", "please"},
      {std::string(261, 'a'), std::nullopt},
      {std::string(260, 'a'), std::string(260, 'a')},
  };
  for (const auto& [request, expected] : cases) EXPECT_EQ(MacWords::normalized(request), expected) << request;
}

TEST(MacWordsNormalized, PoliteAsksAndCommandsAreToldApart) {
  EXPECT_TRUE(MacWords::isPoliteAsk("Could you please keep my mac awake"));
  EXPECT_TRUE(MacWords::isPoliteAsk("hey ostrin, can u mute"));
  EXPECT_FALSE(MacWords::isPoliteAsk("is it going to rain"));
  EXPECT_TRUE(MacWords::startsAsCommand("turn on dark mode"));
  EXPECT_FALSE(MacWords::startsAsCommand("turning on dark mode"));
  const TextPattern twoWays("dark|light");
  EXPECT_TRUE(MacWords::matchesWhole("dark", twoWays));
  EXPECT_FALSE(MacWords::matchesWhole("dark mode", twoWays));
}

TEST(MacWordsRead, SettingsAreReadFromTheirPhrases) {
  expectReadings({
      {"turn on dark mode", "set appearance word dark"},
      {"Could you please turn on dark mode?", "set appearance word dark"},
      {"dark mode", "set appearance word dark"},
      {"go dark", "set appearance word dark"},
      {"turn off dark mode", "set appearance word light"},
      {"light mode please", "set appearance word light"},
      {"auto dark mode", "pane Appearance (why)"},
      {"set appearance to auto", "pane Appearance (why)"},
      {"turn on dark mode at sunset", "pane Appearance (why)"},
      {"change the accent color to blue", "pane Appearance (why)"},
      {"accent color blue", "pane Appearance (why)"},
      {"mute", "set muted on"},
      {"silence my mac", "set muted on"},
      {"turn off the sound", "set muted on"},
      {"unmute", "set muted off"},
      {"sound back on", "set muted off"},
      {"set the volume to 50%", "set volume level 50"},
      {"volume 30", "set volume level 30"},
      {"50% volume", "set volume level 50"},
      {"set the volume to 100", "set volume level 100"},
      {"set the volume to 150", "pane Sound"},
      {"max volume", "set volume level 100"},
      {"turn the volume all the way up", "set volume level 100"},
      {"louder", "set volume by 12"},
      {"turn the volume up a lot", "set volume by 25"},
      {"turn it up a bit", "set volume by 6"},
      {"it's too loud", "set volume by -12"},
      {"turn it down", "set volume by -12"},
      {"change the volume", "ask What should the volume be? Say a level, like 40%."},
      {"change the alert sound", "pane Sound"},
      {"turn off wifi", "set wifi off"},
      {"wifi off", "set wifi off"},
      {"turn wifi back on", "set wifi on"},
      {"connect to my home wifi", "pane Wi-Fi (why)"},
      {"join the guest network", "pane Wi-Fi (why)"},
      {"forget this network", "pane Wi-Fi (why)"},
      {"hide the dock", "set dockHides on"},
      {"autohide the dock", "set dockHides on"},
      {"get rid of the dock", "set dockHides on"},
      {"always show the dock", "set dockHides off"},
      {"stop hiding the dock", "set dockHides off"},
      {"magnify the dock", "set dockMagnifies on"},
      {"turn off dock magnification", "set dockMagnifies off"},
      {"move the dock to the left", "set dockPosition word left"},
      {"dock on the right", "set dockPosition word right"},
      {"left side dock", "set dockPosition word left"},
      {"set the dock size to 40%", "set dockSize level 40"},
      {"dock size 40", "set dockSize level 40"},
      {"set the dock size to 140", "pane Desktop & Dock"},
      {"make the dock bigger", "set dockSize by 15"},
      {"make the dock a little bigger", "set dockSize by 8"},
      {"make the dock a bit smaller", "set dockSize by -8"},
      {"shrink the dock slightly", "set dockSize by -8"},
      {"make the dock tiny", "set dockSize level 10"},
      {"make the dock huge", "set dockSize level 95"},
      {"set the dock to normal size", "set dockSize level 50"},
      {"change the dock", "ask What should change about the Dock: hide it, its size, magnification, or which side it's on?"},
      {"customise my dock settings",
       "ask What should change about the Dock: hide it, its size, magnification, or which side it's on?"},
      {"turn off dock indicators", "pane Desktop & Dock (why)"},
      {"show hidden files", "set hiddenFiles on"},
      {"make finder show hidden files", "set hiddenFiles on"},
      {"show dotfiles in finder", "set hiddenFiles on"},
      {"show every file's extension", "set fileExtensions on"},
      {"path bar on", "set pathBar on"},
      {"finder status bar off", "set statusBar off"},
      {"save screenshots as jpeg", "set screenshotFormat word jpg"},
      {"screenshots in jpg format", "set screenshotFormat word jpg"},
      {"the screenshot format to heif", "set screenshotFormat word heic"},
      {"save screenshots as tif", "set screenshotFormat word tiff"},
      {"save screenshots to my documents folder", "set screenshotFolder named documents"},
      {"screenshots should go to projects", "set screenshotFolder named projects"},
      {"screenshot location: downloads", "set screenshotFolder named downloads"},
      {"can screenshots go to the desktop from now on", "set screenshotFolder named desktop"},
      {"change where screenshots are saved",
       "ask Which folder should screenshots go to? Say Desktop, Documents or Downloads, or a folder's name."},
      {"set my wallpaper to the latest screenshot", "set wallpaper named latest screenshot"},
      {"make sunset.jpg my wallpaper", "set wallpaper named sunset.jpg"},
      {"wallpaper img_2041", "set wallpaper named img_2041"},
      {"make this my wallpaper\n/tmp/a.png", "set wallpaper carried"},
      {"make this my wallpaper", "ask Which picture? Say its name, or \u201Cmy latest screenshot\u201D."},
      {"change my wallpaper", "ask Which picture? Say its name, or \u201Cmy latest screenshot\u201D."},
      {"set a blue wallpaper", "pane Wallpaper (why)"},
      {"make firefox my default browser", "set defaultBrowser named firefox"},
      {"set my default browser to safari", "set defaultBrowser named safari"},
      {"change my default browser", "ask Which browser should open web links: Safari, Chrome or another?"},
      {"make it my default browser", "ask Which browser should open web links: Safari, Chrome or another?"},
  });
}

TEST(MacWordsRead, AwakeSleepScreenPowerAndTrashPhrases) {
  expectReadings({
      {"keep my mac awake", "awake"},
      {"keep the screen on", "awake display"},
      {"keep my mac awake with the screen on", "awake display"},
      {"keep my mac awake for 2 hours", "awake 120"},
      {"keep my mac awake for an hour and a half", "awake 90"},
      {"keep my mac awake for a few hours", "awake 180"},
      {"keep my mac awake for 1.5 hours", "awake 90"},
      {"keep my mac awake for 45m", "awake 45"},
      {"keep my mac awake for 1 hour and 30 minutes", "awake 90"},
      {"keep my mac awake for 8 days", followUpForHowLong},
      {"keep my mac awake for 200 hours", followUpForHowLong},
      {"keep my mac awake until 24", followUpForHowLong},
      {"keep my mac awake until 5:75", followUpForHowLong},
      {"keep my mac awake for ages", followUpForHowLong},
      {"keep my mac awake until the download finishes", "awake download"},
      {"keep my mac awake while i watch a movie", "awake"},
      {"don't let my mac go to sleep", "awake"},
      {"let my mac sleep", "let sleep"},
      {"stop caffeinating", "let sleep"},
      {"restart", "act restart"},
      {"restart my mac", "act restart"},
      {"log me out", "act logOut"},
      {"turn off my mac", "act shutDown"},
      {"turn off the display", "act sleepDisplays"},
      {"lock my mac", "act lockScreen"},
      {"make the screen brighter", "pane Displays (why)"},
      {"brightness", "none"},
      {"too much brightness in here", "none"},
      {"empty the trash", "empty trash"},
      {"clean out my bin", "empty trash"},
      {"empty trash", "empty trash"},
      {"delete everything in the trash", "empty trash"},
      {"empty the trash folder", "none"},
  });
}

TEST(MacWordsRead, PaneLikeClausesFindTheirRowInTableOrder) {
  expectReadings({
      {"turn bluetooth on", "pane Bluetooth (why)"},
      {"open bluetooth settings", "pane Bluetooth"},
      {"open bluetooth", "none"},
      {"bluetooth on", "pane Bluetooth (why)"},
      {"turn on night shift", "pane Displays (why)"},
      {"change report.pdf", "none"},
      {"open my documents folder", "none"},
      {"turn on the firewall network", "pane Network (why)"},
      {"change lock screen settings", "pane Lock Screen (why)"},
      {"change lock screen", "pane Lock Screen"},
  });
  const auto firewall = MacWords::paneLikeOrder("turn on the firewall network");
  ASSERT_TRUE(firewall);
  EXPECT_EQ(firewall->as<MacOrder::Pane>()->order.there,
            "click Firewall there and turn it on or off; it asks for your password");
}

TEST(MacWordsRead, QuestionsAndHowTosAreReadBeforeChanges) {
  expectReadings({
      {"is dark mode on", "question appearance dark"},
      {"dark mode?", "question appearance dark"},
      {"dark mode status", "question appearance"},
      {"tell me if the wifi is off", "question wifi false"},
      {"is my mac muted", "question muted"},
      {"how full is my trash", "question trash"},
      {"trash size", "question trash"},
      {"is my trash full", "question trash"},
      {"trash size used", "question trash"},
      {"is the mac being kept awake", "question awake"},
      {"volume", "none"},
      {"how do i turn on dark mode", "how to appearance word dark"},
      {"empty the trash how", "how to empty trash"},
      {"how do i let my mac sleep", "how to awake"},
      {"is there a way to hide the dock", "how to dockHides on"},
      {"how hide the dock", "none"},
      {"how do i change the volume", "how to volume"},
      {"how do i change the thing", "none"},
      {"What's the wifi password?", "pane Wi-Fi (why)"},
      {"change my wifi password", "pane Touch ID & Password (why)"},
      {"Is it going to rain?", "none"},
  });
  EXPECT_EQ(MacWords::howToSubject("How do I lock the screen?"), "lock the screen");
  EXPECT_EQ(MacWords::howToSubject("lock the screen"), std::nullopt);
}

TEST(MacWordsClauses, SeveralClausesAreReadInTheOrderSaid) {
  const std::vector<ReadCase> cases{
      {"turn on dark mode and turn off wifi", "several: [set appearance word dark] [set wifi off]"},
      {"turn on dark mode and turn off dark mode", "none"},
      {"get my mac ready for a presentation: turn on dark mode, mute",
       "several: [set appearance word dark] [set muted on]"},
      {"i'm about to present. lock the screen", "act lockScreen"},
      {"move the dock to the left and make it bigger", "several: [set dockPosition word left] [set dockSize by 15]"},
      {"turn off wifi and turn on the coffee machine",
       "ask I can turn off wi-fi, but I didn't follow \u201Cturn on the coffee machine\u201D. What should I do there?"},
      {"mute and turn on the coffee machine",
       "ask I can turn off sound, but I didn't follow \u201Cturn on the coffee machine\u201D. What should I do there?"},
      {"turn off wifi and call my mother", "none"},
      {"turn on bluetooth and turn on night shift", "none"},
      {"turn off wifi. mute and lock the screen", "several: [set wifi off] [set muted on] [act lockScreen]"},
      {"make finder show hidden files and file extensions",
       "several: [set hiddenFiles on] [set fileExtensions on]"},
      {"make sure the sound is on at 40%", "several: [set muted off] [set volume level 40]"},
      {"dark mode", "none"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(orderText(MacWords::clauses(*MacWords::normalized(c.request), false)), c.read) << c.request;
  }
  // What the clause reader leaves goes on to the readers of one clause.
  expectReadings({
      {"turn on dark mode and turn off dark mode", "pane Appearance"},
      {"turn off wifi and call my mother", "pane Wi-Fi"},
      {"I'm giving a talk, keep my mac awake for an hour", "awake 60"},
      {"turn on dark mode, open bluetooth settings", "several: [set appearance word dark] [pane Bluetooth]"},
  });
}

TEST(MacWordsClause, TerseClausesLeanOnTheTopicAndTheCarriedVerb) {
  const auto read = [](std::string clause, std::optional<std::string> topic, std::optional<std::string> verb) {
    const auto orders = MacWords::clause(clause, topic, verb, false);
    if (!orders) return std::string("none");
    std::string text;
    for (const auto& order : *orders) text += (text.empty() ? "" : "; ") + orderText(order);
    return text;
  };
  EXPECT_EQ(read("make it bigger", "the dock", std::nullopt), "set dockSize by 15");
  EXPECT_EQ(read("hidden", "the dock", std::nullopt), "set dockHides on");
  EXPECT_EQ(read("dock left", std::nullopt, std::nullopt), "set dockPosition word left");
  EXPECT_EQ(read("file extensions", std::nullopt, "show"), "set fileExtensions on");
  EXPECT_EQ(read("path bar off", "finder", std::nullopt), "set pathBar off");
  EXPECT_EQ(read("the status bar on", "finder", std::nullopt), "set statusBar on");
  EXPECT_EQ(read("volume 30", std::nullopt, std::nullopt), "set volume level 30");
  EXPECT_EQ(read("awake 2h", std::nullopt, std::nullopt), "awake 120");
  EXPECT_EQ(read("make sure the sound is on at 140%", std::nullopt, std::nullopt), "pane Sound");
  EXPECT_EQ(read("so it's quiet", std::nullopt, std::nullopt), "set muted on");
  EXPECT_EQ(read("bluetooth on", std::nullopt, std::nullopt), "pane Bluetooth (why)");
  EXPECT_EQ(read("bluetooth", "the dock", std::nullopt), "none");
}

TEST(MacWordsAwake, DurationsAndClockTimesBecomeMinutes) {
  EXPECT_EQ(MacWords::minutes("for about 2 hours"), 120);
  EXPECT_EQ(MacWords::minutes("about for 2 hours"), std::nullopt);
  EXPECT_EQ(MacWords::minutes("half an hour"), 30);
  EXPECT_EQ(MacWords::minutes("2.5 minutes"), 2.5);
  EXPECT_EQ(MacWords::minutes("0 hours and 30 minutes"), std::nullopt);
  EXPECT_EQ(MacWords::minutes("7 days"), std::nullopt);
  EXPECT_EQ(MacWords::minutes("168 hours"), 10080);

  const Calendar utc{TimeZone{"UTC"}, Locale{"en_US"}};
  const auto at = [&](int hour, int minute, int second = 0) {
    return *utc.date(2026, 12, 17) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
  };
  EXPECT_EQ(MacWords::minutesUntil("until 5pm", at(16, 0), utc), 60);
  EXPECT_EQ(MacWords::minutesUntil("until 5pm", at(17, 30), utc), 1410);
  EXPECT_EQ(MacWords::minutesUntil("until 12", at(13, 0), utc), 1380);
  EXPECT_EQ(MacWords::minutesUntil("until 12am", at(23, 0), utc), 60);
  EXPECT_EQ(MacWords::minutesUntil("until 12pm", at(11, 0), utc), 60);
  EXPECT_EQ(MacWords::minutesUntil("until 17:30", at(17, 30), utc), 1440);
  EXPECT_EQ(MacWords::minutesUntil("until 5 tonight", at(10, 0), utc), 420);
  EXPECT_EQ(MacWords::minutesUntil("until 17:00", at(16, 58, 30), utc), 2);
  EXPECT_EQ(MacWords::minutesUntil("until 13pm", at(10, 0), utc), std::nullopt);
  EXPECT_EQ(MacWords::minutesUntil("until 24", at(10, 0), utc), std::nullopt);

  const auto order = MacWords::awakeOrder("stay awake until 5pm", at(16, 0), utc);
  EXPECT_EQ(orderText(order), "awake 60");
}

TEST(MacWordsTopics, ClausesNameTheirTopic) {
  EXPECT_EQ(MacWords::topicSetting("how do i change the volume"), MacSetting::volume);
  EXPECT_EQ(MacWords::topicSetting("where is the dock"), MacSetting::dockHides);
  EXPECT_EQ(MacWords::topicSetting("night shift"), std::nullopt);
  EXPECT_EQ(MacWords::topicSetting("change the sounds"), std::nullopt);
  EXPECT_EQ(MacWords::topicNoun("show hidden files in finder"), "finder");
  EXPECT_EQ(MacWords::topicNoun("turn the sound down"), "the sound");
  EXPECT_EQ(MacWords::topicNoun("turn on night shift"), std::nullopt);
  EXPECT_EQ(MacWords::preamble("mute: now").first, "mute: now");
  EXPECT_EQ(MacWords::preamble("dock: left and bigger"),
            (std::pair<std::string, std::optional<std::string>>{"left and bigger", "the dock"}));
  EXPECT_EQ(MacWords::splitClauses("mute, dark mode and then lock"),
            (std::vector<std::string>{"mute", "dark mode", "lock"}));
}

TEST(MacOrders, EqualityAndHashingGoByValue) {
  const auto set = [](MacSetting setting, MacTarget target) { return MacOrder{MacOrder::Set{setting, target}}; };
  const MacOrder a = set(MacSetting::volume, {MacTarget::Level{50}});
  const MacOrder b = set(MacSetting::volume, {MacTarget::By{50}});
  EXPECT_NE(a, b);
  EXPECT_NE(MacOrder(MacOrder::Several{{a, b}}), MacOrder(MacOrder::Several{{b, a}}));
  EXPECT_EQ(MacOrder(MacOrder::Several{{a, b}}), MacOrder(MacOrder::Several{{a, b}}));
  EXPECT_EQ(std::hash<MacOrder>{}(MacOrder::Several{{a, b}}), std::hash<MacOrder>{}(MacOrder::Several{{a, b}}));
  EXPECT_NE(MacOrder(MacOrder::Awake{std::nullopt, false, false}), MacOrder(MacOrder::Awake{0.0, false, false}));
  EXPECT_NE(MacOrder(MacOrder::Question{MacQuestion{MacQuestion::Setting{MacSetting::appearance, std::nullopt}}}),
            MacOrder(MacOrder::Question{
                MacQuestion{MacQuestion::Setting{MacSetting::appearance, SettingValue::ofText("dark")}}}));
  const MacOrder nan = set(MacSetting::volume, {MacTarget::Level{std::nan("")}});
  EXPECT_NE(nan, nan);
}

}  // namespace
}  // namespace ostrin::tools
