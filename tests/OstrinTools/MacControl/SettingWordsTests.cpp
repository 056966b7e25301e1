#include "../../Platform/TemporaryFolder.hpp"
#include "CaughtFailure.hpp"
#include "OstrinTools/MacControl/SettingWords.hpp"
#include "OstrinTools/MacControl/StandInMac.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

using namespace SettingWords;

struct ParseCase {
  MacSetting setting;
  std::string text;
  std::optional<SettingValue> previous;
  std::optional<SettingValue> value;
  ToolFailure::Kind kind = ToolFailure::Kind::invalid;
  std::string message;
};

TEST(SettingWords, NamedTakesOnlyTheExactKey) {
  EXPECT_EQ(named("wifi"), MacSetting::wifi);
  for (const char* text : {"WiFi", "Wi-Fi", "wifi ", "Volume"}) EXPECT_EQ(named(text), std::nullopt) << text;
}

TEST(SettingWords, ReadsValueTextsAndRefusesWhatDoesNotFit) {
  platform::TemporaryFolder home;
  home.file("Pictures/Lake.jpg", "jpeg");
  home.file("notes.txt", "text");
  home.folder("Desktop");
  StandInMac mac(home.path(), std::nullopt, false);
  const auto level = [](double value) { return std::optional<SettingValue>(SettingValue::ofLevel(value)); };
  const ParseCase cases[] = {
      {MacSetting::appearance, "Dark", {}, SettingValue::ofText("dark"), ToolFailure::Kind::invalid, ""},
      {MacSetting::appearance, "dim", {}, {}, ToolFailure::Kind::invalid,
       "Ostrin sets the appearance to Dark or Light, not dim."},
      {MacSetting::volume, "+10", level(95), SettingValue::ofLevel(100), ToolFailure::Kind::invalid, ""},
      {MacSetting::volume, "-200", level(50), SettingValue::ofLevel(0), ToolFailure::Kind::invalid, ""},
      {MacSetting::volume, "+2.5", level(40), SettingValue::ofLevel(43), ToolFailure::Kind::invalid, ""},
      {MacSetting::volume, "+ten", level(40), {}, ToolFailure::Kind::invalid,
       "The volume is a level from 0 to 100, not +ten."},
      {MacSetting::volume, "-5", {}, {}, ToolFailure::Kind::precondition,
       "The volume can't be read, so it can't be turned up or down from where it is."},
      {MacSetting::volume, "50%", {}, SettingValue::ofLevel(50), ToolFailure::Kind::invalid, ""},
      {MacSetting::volume, "62.5", {}, SettingValue::ofLevel(62.5), ToolFailure::Kind::invalid, ""},
      {MacSetting::volume, "100", {}, SettingValue::ofLevel(100), ToolFailure::Kind::invalid, ""},
      {MacSetting::volume, "0", {}, SettingValue::ofLevel(0), ToolFailure::Kind::invalid, ""},
      {MacSetting::volume, "150", {}, {}, ToolFailure::Kind::invalid,
       "The volume is a level from 0 to 100, not 150."},
      {MacSetting::dockSize, "-0.5%", {}, {}, ToolFailure::Kind::invalid,
       "The dock size is a level from 0 to 100, not -0.5%."},
      {MacSetting::dockSize, "1,000", {}, {}, ToolFailure::Kind::invalid,
       "The dock size is a level from 0 to 100, not 1,000."},
      {MacSetting::screenshotFormat, "JPG", {}, SettingValue::ofText("jpg"), ToolFailure::Kind::invalid, ""},
      {MacSetting::screenshotFormat, "jpeg", {}, {}, ToolFailure::Kind::invalid,
       "Screenshots can be saved as PNG, JPEG, HEIC, PDF, TIFF or GIF, not jpeg."},
      {MacSetting::dockPosition, "Left", {}, SettingValue::ofText("left"), ToolFailure::Kind::invalid, ""},
      {MacSetting::dockPosition, "top", {}, {}, ToolFailure::Kind::invalid,
       "The Dock sits on the left, the bottom or the right, not top."},
      {MacSetting::wifi, "ON", {}, SettingValue::ofFlag(true), ToolFailure::Kind::invalid, ""},
      {MacSetting::muted, "maybe", {}, {}, ToolFailure::Kind::invalid, "Sound is on or off, not maybe."},
      {MacSetting::defaultBrowser, "safari", {}, SettingValue::ofText("Safari"), ToolFailure::Kind::invalid, ""},
      {MacSetting::defaultBrowser, "Chrome", {}, {}, ToolFailure::Kind::notFound,
       "Chrome isn't a browser on this Mac. The browsers here are Google Chrome or Safari."},
      {MacSetting::wallpaper, "~/Pictures/Lake.jpg", {}, SettingValue::ofText(home.path() + "/Pictures/Lake.jpg"), ToolFailure::Kind::invalid, ""},
      {MacSetting::wallpaper, "~/Pictures", {}, {}, ToolFailure::Kind::notFound,
       "Pictures isn't there anymore, so it can't be the wallpaper."},
      {MacSetting::wallpaper, home.path() + "/notes.txt", {}, {}, ToolFailure::Kind::invalid,
       "notes.txt isn't a picture, so it can't be the wallpaper."},
      {MacSetting::screenshotFolder, "~/Desktop", {}, SettingValue::ofText(home.path() + "/Desktop"), ToolFailure::Kind::invalid, ""},
      {MacSetting::screenshotFolder, "~/notes.txt", {}, {}, ToolFailure::Kind::notFound,
       "There's no folder at " + home.path() + "/notes.txt, so screenshots can't be saved there."},
  };
  for (const auto& c : cases) {
    if (c.value) {
      EXPECT_EQ(parseValue(c.setting, c.text, c.previous, mac, home.path()), *c.value) << c.text;
    } else {
      EXPECT_EQ(failureOf([&] { parseValue(c.setting, c.text, c.previous, mac, home.path()); }),
                ToolFailure(c.kind, c.message))
          << c.text;
    }
  }
}

