#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/SettingValue.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(SettingValue, PlainTextWritesWholeLevelsWithoutAFraction) {
  EXPECT_EQ(SettingValue::ofFlag(true).text(), "true");
  EXPECT_EQ(SettingValue::ofFlag(false).text(), "false");
  EXPECT_EQ(SettingValue::ofLevel(50.0).text(), "50");
  EXPECT_EQ(SettingValue::ofLevel(40.5).text(), "40.5");
  EXPECT_EQ(SettingValue::ofLevel(0.1).text(), "0.1");
  EXPECT_EQ(SettingValue::ofText("/Users/ana/Pictures/a b.jpg").text(), "/Users/ana/Pictures/a b.jpg");
}

TEST(SettingValue, WordsFollowTheSetting) {
  struct WordsCase {
    MacSetting setting;
    SettingValue value;
    std::string words;
  };
  const WordsCase cases[] = {
      {MacSetting::muted, SettingValue::ofFlag(true), "Muted"},
      {MacSetting::muted, SettingValue::ofFlag(false), "On"},
      {MacSetting::dockHides, SettingValue::ofFlag(true), "Hides automatically"},
      {MacSetting::dockHides, SettingValue::ofFlag(false), "Always shown"},
      {MacSetting::wifi, SettingValue::ofFlag(false), "Off"},
      {MacSetting::volume, SettingValue::ofLevel(42.5), "43%"},
      {MacSetting::dockSize, SettingValue::ofLevel(29.4), "29%"},
      {MacSetting::appearance, SettingValue::ofText("dark"), "Dark"},
      {MacSetting::dockPosition, SettingValue::ofText("left"), "Left"},
      {MacSetting::wallpaper, SettingValue::ofText("/home/ana/Pictures/Lake.jpg"), "Lake.jpg"},
      {MacSetting::screenshotFolder, SettingValue::ofText("/home/ana/Desktop/"), "Desktop"},
      {MacSetting::screenshotFormat, SettingValue::ofText("jpg"), "JPEG"},
      {MacSetting::screenshotFormat, SettingValue::ofText("heic"), "HEIC"},
      {MacSetting::defaultBrowser, SettingValue::ofText("Firefox"), "Firefox"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.words(c.setting), c.words) << key(c.setting);
}

TEST(SettingValue, MatchesWithinTheSystemsRounding) {
  EXPECT_TRUE(SettingValue::ofLevel(49.6).matches(SettingValue::ofLevel(50)));
  EXPECT_FALSE(SettingValue::ofLevel(49.2).matches(SettingValue::ofLevel(50)));
  EXPECT_TRUE(SettingValue::ofText("Dark").matches(SettingValue::ofText("dark")));
  EXPECT_TRUE(SettingValue::ofText("/home/ana/./Desktop/").matches(SettingValue::ofText("/home/ana/Desktop")));
  EXPECT_FALSE(SettingValue::ofText("/home/ana/Desktop").matches(SettingValue::ofText("/home/ana/Documents")));
  EXPECT_FALSE(SettingValue::ofFlag(true).matches(SettingValue::ofLevel(1)));
  EXPECT_FALSE(SettingValue::ofText("true").matches(SettingValue::ofFlag(true)));
}

TEST(SettingValue, TitlesAndKeysNameEachSetting) {
  EXPECT_EQ(title(MacSetting::muted), "Sound");
  EXPECT_EQ(title(MacSetting::dockHides), "Dock");
  EXPECT_EQ(title(MacSetting::screenshotFolder), "Screenshots");
  EXPECT_EQ(key(MacSetting::defaultBrowser), "defaultBrowser");
}

TEST(SettingValue, CodesAsOneCase) {
  EXPECT_EQ(encodedText(SettingValue::ofLevel(30)), R"({"level":{"_0":30}})");
  for (const auto& value : {SettingValue::ofFlag(true), SettingValue::ofLevel(12.5), SettingValue::ofText("dark")}) {
    EXPECT_EQ(decodedFromText<SettingValue>(encodedText(value)), value);
  }
}

}  // namespace
}  // namespace ostrin
