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

}  // namespace
}  // namespace ostrin::tools
