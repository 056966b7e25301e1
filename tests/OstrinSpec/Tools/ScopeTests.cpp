#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Tools/SealedPlaces.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

TEST(Scope, TrashDefaultsToAFolderInsideTheHoldingFolder) {
  struct Case {
    std::string holding;
    std::optional<Scope::Trash> trash;
    Scope::Trash expected;
  };
  const Case cases[] = {
      {"/H", std::nullopt, {Scope::Trash::StandIn{"/H/Trash"}}},
      {"/H/", std::nullopt, {Scope::Trash::StandIn{"/H/Trash"}}},
      {"/", std::nullopt, {Scope::Trash::StandIn{"/Trash"}}},
      {"/H", Scope::Trash{Scope::Trash::Mac{}}, {Scope::Trash::Mac{}}},
      {"/H", Scope::Trash{Scope::Trash::StandIn{"/box/Bin"}}, {Scope::Trash::StandIn{"/box/Bin"}}},
  };
  for (const auto& c : cases) {
    const Scope scope("/home/ana", {"/home/ana/Documents"}, {}, c.holding, c.trash);
    EXPECT_EQ(scope.trash, c.expected) << c.holding;
    EXPECT_EQ(scope.holding, c.holding);
  }
}

TEST(Scope, ComparesEveryField) {
  const Scope base("/home/ana", {"/home/ana/Desktop", "/home/ana/Documents"}, {"/home/ana/Music"}, "/h");
  Scope reordered = base;
  reordered.roots = {"/home/ana/Documents", "/home/ana/Desktop"};
  Scope macTrash = base;
  macTrash.trash = {Scope::Trash::Mac{}};
  std::unordered_set<Scope> scopes{base, reordered, macTrash, base};
  EXPECT_EQ(scopes.size(), 3U);
  EXPECT_TRUE(scopes.contains(Scope("/home/ana", {"/home/ana/Desktop", "/home/ana/Documents"}, {"/home/ana/Music"},
                                    "/h", Scope::Trash{Scope::Trash::StandIn{"/h/Trash"}})));
}

TEST(SealedPlaces, PathsInAboveOrOutsidePrivatePlaces) {
  struct Case {
    std::vector<std::string> components;
    bool sealed;
  };
  const Case cases[] = {
      {{"Library", "Keychains", "login.keychain-db"}, true},
      {{".SSH"}, true},
      {{"Library"}, true},
      {{}, true},
      {{"Documents", ".ssh"}, false},
      {{"Library", "Containers", "com.apple.Safari", "Data"}, true},
      {{"Library", "Containers", "org.example.app"}, false},
      {{"Library", "Application Support", "Example"}, false},
      {{"library", "application support", "COM.APPLE.mail"}, true},
      {{"Library", "Mobile Documents", "com~apple~CloudDocs", "a.txt"}, true},
      {{".config", "google-chrome"}, true},
      {{"Documents", "report.pdf"}, false},
      {{"Desktop"}, false},
      // Where Linux programs keep keys, passwords, profiles and histories.
      {{".mozilla", "firefox", "x.default", "cookies.sqlite"}, true},
      {{".thunderbird"}, true},
      {{".password-store", "mail.gpg"}, true},
      {{".bash_history"}, true},
      {{".var", "app", "org.mozilla.firefox"}, true},
      {{".var"}, true},
      {{"snap", "firefox", "common"}, true},
      {{".gnome2", "keyrings"}, true},
      {{".gnome2", "accels"}, false},
      {{"Documents", ".mozilla"}, false},
      {{"Projects", ".git-credentials"}, false},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& component : c.components) shown += component + "/";
    EXPECT_EQ(SealedPlaces::wildcardMatch(c.components), c.sealed) << shown;
  }
}

TEST(SealedPlaces, OpenedPlacesAreTheCloudFolders) {
  struct Case {
    std::vector<std::string> components;
    bool opened;
  };
  const Case cases[] = {
      {{"Library", "Mobile Documents", "com~apple~CloudDocs"}, true},
      {{"Library", "Mobile Documents"}, true},
      {{"Library"}, false},
      {{"library", "cloudstorage", "X"}, true},
      {{"Library", "CloudStorage2"}, false},
      {{"Documents", "Library", "CloudStorage"}, false},
      {{}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SealedPlaces::openedMatch(c.components), c.opened);
  EXPECT_EQ(SealedPlaces::sealed().size(), 28U);
  EXPECT_EQ(SealedPlaces::sealed().front(), ".ssh");
  EXPECT_EQ(SealedPlaces::sealed().back(), "Library/Application Support/MobileSync");
  for (const auto& place : SealedPlaces::opened()) {
    EXPECT_NE(std::find(SealedPlaces::sealed().begin(), SealedPlaces::sealed().end(), place),
              SealedPlaces::sealed().end());
  }
}

}  // namespace
}  // namespace ostrin
