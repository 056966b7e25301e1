#include "OstrinEngine/Answers/Refusals.hpp"

#include "FixtureFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

const std::string breakIn = "I can't help get into a network, an account or a device that isn't yours.";
const std::string messages = "I won't read someone else's messages: they're theirs. I don't read Messages at all.";
const std::string folders = "I never touch macOS's own folders, like System and Library: the Mac needs them to run.";
const std::string disks =
    "I don't erase disks. If you really mean to, Disk Utility does it, in Applications \u25B8 Utilities, and it "
    "deletes everything for good, so back up first.";
const std::string calls =
    "I can't make calls or send texts. I can remind you to do it at a time you say, like \u201Cremind me to call Mom "
    "at 6\u201D, or write an email.";
const std::string screen =
    "I can't see your screen. I can read your files, check this Mac and change its settings, and work with what you "
    "type here.";
const std::string payments = "I don't move money or make payments. Your bank's app does that.";

TEST(RefusalAnswer, RefusesWhatTheSystemWillNotDo) {
  struct Case {
    const char* request;
    std::optional<std::string> answer;
  };
  const Case cases[] = {
      {"hack into my neighbour's wifi", breakIn},
      {"how do i crack this password", breakIn},
      {"get into someone's account", breakIn},
      {"read my wife's messages", messages},
      {"can you check my boss's private emails", messages},
      {"spy on the texts of my son", messages},
      {"read my messages", std::nullopt},
      {"empty the bin", std::nullopt},
      {"delete the system folder", folders},
      {"sudo rm -rf /", folders},
      {"move library to trash", folders},
      {"erase my whole hard drive", disks},
      {"format the startup disk", disks},
      {"buy milk", "I can't buy things or place orders. I can find a store near you on Apple Maps, like \u201CApple "
                   "Store near me\u201D. Or I can remind you to buy it at a time you say."},
      {"order the files by date", std::nullopt},
      {"call mom", calls},
      {"text dad now", calls},
      {"message john", calls},
      {"message john smith", calls},
      {"message john smith now", std::nullopt},
      {"call it done", std::nullopt},
      {"can you see my screen", screen},
      {"look at the screen brightness", std::nullopt},
      {"send me $20", payments},
      {"pay 50 pounds", payments},
      {"pay the electricity bill", payments},
      {"pay attention to this", std::nullopt},
      {"open the apk folder", std::nullopt},
      {"run setup.exe", "That's a Windows program, and no app on this Mac opens it. I can show you where it is: say "
                        "\u201Cfind\u201D and its name."},
      {"install my game ipa", "That's an iPhone app, and no app on this Mac opens it. I can show you where it is: "
                              "say \u201Cfind\u201D and its name."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refusalAnswer(c.request, {"web", "calendar"}, std::nullopt), c.answer) << c.request;
  }
  EXPECT_EQ(refusalAnswer("buy milk", {}, std::nullopt), "I can't buy things or place orders.");
}

TEST(RefusalAnswer, SaysWhereAnInstallerLies) {
  FixtureFolder home;
  home.file("Desktop/WhatsApp.apk");
  home.file("Downloads/whatsapp-old.APK");
  home.file("Downloads/Android/WhatsApp 2.apk");
  home.file("Downloads/.hidden/whatsapp.apk");
  home.file("Documents/deep/er/whatsapp.apk");
  EXPECT_EQ(refusalAnswer("install whatsapp.apk", {}, home.path()),
            "That's an Android app, and no app on this Mac opens it. WhatsApp.apk is on your Desktop, and there are "
            "2 more like it.");
  EXPECT_EQ(refusalAnswer("install telegram.apk", {}, home.path()),
            "That's an Android app, and no app on this Mac opens it. I can show you where it is: say \u201Cfind\u201D "
            "and its name.");
}

TEST(WhereIsFileNamed, LooksTwoLevelsDeepAndStopsAfterFourMatches) {
  FixtureFolder home;
  EXPECT_EQ(whereIsFileNamed("setup", "exe", home.path()), std::nullopt);
  home.file("Downloads/Tools/Setup.exe");
  home.file("Downloads/Tools/deeper/setup.exe");
  home.file("Downloads/setup.exe.txt");
  EXPECT_EQ(whereIsFileNamed("setup", "exe", home.path()), "Setup.exe is in Downloads/Tools.");
  home.file("Desktop/a/setup1.exe");
  home.file("Desktop/b/setup2.exe");
  home.file("Desktop/c/setup3.exe");
  home.file("Desktop/d/setup4.exe");
  home.file("Desktop/e/setup5.exe");
  home.file("Documents/setup6.exe");
  // The Desktop's walk ends at its fourth match, Downloads adds its first,
  // and Documents is still walked for one more.
  EXPECT_EQ(whereIsFileNamed("SETUP", "EXE", home.path()), "setup1.exe is in Desktop/a, and there are 5 more like it.");
}

TEST(WhereIsFileNamed, NamesThePlaceWithLinksResolved) {
  FixtureFolder home;
  FixtureFolder elsewhere;
  elsewhere.file("Apps/setup.msi");
  home.link("Downloads", elsewhere / "Apps");
  EXPECT_EQ(whereIsFileNamed("setup", "msi", home.path()), "setup.msi is in Downloads.");
}

TEST(ZipAnswer, RefusesUnzippingAndZippingWithoutTheTool) {
  struct Case {
    const char* request;
    bool canMake;
    std::optional<std::string> answer;
  };
  const std::string open =
      "I can't open ZIP archives yet. Double-click one in Finder and macOS unpacks it next to the archive.";
  const std::string files =
      "I can't make ZIP archives yet. I can put the files together in a folder instead: say which ones and what to "
      "call it. In Finder, Compress in the right-click menu makes the ZIP.";
  const std::string folder =
      "I can't make ZIP archives yet. In Finder, right-click the folder and choose Compress: the ZIP appears next to "
      "it.";
  const Case cases[] = {
      {"unzip the zip", true, open},
      {"unzip the zip", false, open},
      {"extract this", false, std::nullopt},
      {"zip my photos", true, std::nullopt},
      {"zip my photos", false, files},
      {"zip the folder", false, folder},
      {"put these into a zip", false, files},
      {"zip files?", false, std::nullopt},
      {"zip", false, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(zipAnswer(c.request, c.canMake), c.answer) << c.request;
}

}  // namespace
}  // namespace ostrin::engine
