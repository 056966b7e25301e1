#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "Platform/Files/DatalessFiles.hpp"
#include "TemporaryHome.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <variant>

namespace ostrin {
namespace {

namespace fs = std::filesystem;
using Kind = ToolFailure::Kind;

// What an operation gave: a path, or a failure.
using Outcome = std::variant<std::string, ToolFailure>;

template <class Body>
Outcome placeOutcomeOf(Body&& body) {
  try {
    return body();
  } catch (const ToolFailure& failure) {
    return failure;
  }
}

std::string shown(const Outcome& outcome) {
  if (const auto* path = std::get_if<std::string>(&outcome)) return "path " + *path;
  const auto& failure = std::get<ToolFailure>(outcome);
  return std::string(toString(failure.kind)) + ": " + failure.message;
}

Outcome refused(Kind kind, std::string message) {
  return ToolFailure(kind, std::move(message));
}

TEST(ScopePlaces, PlainPathReadsWhatWasWritten) {
  const TemporaryHome home;
  const ScopePlaces places(home.scope());
  const std::string h = home.home();
  const std::string noPath = "No path was given. Give a path such as Desktop/report.pdf.";
  struct Case {
    std::string text;
    Outcome expected;
  };
  const Case cases[] = {
      {"  'Documents/a.txt'\n", h + "/Documents/a.txt"},
      {"'", h + "/'"},
      {"\"'`Documents/x`'\"", h + "/Documents/x"},
      {"\"Documents/x'", h + "/\"Documents/x'"},
      {"~", h},
      {"~/", h},
      {"~/Documents/../Desktop/./x", h + "/Desktop/x"},
      {"~ana/x", h + "/~ana/x"},
      {"/../../etc/hosts", "/etc/hosts"},
      {h + "/Documents//a.txt", h + "/Documents/a.txt"},
      // Written from the root but naming a folder of the home folder.
      {"/Documents/x.pdf", h + "/Documents/x.pdf"},
      {"/documents/x.pdf", h + "/documents/x.pdf"},
      {"/Nothing/x.pdf", "/Nothing/x.pdf"},
      {"Downloads", h + "/Downloads"},
      {"file://" + h + "/My%20File.txt", h + "/My File.txt"},
      {"FILE://localhost" + h + "/R%C3%A9sum%C3%A9.pdf", h + "/Résumé.pdf"},
      {"https://example.com/a", h + "/https:/example.com/a"},
      {"file:///a?b", refused(Kind::invalid,
                              "\"file:///a?b\" is not a plain path. Give the path itself, e.g. "
                              "Desktop/report.pdf.")},
      {"file:///a#top", refused(Kind::invalid,
                                "\"file:///a#top\" is not a plain path. Give the path itself, e.g. "
                                "Desktop/report.pdf.")},
      {"file://server/a", refused(Kind::invalid,
                                  "\"file://server/a\" is not a plain path. Give the path itself, "
                                  "e.g. Desktop/report.pdf.")},
      {"file:///a%zz", refused(Kind::invalid,
                               "\"file:///a%zz\" is not a plain path. Give the path itself, e.g. "
                               "Desktop/report.pdf.")},
      {"file:///a%C3", refused(Kind::invalid,
                               "\"file:///a%C3\" is not a plain path. Give the path itself, e.g. "
                               "Desktop/report.pdf.")},
      {"", refused(Kind::invalid, noPath)},
      {" \t\n ", refused(Kind::invalid, noPath)},
      {std::string("a\0b", 3), refused(Kind::invalid, noPath)},
      {"file:///%00", refused(Kind::invalid, noPath)},
      {"''", refused(Kind::invalid, noPath)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(placeOutcomeOf([&] { return places.plainPath(c.text); })), shown(c.expected)) << c.text;
  }
}

TEST(ScopePlaces, ExistingPathRefusesWhatMayNotBeUsed) {
  TemporaryHome home;
  home.file("Documents/Résumé final.pdf", "cv");
  home.file("Downloads/Photo.jpg");
  home.file("Downloads/photo.jpg");
  home.link("Documents/to-ssh", "../.ssh");
  home.link("Documents/key", home / ".ssh/id_rsa");
  home.link(".ssh/report-link", home / "Documents/report.pdf");
  home.link("Documents/dangling", home / "nowhere");
  home.link("Documents/outside", home.root() + "/Outside");
  const ScopePlaces places(home.scope());
  const std::string outsideMessage =
      " is outside the allowed folders. Ostrin works inside Desktop, Documents and "
      "Downloads only.";
  struct Case {
    std::string text;
    Outcome expected;
  };
  const Case cases[] = {
      {"Documents/report.pdf", home / "Documents/report.pdf"},
      {"documents/resume  FINAL.PDF", home / "Documents/Résumé final.pdf"},
      {"~/.ssh/id_rsa", refused(Kind::refused, ".ssh/id_rsa is in a private place no tool may touch.")},
      {"Documents/to-ssh/id_rsa",
       refused(Kind::refused, "Documents/to-ssh/id_rsa is in a private place no tool may touch.")},
      {"Documents/key", refused(Kind::refused, "Documents/key is in a private place no tool may touch.")},
      {".ssh/report-link", refused(Kind::refused, ".ssh/report-link is in a private place no tool may touch.")},
      {"Library/Mobile Documents/com~apple~CloudDocs/cloud.txt",
       refused(Kind::refused,
               "Library/Mobile Documents/com~apple~CloudDocs/cloud.txt is in a private place no tool "
               "may touch.")},
      {"Library/Application Support/Example/data.txt",
       refused(Kind::refused, "Library/Application Support/Example/data.txt" + outsideMessage)},
      {"~", refused(Kind::refused, "the home folder is in a private place no tool may touch.")},
      {home.root() + "/Outside/file.txt", refused(Kind::refused, home.root() + "/Outside/file.txt" + outsideMessage)},
      {"Documents/outside/file.txt", refused(Kind::refused, "Documents/outside/file.txt" + outsideMessage)},
      {home.holding(),
       refused(Kind::refused, home.holding() +
                                  " is in the place where Ostrin keeps deleted items for undo. It is managed by undo "
                                  "and cannot be used directly.")},
      {"Documents/dangling", refused(Kind::notFound, "Documents/dangling leads nowhere.")},
      {"Documents/missing.txt",
       refused(Kind::notFound,
               "There is nothing named \"missing.txt\" in Documents. Documents holds: dangling, key, "
               "notes.txt, outside, report.pdf, Résumé final.pdf, to-ssh.")},
      {"Desktop/a/b.txt", refused(Kind::notFound, "There is nothing named \"a/b.txt\" in Desktop. Desktop is empty.")},
      {"Nowhere/x", refused(Kind::notFound,
                            "Nothing named \"Nowhere/x\" was found in Desktop, Documents and "
                            "Downloads. Give a path that starts with one of those folders, e.g. "
                            "Desktop/report.pdf.")},
      {"Documents/report.pdf/inside",
       refused(Kind::notFound,
               "Nothing named \"Documents/report.pdf/inside\" was found in Desktop, Documents and "
               "Downloads. Give a path that starts with one of those folders, e.g. "
               "Desktop/report.pdf.")},
  };
  for (const auto& c : cases) {
    const std::string got = shown(placeOutcomeOf([&] { return places.existingPath(c.text); }));
    // Listings follow the person's locale; the names above sort alike in all.
    EXPECT_EQ(got, shown(c.expected)) << c.text;
  }
  // Two entries that both match loosely: the walk stops there.
  const std::string ambiguous = shown(placeOutcomeOf([&] { return places.existingPath("Downloads/PHOTO.JPG"); }));
  EXPECT_TRUE(ambiguous.starts_with("notFound: There is nothing named \"PHOTO.JPG\" in Downloads. Downloads holds: "))
      << ambiguous;
}

TEST(ScopePlaces, CloudFoldersAndTheHomeFolderWhenTheHomeFolderIsAllowed) {
  const TemporaryHome home;
  home.link("Documents/to-ssh", "../.ssh");
  struct Case {
    std::vector<std::string> roots;
    std::string text;
    Outcome expected;
  };
  const std::string cloud = "Library/Mobile Documents/com~apple~CloudDocs";
  const Case cases[] = {
      {{home.home()}, "~", refused(Kind::refused, "the home folder is in a private place no tool may touch.")},
      {{home.home()}, "Library", refused(Kind::refused, "Library is in a private place no tool may touch.")},
      {{home.home()}, cloud + "/cloud.txt", home / (cloud + "/cloud.txt")},
      {{home / cloud}, cloud + "/cloud.txt", home / (cloud + "/cloud.txt")},
      {{home / "Documents"},
       cloud + "/cloud.txt",
       refused(Kind::refused, cloud + "/cloud.txt is in a private place no tool may touch.")},
      // Nothing is listed of a private place, not even the names it holds.
      {{home.home()}, ".ssh/missing", refused(Kind::notFound, "There is nothing named \"missing\" in .ssh. ")},
      {{home.home()},
       "Documents/to-ssh/missing",
       refused(Kind::notFound, "There is nothing named \"missing\" in .ssh. ")},
      {{},
       "Documents/report.pdf",
       refused(Kind::refused,
               "Documents/report.pdf is outside the allowed folders. Ostrin works inside no folder "
               "only.")},
  };
  for (const auto& c : cases) {
    const ScopePlaces places(home.scopeWithRoots(c.roots));
    EXPECT_EQ(shown(placeOutcomeOf([&] { return places.existingPath(c.text); })), shown(c.expected)) << c.text;
  }
}

TEST(ScopePlaces, HoldingFolderInsideAnAllowedFolderIsRefused) {
  const TemporaryHome home;
  home.file("Documents/Held/x.txt");
  const ScopePlaces places(Scope(home.home(), {home / "Documents"}, {}, home / "Documents/Held"));
  EXPECT_EQ(shown(placeOutcomeOf([&] { return places.existingPath("Documents/Held/x.txt"); })),
            "refused: Documents/Held/x.txt is in the place where Ostrin keeps deleted items for undo. It is managed by "
            "undo and cannot be used directly.");
  EXPECT_FALSE(places.contains(home / "Documents/Held"));
  EXPECT_TRUE(places.contains(home / "Documents/Helder"));
}

TEST(ScopePlaces, NamesThatDifferOnlyInCompositionAreDifferentFolders) {
  // Linux keeps "Café" composed and decomposed as two folders; only the one
  // that is allowed may be used.
  const TemporaryHome home;
  const std::string composed = "Caf\u00e9";
  const std::string decomposed = "Cafe\u0301";
  home.file(composed + "/menu.txt", "allowed");
  home.file(decomposed + "/menu.txt", "not allowed");
  const ScopePlaces places(home.scopeWithRoots({home / composed}));
  EXPECT_EQ(shown(placeOutcomeOf([&] { return places.existingPath(composed + "/menu.txt"); })),
            "path " + home / (composed + "/menu.txt"));
  EXPECT_EQ(shown(placeOutcomeOf([&] { return places.existingPath(decomposed + "/menu.txt"); })),
            "refused: " + decomposed + "/menu.txt is outside the allowed folders. Ostrin works inside " + composed +
                " only.");
  EXPECT_FALSE(ScopePlaces::isWithin(home / (decomposed + "/menu.txt"), home / composed));
}

TEST(ScopePlaces, ExistingFileAndFolderJudgeWhatIsThere) {
  TemporaryHome home;
  home.file("Documents/ten.txt", "0123456789");
  home.file("Documents/eleven.txt", "0123456789A");
  { std::ofstream big(home / "Documents/big.bin"); }
  fs::resize_file(home / "Documents/big.bin", 2'500'000);
  ::mkfifo((home / "Documents/pipe").c_str(), 0644);
  home.file("Documents/placeholder.txt");
  const platform::ScopedDatalessProbe probe([](const std::string& path) { return path.ends_with("placeholder.txt"); });
  const ScopePlaces places(home.scope());
  struct Case {
    std::string text;
    std::int64_t maximumBytes;
    Outcome expected;
  };
  const Case cases[] = {
      {"Documents/ten.txt", 10, home / "Documents/ten.txt"},
      {"Documents/eleven.txt", 10,
       refused(Kind::refused, "Documents/eleven.txt is 0 MB, more than the 0 MB this tool reads.")},
      {"Documents/big.bin", 2'000'000,
       refused(Kind::refused, "Documents/big.bin is 2 MB, more than the 2 MB this tool reads.")},
      {"Documents/big.bin", 2'500'000, home / "Documents/big.bin"},
      {"Documents", 10,
       refused(Kind::invalid,
               "Documents is a folder, not a file. Give the path of a file in it, ending in the file's "
               "name.")},
      {"Documents/pipe", 10, refused(Kind::refused, "Documents/pipe is not an ordinary file, so it is not read.")},
      {"Documents/placeholder.txt", 10,
       refused(Kind::precondition,
               "Documents/placeholder.txt is in iCloud and not on this Mac. Reading it would make the Mac download "
               "it, and Ostrin never downloads anything without it showing in the network ledger, so nothing was "
               "done. Tell the user to download it first in Finder (Download Now), then ask again.")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shown(placeOutcomeOf([&] { return places.existingFile(c.text, c.maximumBytes); })), shown(c.expected))
        << c.text;
  }
  EXPECT_TRUE(ScopePlaces::isCloudOnly(home / "Documents/placeholder.txt"));
  EXPECT_FALSE(ScopePlaces::isCloudOnly(home / "Documents/ten.txt"));
  EXPECT_EQ(shown(placeOutcomeOf([&] { return places.existingFolder("documents"); })), "path " + home / "Documents");
  EXPECT_EQ(shown(placeOutcomeOf([&] { return places.existingFolder("Documents/ten.txt"); })),
            "invalid: Documents/ten.txt is a file, not a folder. Its folder is Documents.");
}

TEST(ScopePlaces, AFolderThatCannotBeLookedIntoIsAPermissionFailure) {
  const TemporaryHome home;
  home.file("Documents/Locked/inside.txt");
  fs::permissions(home / "Documents/Locked", fs::perms::none);
  const ScopePlaces places(home.scope());
  const std::string got = asUnprivilegedUser(
      [&] { return shown(placeOutcomeOf([&] { return places.existingPath("Documents/Locked/inside.txt"); })); });
  EXPECT_EQ(got,
            "permission: This Mac did not let Ostrin look inside Documents/Locked. Access to that folder is granted in "
            "System Settings, under Privacy & Security, Files and Folders.");
}

TEST(ScopePlaces, ListingNamesTwelveVisibleEntriesAndCountsTheRest) {
  const TemporaryHome home;
  for (int i = 1; i <= 13; ++i) home.file("Downloads/f" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  home.file("Downloads/.hidden");
  const ScopePlaces places(home.scope());
  EXPECT_EQ(places.listing(home / "Downloads"),
            "Downloads holds: f01, f02, f03, f04, f05, f06, f07, f08, f09, f10, f11, f12 and 1 more.");
  EXPECT_EQ(places.listing(home / "Desktop"), "Desktop is empty.");
  EXPECT_EQ(places.listing(home / "Library"), "");
  EXPECT_EQ(places.listing(home / "Missing"), "");
  EXPECT_EQ(places.listing(home / "Documents/report.pdf"), "");
  EXPECT_EQ(ScopePlaces(home.scopeWithRoots({home.home()})).listing(home / ".ssh"), "");
}

TEST(ScopePlaces, WordsForTheAllowedPlaces) {
  const TemporaryHome home;
  struct Case {
    std::vector<std::string> roots;
    std::string described;
    std::string example;
  };
  const Case cases[] = {
      {{}, "no folder", "Documents/report.pdf"},
      {{home.home()}, "the home folder", "report.pdf"},
      {{home / "Documents"}, "Documents", "Documents/report.pdf"},
      {{home / "Desktop", home / "Documents"}, "Desktop and Documents", "Desktop/report.pdf"},
      {{home / "Desktop", home / "Documents", home / "Downloads"},
       "Desktop, Documents and Downloads",
       "Desktop/report.pdf"},
      {{"/"}, "/", "/report.pdf"},
      {{home.root() + "/Outside"}, home.root() + "/Outside", home.root() + "/Outside/report.pdf"},
  };
  for (const auto& c : cases) {
    const ScopePlaces places(home.scopeWithRoots(c.roots));
    EXPECT_EQ(places.describe(), c.described);
    EXPECT_EQ(places.examplePath(), c.example);
  }
  const ScopePlaces places(home.scope());
  EXPECT_EQ(places.shownPath(home.home()), "the home folder");
  EXPECT_EQ(places.shownPath(home / "Documents/a.txt"), "Documents/a.txt");
  EXPECT_EQ(places.shownPath(home.home() + "x/a.txt"), home.home() + "x/a.txt");
}

TEST(ScopePlaces, PathForms) {
  const TemporaryHome home;
  home.link("Documents/to-ssh", "../.ssh");
  struct Normal {
    std::string path;
    std::string normal;
  };
  const Normal normals[] = {
      {"", "/"}, {"/", "/"}, {"a//b/./c/../d/", "/a/b/d"}, {"/../x", "/x"}, {"/a/b/../../..", "/"},
  };
  for (const auto& c : normals) EXPECT_EQ(ScopePlaces::normalized(c.path), c.normal) << c.path;

  EXPECT_EQ(ScopePlaces::standardized(home / "Documents/to-ssh/missing/../deeper"), home / ".ssh/deeper");
  EXPECT_EQ(ScopePlaces::standardized(home / "Documents/report.pdf"), home / "Documents/report.pdf");
  EXPECT_EQ(ScopePlaces::standardized("/no such root/x"), "/no such root/x");
  EXPECT_EQ(ScopePlaces::resolvedPath(home / "Documents/to-ssh"), home / ".ssh");
  EXPECT_EQ(ScopePlaces::resolvedPath(home / "missing"), std::nullopt);

  struct Within {
    std::string path;
    std::string folder;
    bool within;
  };
  const Within withins[] = {
      {"/a/b", "/a/b", true}, {"/a/b/c", "/a/b", true}, {"/a/bc", "/a/b", false},
      {"/x", "/", true},      {"/a", "/a/b", false},    {"/A/b", "/a", false},
  };
  for (const auto& c : withins) EXPECT_EQ(ScopePlaces::isWithin(c.path, c.folder), c.within) << c.path;

  // The name a setting's folder or a step's item is told by, however the
  // path was written.
  struct Last {
    std::string path;
    std::string name;
  };
  const Last lasts[] = {
      {"/a/b", "b"}, {"/a/b/", "b"}, {"a/b//", "b"}, {"b", "b"}, {"/b", "b"}, {"/", "/"}, {"//", "/"}, {"", ""},
  };
  for (const auto& c : lasts) EXPECT_EQ(ScopePlaces::lastComponentOf(c.path), c.name) << c.path;
  EXPECT_TRUE(ScopePlaces::isFolder(home / "Documents/to-ssh"));
  EXPECT_FALSE(ScopePlaces::isFolder(home / "Documents/report.pdf"));
  EXPECT_TRUE(containsNul(std::string("a\0", 2)));
  EXPECT_FALSE(containsNul("a"));
}

}  // namespace
}  // namespace ostrin
