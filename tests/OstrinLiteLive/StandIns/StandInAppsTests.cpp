#include "OstrinLiteLive/StandIns/StandInApps.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace ostrin::live {
namespace {

using platform::contentsOf;
using platform::TemporaryFolder;

std::optional<tools::MacApp> runningNamed(StandInApps& apps, std::string_view name) {
  for (auto& app : apps.runningApps()) {
    if (app.name == name) return app;
  }
  return std::nullopt;
}

std::vector<std::string> frontmost(StandInApps& apps) {
  std::vector<std::string> names;
  for (const auto& app : apps.runningApps()) {
    if (app.isFrontmost == true) names.push_back(app.name);
  }
  return names;
}

TEST(StandInApps, StartsWithItsCatalogueAndSixRunningApps) {
  StandInApps apps(std::nullopt);
  const auto installed = apps.installedApps();
  ASSERT_EQ(installed.size(), 42u);
  EXPECT_EQ(installed.front().name, "Ostrin");
  EXPECT_EQ(installed[12].location, "/Applications/Safari.app");
  EXPECT_EQ(installed[38].location, "/System/Applications/Utilities/Activity Monitor.app");
  EXPECT_EQ(installed.back().location, "/System/Library/CoreServices/Finder.app");
  std::vector<std::pair<std::string, std::int32_t>> running;
  for (const auto& app : apps.runningApps()) running.emplace_back(app.name, *app.processIdentifier);
  EXPECT_EQ(running, (std::vector<std::pair<std::string, std::int32_t>>{{"Ostrin", ::getpid()},
                                                                        {"Safari", 501},
                                                                        {"Slack", 503},
                                                                        {"Spotify", 504},
                                                                        {"Mail", 502},
                                                                        {"Finder", 320}}));
  EXPECT_EQ(frontmost(apps), std::vector<std::string>{"Ostrin"});
}

TEST(StandInApps, OpensAnAppByRecordingItAndBringingItToTheFront) {
  StandInApps apps(std::nullopt);
  apps.openApp("/System/Applications/Notes.app");
  const auto notes = runningNamed(apps, "Notes");
  ASSERT_TRUE(notes.has_value());
  EXPECT_EQ(notes->processIdentifier, 606);
  EXPECT_EQ(frontmost(apps), std::vector<std::string>{"Notes"});

  apps.openApp("/Applications/Safari.app");
  EXPECT_EQ(apps.runningApps().size(), 7u);
  EXPECT_EQ(frontmost(apps), std::vector<std::string>{"Safari"});

  apps.openApp("/Applications/Nowhere.app");
  EXPECT_EQ(apps.runningApps().size(), 7u);
  EXPECT_EQ(apps.done().opened, (std::vector<std::string>{"Notes", "Safari"}));
}

TEST(StandInApps, QuitsEveryRunningEntryAtTheAppsPlace) {
  StandInApps apps(std::nullopt);
  tools::MacApp safari = *runningNamed(apps, "Safari");
  safari.processIdentifier = 9999;
  EXPECT_TRUE(apps.quitApp(safari));
  EXPECT_FALSE(runningNamed(apps, "Safari").has_value());
  tools::MacApp notes = StandInApps::catalogue()[29];
  EXPECT_TRUE(apps.quitApp(notes));
  EXPECT_EQ(apps.done().quit, (std::vector<std::string>{"Safari", "Notes"}));
}

TEST(StandInApps, OpensFilesInTheirUsualAppOnPaper) {
  struct FileCase {
    std::string file;
    std::optional<std::string> app;
    std::string recorded;
  };
  const std::vector<FileCase> cases{
      {"/s/report.PDF", std::nullopt, "/s/report.PDF in Preview"},
      {"/s/notes.weird", std::nullopt, "/s/notes.weird in its usual app"},
      {"/s/main.swift", "/Applications/Xcode.app", "/s/main.swift in Xcode"},
      {"/s/sheet.csv", std::nullopt, "/s/sheet.csv in Microsoft Excel"},
  };
  StandInApps apps(std::nullopt);
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    apps.openFile(c.file, c.app);
    expected.push_back(c.recorded);
  }
  EXPECT_EQ(apps.done().openedFiles, expected);
  EXPECT_EQ(apps.appsForFile("/s/README"), std::vector<std::string>{});
  EXPECT_EQ(apps.appsForFile("/s/a.md"), std::vector<std::string>{"/System/Applications/TextEdit.app"});
}

TEST(StandInApps, RecordsEveryLinkAndChangesNothingItCannot) {
  StandInApps apps(std::nullopt);
  EXPECT_EQ(apps.defaultAppForLink("X-Apple.SystemPreferences:com.apple.preference.security"),
            "/System/Applications/System Settings.app");
  EXPECT_EQ(apps.defaultAppForLink("https://example.org/"), std::nullopt);
  apps.openWebPage("https://example.org/");
  apps.openMapsLink("maps://?q=Paris");
  apps.openSettingsLink("x-apple.systempreferences:com.apple.Network");
  EXPECT_EQ(apps.done().links, (std::vector<std::string>{"https://example.org/", "maps://?q=Paris",
                                                         "x-apple.systempreferences:com.apple.Network"}));
  EXPECT_TRUE(apps.reveal({{"/s/a.txt", false}}));
  EXPECT_EQ(apps.done().revealed, std::vector<std::string>{"/s/a.txt"});
  EXPECT_THROW(apps.setDesktopPicture("/s/a.png"), tools::WorkspaceRefusal);
  EXPECT_THROW(apps.setDefaultBrowser("/Applications/Google Chrome.app"), tools::WorkspaceRefusal);
  EXPECT_TRUE(apps.findApps("Safari").empty());
}

TEST(StandInApps, WritesItsRecordAfterEveryActionOnly) {
  TemporaryFolder folder;
  const std::string file = folder / "support/stand-in-apps.json";
  StandInApps apps(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  apps.openApp("/System/Applications/Notes.app");
  const std::string text = contentsOf(file);
  EXPECT_LT(text.find("\"links\""), text.find("\"opened\""));
  EXPECT_LT(text.find("\"openedFiles\""), text.find("\"quit\""));
  EXPECT_EQ(decodedFromText<StandInApps::Record>(text), apps.done());
  EXPECT_EQ(apps.done().opened, std::vector<std::string>{"Notes"});
}

}  // namespace
}  // namespace ostrin::live
