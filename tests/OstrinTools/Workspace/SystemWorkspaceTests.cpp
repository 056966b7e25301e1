#include "MadeApps.hpp"
#include "OstrinTools/Workspace/SystemWorkspace.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

std::vector<std::string> names(const std::vector<MacApp>& apps) {
  std::vector<std::string> out;
  for (const auto& app : apps) out.push_back(app.name);
  return out;
}

TEST(SystemWorkspace, SearchesByNameFindOnlyInstalledAppsBeginningWithTheWords) {
  std::vector<MacApp> installed{installedApp("Safari"), installedApp("safari tools"), installedApp("Text Editor"),
                                installedApp("Mail")};
  struct Case {
    std::string words;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"Safari", {"Safari", "safari tools"}},
      {"  \"SAF*\" ", {"Safari", "safari tools"}},
      {"text", {"Text Editor"}},
      {"editor", {}},
      {"s", {}},
      {"\"*'\\", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(names(appsBeginningWith(installed, c.words)), c.expected) << c.words;

  std::vector<MacApp> many;
  for (int i = 0; i < 25; ++i) many.push_back(installedApp("Zed " + std::to_string(i)));
  EXPECT_EQ(appsBeginningWith(many, "zed").size(), 20u);
}

TEST(SystemWorkspace, EachLinkOperationOpensOnlyItsOwnKind) {
  const std::string settings = "Only links to System Settings are opened, not ";
  struct Case {
    LinkKind kind;
    std::string link;
    std::optional<std::string> refusal;
  };
  const std::vector<Case> cases{
      {LinkKind::settings, "X-Apple.SystemPreferences:com.apple.Wi-Fi-Settings.extension", std::nullopt},
      {LinkKind::settings, "HTTPS://example.com", settings + "HTTPS."},
      {LinkKind::settings, "no scheme here", settings + "this kind of link."},
      {LinkKind::webPage, "HTTPS://example.com/a?b", std::nullopt},
      {LinkKind::webPage, "http://example.com", "Only https web pages are opened here."},
      {LinkKind::webPage, "https:///path", "Only https web pages are opened here."},
      {LinkKind::maps, "MAPS://?q=cafe", std::nullopt},
      {LinkKind::maps, "https://maps.example.com", "Only Apple Maps links are opened here."},
      {LinkKind::webSearch, "x-web-search://?cats", std::nullopt},
      {LinkKind::webSearch, "https://search.example.com", "Only Safari's web search is opened here."},
      {LinkKind::supportMail, "MAILTO:Support@Ostrin-Kivo.org?Subject=Hi&body=There", std::nullopt},
      {LinkKind::supportMail, "mailto:support@ostrin-kivo.org", std::nullopt},
      {LinkKind::supportMail, "mailto:support@ostrin-kivo.org?cc=other@example.com",
       "Only an email to Ostrin's support is opened here."},
      {LinkKind::supportMail, "mailto:someone@example.com", "Only an email to Ostrin's support is opened here."},
  };
  for (const auto& c : cases) EXPECT_EQ(linkRefusal(c.kind, c.link), c.refusal) << c.link;
}

TEST(SystemWorkspace, LinksOfTheOtherPlatformAreRefusedWithTheirSentence) {
  SystemWorkspace workspace("/nonexistent-home");
  const auto reason = [&](auto&& open) -> std::optional<std::string> {
    try {
      open();
    } catch (const WorkspaceRefusal& refusal) {
      return refusal.reason;
    }
    return std::nullopt;
  };
  EXPECT_EQ(reason([&] { workspace.openMapsLink("maps://?q=cafe"); }), "Only Apple Maps links are opened here.");
  EXPECT_EQ(reason([&] { workspace.openWebSearch("x-web-search://?cats"); }),
            "Only Safari's web search is opened here.");
  EXPECT_EQ(reason([&] { workspace.openWebPage("http://example.com"); }), "Only https web pages are opened here.");
  EXPECT_EQ(reason([&] { workspace.openSettingsLink("ftp://x"); }),
            "Only links to System Settings are opened, not ftp.");
  EXPECT_EQ(workspace.settingsPaneIdentifiers(), std::nullopt);
  MadeWorkspace made;
  EXPECT_THROW(made.setDesktopPicture("/tmp/p.png"), WorkspaceRefusal);
  EXPECT_EQ(made.desktopPictureURL(), std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
