#include "OstrinSpec/Language/AppNames.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

TEST(AppNames, DistanceCountsEditsAndSwapsOfCharacters) {
  struct Case {
    const char* first;
    const char* second;
    int distance;
  };
  const Case cases[] = {
      {"spotfy", "spotify", 1},
      {"obsidain", "obsidian", 1},  // a swap of neighbours
      {"kitten", "mitten", 1},
      {"abc", "abcdef", 3},  // too far apart in length to compute
      {"", "", 0},
      {"", "ab", 2},
      {"ab", "", 2},
      {"ca", "abc", 3},  // no substring is edited twice
      {"caf\u00E9", "cafe\u0301", 0},
      {"caf\u00E9", "cafe", 1},
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467x", "x", 1},
      {"kitten", "sitting", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AppNames::distance(c.first, c.second), c.distance) << c.first << " / " << c.second;
  }
}

TEST(AppNames, RequestsNameAppsByWordAliasOrTypo) {
  struct Case {
    const char* app;
    const char* request;
    bool named;
  };
  const Case cases[] = {
      {"Google Chrome.app", "open chrome", true},
      {"Visual Studio Code", "open vscode", true},
      {"Activity Monitor", "open task manager", true},
      {"Activity Monitor", "open the task  manager!", true},
      {"Activity Monitor", "open task", false},
      {"Spotify", "quit spotfy", true},
      {"Google Chrome", "open googlechrom", true},
      {"Microsoft Word", "open microsfot", true},
      {"Microsoft Word", "open word", true},  // its word, and its alias
      {"TV", "open tv", false},
      {"Mail", "open mal", false},
      {"Calculator", "open calc", true},
      {"Calculator", "open calcu", false},
      {"System Settings", "open the settings", true},
      {"System Settings", "open prefs", true},
      {"System Settings.app", "open System Preferences", true},
      {"Microsoft Teams (work or school)", "join on teams", true},
      {"zoom.us", "start a zoom call", true},
      {"App Store", "open the app store", true},  // "app" alone is no significant word
      {"App Store", "open the app", false},
      {"Adobe Photoshop 2025", "open photoshop", true},
      {"Photos", "open my photo library", true},  // one edit from "photos"
      {"Photos", "open my phone", false},
      {"Preview", "open the review", true},
      {"Safari", "open Finder", false},
      {"Obsidian", "open obsidain", true},
      {"Messages", "reply to the texts", true},
      {"Messages", "texts", true},
      {"Music", "play it on apple music", true},
      {"FaceTime", "facetime mom", true},
      {"Notes", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(AppNames::matches(c.app, c.request), c.named) << c.app << " / " << c.request;
}

TEST(AppNames, EverySpokenNameNamesItsApps) {
  for (const auto& [spoken, apps] : AppNames::aliases()) {
    EXPECT_FALSE(apps.empty()) << spoken;
    for (const std::string& app : apps) EXPECT_TRUE(AppNames::matches(app, "open " + spoken)) << spoken << " " << app;
  }
  ASSERT_TRUE(AppNames::aliases().contains("teams"));
  EXPECT_EQ(AppNames::aliases().at("teams"),
            (std::vector<std::string>{"Microsoft Teams", "Microsoft Teams (work or school)"}));
}

}  // namespace
}  // namespace ostrin
