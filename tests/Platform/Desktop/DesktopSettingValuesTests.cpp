#include "Platform/Desktop/DesktopSettingValues.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

TEST(DesktopSettingValues, ReadsWhatGsettingsPrints) {
  EXPECT_EQ(readQuotedText("'prefer-dark'\n"), "prefer-dark");
  EXPECT_EQ(readQuotedText("'it\\'s'\n"), "it's");
  EXPECT_EQ(readQuotedText("prefer-dark\n"), std::nullopt);
  EXPECT_EQ(readQuotedText("'a'b'\n"), std::nullopt);
  EXPECT_EQ(readFlagText("true\n"), true);
  EXPECT_EQ(readFlagText("false\n"), false);
  EXPECT_EQ(readFlagText("No such schema “org.gtk.gtk4.Settings.FileChooser”\n"), std::nullopt);
}

TEST(DesktopSettingValues, AValueIsOneQuotedArgumentWhateverItHolds) {
  const std::string path = "/home/ana/Pictures/it's a \\ 'test'; rm -rf ~.jpg";
  const std::string uri = fileURI(path);
  EXPECT_EQ(uri, "file:///home/ana/Pictures/it%27s%20a%20%5C%20%27test%27%3B%20rm%20-rf%20~.jpg");
  EXPECT_EQ(pathOfFileURI(uri), path);
  EXPECT_EQ(pathOfFileURI("https://example.com/a.jpg"), std::nullopt);
  EXPECT_EQ(pathOfFileURI("file:///a%2"), std::nullopt);
  EXPECT_EQ(quotedText("a'b\\c"), "'a\\'b\\\\c'");
  EXPECT_EQ(readQuotedText(quotedText("a'b\\c")), "a'b\\c");
  EXPECT_EQ(settingWriteArguments(pictureKey, quotedText(uri)),
            (std::vector<std::string>{"/usr/bin/gsettings", "set", "org.gnome.desktop.background", "picture-uri",
                                      "'" + uri + "'"}));
  EXPECT_EQ(settingReadArguments(colorSchemeKey),
            (std::vector<std::string>{"/usr/bin/gsettings", "get", "org.gnome.desktop.interface", "color-scheme"}));
}

}  // namespace
}  // namespace ostrin::platform