TEST(SettingWords, SentencesOfAChange) {
  const auto on = SettingValue::ofFlag(true);
  const auto off = SettingValue::ofFlag(false);
  EXPECT_EQ(changeSentence(MacSetting::wifi, on, false), "Turn on Wi-Fi");
  EXPECT_EQ(changeSentence(MacSetting::wifi, on, true), "Turned on Wi-Fi");
  EXPECT_EQ(changeSentence(MacSetting::volume, SettingValue::ofLevel(40), false), "Set the volume to 40%");
  EXPECT_EQ(changeSentence(MacSetting::hiddenFiles, off, true), "Hid hidden files in Finder");
  EXPECT_EQ(changeSentence(MacSetting::dockHides, on, true), "Set the Dock to hide automatically");
  EXPECT_EQ(changeSentence(MacSetting::defaultBrowser, SettingValue::ofText("Safari"), false),
            "Make Safari the default browser");
  EXPECT_EQ(nowSentence(MacSetting::dockSize, SettingValue::ofLevel(64), SettingValue::ofLevel(48)),
            "The Dock's size is 64% now. It was 48%.");
  EXPECT_EQ(nowSentence(MacSetting::dockSize, SettingValue::ofLevel(64), std::nullopt), "The Dock's size is 64% now.");
  EXPECT_EQ(nowSentence(MacSetting::volume, SettingValue::ofLevel(100), SettingValue::ofLevel(95)),
            "The volume is at 100% now. It was 95%.");
  EXPECT_EQ(alreadySentence(MacSetting::wifi, off),
            "Wi-Fi is off already. Say “turn on Wi-Fi” to turn it back on.");
  EXPECT_EQ(alreadySentence(MacSetting::dockSize, SettingValue::ofLevel(64)), "The Dock's size is 64% already.");
  EXPECT_EQ(alreadySentence(MacSetting::hiddenFiles, off), "Finder hides hidden files again.");
  EXPECT_EQ(alreadySentence(MacSetting::volume, SettingValue::ofLevel(49.6)), "The volume is already at 50%.");
  EXPECT_EQ(undoTitle(MacSetting::volume, SettingValue::ofLevel(40)), "Put the volume back to 40%");
  EXPECT_EQ(undoTitle(MacSetting::appearance, SettingValue::ofText("dark")), "Put the appearance back to Dark");
  EXPECT_EQ(undoTitle(MacSetting::wifi, off), "Turned Wi-Fi back off");
  EXPECT_EQ(againSentence(MacSetting::dockPosition, SettingValue::ofText("right")), "The Dock is back on the right.");
  EXPECT_EQ(againSentence(MacSetting::wifi, on), "Wi-Fi is back on.");
}

TEST(SettingWords, CardRowsCarryLevelsAndPictures) {
  const auto row = changedRow(MacSetting::volume, SettingValue::ofLevel(40), SettingValue::ofLevel(25));
  EXPECT_EQ(row.now, "40%");
  EXPECT_EQ(row.before, "25%");
  EXPECT_EQ(row.level, 0.4);
  EXPECT_EQ(row.beforeLevel, 0.25);
  const auto picture = changedRow(MacSetting::wallpaper, SettingValue::ofText("/p/Lake.jpg"), std::nullopt);
  EXPECT_EQ(picture.now, "Lake.jpg");
  EXPECT_EQ(picture.file, "/p/Lake.jpg");
  EXPECT_EQ(picture.before, std::nullopt);
}

TEST(SettingWords, DownloadNamesDropAPartialEnding) {
  EXPECT_EQ(downloadName("/d/movie.mp4.crdownload"), "movie.mp4");
  EXPECT_EQ(downloadName("/d/report.pdf"), "report.pdf");
  EXPECT_EQ(downloadName("/d/archive.PART"), "archive");
}

}  // namespace
}  // namespace ostrin::tools
