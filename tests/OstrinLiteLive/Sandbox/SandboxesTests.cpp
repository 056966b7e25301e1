#include "OstrinLiteLive/Sandbox/Sandboxes.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ostrin::live {
namespace {

using platform::makeFolderAt;
using platform::makeLinkAt;
using platform::TemporaryFolder;

constexpr std::string_view tail = ". A sandbox is a folder of its own that stands in for the home folder.";

// A made-up home with its own folders, and room for sandboxes beside it.
class SandboxesTests : public testing::Test {
 protected:
  SandboxesTests() {
    makeFolderAt(home + "/Desktop");
    makeFolderAt(home + "/Documents");
    makeFolderAt(home + "/Library");
  }
  std::optional<std::string> problem(const std::string& folder) const { return Sandboxes::problem(folder, {home}); }
  std::string refusal(const std::string& shown, const std::string& reason) const {
    return shown + " is not a sandbox: " + reason + std::string(tail);
  }

  TemporaryFolder temporary;
  std::string root = Sandboxes::realPath(temporary.path());
  std::string home = root + "/home/me";
};

TEST_F(SandboxesTests, RefusesHomesWhatHoldsThemAndWhereAppsOrThePersonKeepFiles) {
  struct Case {
    std::string folder;
    std::string reason;
  };
  const std::vector<Case> cases{
      {home, "it is a home folder on this Mac"},
      {"/", "it holds the home folder " + home},
      {root + "/home", "it holds the home folder " + home},
      {home + "/Library/Caches/test", "it is in " + home + "/Library, where apps keep their own data"},
      {home + "/.config/ostrin", "it is in " + home + "/.config, where apps keep their own data"},
      {home + "/.local/share/x", "it is in " + home + "/.local, where apps keep their own data"},
      {home + "/.cache", "it is in " + home + "/.cache, where apps keep their own data"},
      {home + "/Documents", "it is in " + home + "/Documents, where the person keeps their own files"},
      {home + "/Desktop/sandbox", "it is in " + home + "/Desktop, where the person keeps their own files"},
      {"/etc", "it is in /etc, a folder of the system"},
      {"/usr/local/sandbox", "it is in /usr, a folder of the system"},
  };
  for (const auto& [folder, reason] : cases) {
    EXPECT_EQ(problem(folder), refusal(folder, reason)) << folder;
  }
}

TEST_F(SandboxesTests, AcceptsFoldersOfTheirOwn) {
  for (const auto& folder : {root + "/sandbox", home + "/Projects/sandbox", home + "/Desktop2", root + "/new/a/b"}) {
    EXPECT_EQ(problem(folder), std::nullopt) << folder;
  }
}

TEST_F(SandboxesTests, NamesTheFolderAsGivenWhenALinkLeadsToAHome) {
  const std::string link = makeLinkAt(root + "/x", home);
  EXPECT_EQ(problem(link), refusal(link, "it is a home folder on this Mac"));
  EXPECT_EQ(problem(link + "/../x"), refusal(link, "it is a home folder on this Mac"));
}

TEST_F(SandboxesTests, RefusesInnerLinksThatLeadOutside) {
  struct Case {
    std::string link;
    std::string target;
    std::string name;
  };
  // Holding, the Trash and the stand-ins' records are written through these
  // names, so a link out of the sandbox would carry their files out with it.
  const std::vector<Case> cases{
      {"Desktop", home + "/Desktop", "Desktop"},
      {"Library", home + "/Library", "Library"},
      {".ostrin", home + "/Documents", ".ostrin"},
      {".Trash", home + "/Documents", ".Trash"},
      {".Trash", home + "/gone/Trash", ".Trash"},
      {".ostrin/Holding", home + "/Documents", ".ostrin/Holding"},
      {".ostrin/stand-in-mac.json", home + "/not-yet.json", ".ostrin/stand-in-mac.json"},
  };
  for (const auto& [link, target, name] : cases) {
    const std::string sandbox = root + "/sandbox-" + std::to_string(&link - &cases.front().link);
    makeFolderAt(sandbox + "/.ostrin");
    if (link == ".ostrin") std::filesystem::remove(sandbox + "/.ostrin");
    makeLinkAt(sandbox + "/" + link, target);
    EXPECT_EQ(problem(sandbox), refusal(sandbox, "its " + name + " leads to " + target + ", outside it")) << link;
  }
}

TEST_F(SandboxesTests, AcceptsInnerLinksThatStayInside) {
  const std::string sandbox = makeFolderAt(root + "/sandbox");
  makeFolderAt(sandbox + "/Real");
  makeLinkAt(sandbox + "/Desktop", sandbox + "/Real");
  makeLinkAt(sandbox + "/Applications", sandbox);
  makeLinkAt(sandbox + "/.Trash", "Real");
  // A dangling Documents resolves to the sandbox's own Documents.
  makeLinkAt(sandbox + "/Documents", home + "/gone");
  EXPECT_EQ(problem(sandbox), std::nullopt);
}

TEST_F(SandboxesTests, ResolvesPathsThroughTheirNearestExistingFolder) {
  makeLinkAt(root + "/link", home);
  EXPECT_EQ(Sandboxes::realPath(root + "/link/new/a/b"), home + "/new/a/b");
  EXPECT_EQ(Sandboxes::realPath(root + "/link/./Documents/../Desktop"), home + "/Desktop");
  EXPECT_EQ(Sandboxes::realPath("/"), "/");
}

TEST_F(SandboxesTests, ComparesFoldersByTheItemTheyName) {
  makeLinkAt(root + "/link", home);
  EXPECT_TRUE(Sandboxes::isSameFolder(home, root + "/home/me"));
  EXPECT_TRUE(Sandboxes::isSameFolder(home, root + "/home/../home/me"));
  EXPECT_FALSE(Sandboxes::isSameFolder(home, root + "/link"));  // the link itself is another item
  EXPECT_FALSE(Sandboxes::isSameFolder(home, root + "/missing"));

  EXPECT_TRUE(Sandboxes::holds(root, home));
  EXPECT_TRUE(Sandboxes::holds(root + "/link", home + "/Desktop"));  // the same folder under another path
  EXPECT_FALSE(Sandboxes::holds(home + "/Desktop", home));
  EXPECT_FALSE(Sandboxes::holds(home, root + "/home/meToo"));

  EXPECT_TRUE(Sandboxes::isInside(home, home));
  EXPECT_TRUE(Sandboxes::isInside(home + "/Desktop/x", home));
  EXPECT_FALSE(Sandboxes::isInside(home + "2", home));
  EXPECT_FALSE(Sandboxes::isInside(root, home));
}

TEST(RealHomes, ListEachExistingHomeOnce) {
  const auto& homes = RealHomes::onThisMac();
  EXPECT_EQ(std::set<std::string>(homes.begin(), homes.end()).size(), homes.size());
  for (const auto& home : homes) {
    EXPECT_TRUE(home.starts_with('/')) << home;
    EXPECT_TRUE(std::filesystem::is_directory(home)) << home;
  }
  if (const char* own = std::getenv("HOME"); own != nullptr && std::filesystem::is_directory(own)) {
    EXPECT_NE(std::find(homes.begin(), homes.end(), std::filesystem::path(own).lexically_normal().string()),
              homes.end());
  }
}

}  // namespace
}  // namespace ostrin::live
