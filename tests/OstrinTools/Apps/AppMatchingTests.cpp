#include "MadeApps.hpp"
#include "OstrinTools/Apps/AppMatching.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools::AppRequests {
namespace {

std::vector<std::string> names(const Match& match) {
  std::vector<std::string> out;
  for (const auto& app : match.apps) out.push_back(app.name);
  return out;
}

TEST(AppMatching, SpokenNamesFindTheirAppThroughEachTry) {
  const std::vector<MacApp> apps{
      installedApp("Safari", true, "org.example.Safari.desktop"), installedApp("Google Chrome"),
      installedApp("Activity Monitor"), installedApp("Photos"), installedApp("Photo Booth"),
      installedApp("TextEdit"), installedApp("Calendar"), installedApp("Microsoft Word"),
      installedApp("Microsoft Excel"), installedApp("Microsoft PowerPoint"), installedApp("Microsoft Outlook"),
      installedApp("Microsoft Teams"), installedApp("VLC")};
  struct Case {
    std::string spoken;
    bool fuzzy;
    Match::Kind kind;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"Safari", true, Match::Kind::one, {"Safari"}},
      {"  SAFARI ", true, Match::Kind::one, {"Safari"}},
      {"Safari.app", true, Match::Kind::one, {"Safari"}},
      {"ORG.example.safari.desktop", true, Match::Kind::one, {"Safari"}},
      {"task manager", true, Match::Kind::one, {"Activity Monitor"}},
      {"chrome", true, Match::Kind::one, {"Google Chrome"}},
      {"photo", true, Match::Kind::one, {"Photo Booth"}},
      {"microsoft", true, Match::Kind::several,
       {"Microsoft Word", "Microsoft Excel", "Microsoft PowerPoint", "Microsoft Outlook"}},
      {"chrome browser", true, Match::Kind::one, {"Google Chrome"}},
      {"vlc player", true, Match::Kind::one, {"VLC"}},
      {"a player", true, Match::Kind::none, {}},
      {"text edit", false, Match::Kind::one, {"TextEdit"}},
      {"safri", true, Match::Kind::one, {"Safari"}},
      {"safri", false, Match::Kind::none, {}},
      {"calender", true, Match::Kind::one, {"Calendar"}},
      {"mal", true, Match::Kind::none, {}},
      {"", true, Match::Kind::none, {}},
      {"   ", true, Match::Kind::none, {}},
      {".app", true, Match::Kind::none, {}},
  };
  for (const auto& c : cases) {
    const Match found = match(c.spoken, apps, c.fuzzy);
    EXPECT_EQ(found.kind, c.kind) << c.spoken;
    EXPECT_EQ(names(found), c.expected) << c.spoken;
  }
  EXPECT_EQ(match("safari", {}, true).kind, Match::Kind::none);
}

TEST(AppMatching, TheRunningCopyThenThePersonsOwnIsPreferred) {
  const MacApp installed = installedApp("Safari");
  const MacApp running = runningApp("Safari", 42);
  const auto found = match("safari", {installed, running}, true);
  ASSERT_EQ(found.kind, Match::Kind::one);
  EXPECT_EQ(found.apps.front().processIdentifier, 42);

  const MacApp system = installedApp("Editor", true);
  const MacApp own = installedApp("Editor", false);
  EXPECT_EQ(preferred({system, own})->location, own.location);
  EXPECT_EQ(preferred({own, system})->location, own.location);
  const MacApp otherSystem = installedApp("Editor", true, "org.other.Editor.desktop");
  EXPECT_EQ(preferred({system, otherSystem})->bundleIdentifier, system.bundleIdentifier);
  EXPECT_EQ(preferred({}), std::nullopt);
  EXPECT_EQ(distinctByName({installedApp("Notes"), installedApp("notes"), installedApp("Mail")}).size(), 2u);
}

}  // namespace
}  // namespace ostrin::tools::AppRequests
