#include "OstrinSpec/Tools/ItemNames.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "TemporaryHome.hpp"

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace ostrin {
namespace {

namespace fs = std::filesystem;
using Kind = ToolFailure::Kind;

// "path …" or "kind: message", so that tables compare one text.
template <class Body>
std::string outcomeOf(Body&& body) {
  try {
    return "path " + body();
  } catch (const ToolFailure& failure) {
    return std::string(toString(failure.kind)) + ": " + failure.message;
  }
}

std::span<const std::byte> bytesOf(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

TEST(NewFilePath, PlacesANewFileOnlyWhereNothingIsAndTheNameIsGood) {
  TemporaryHome home;
  home.file("Documents/NOTES.TXT", "kept");
  fs::remove(home / "Documents/notes.txt");
  home.link("Documents/dangling.txt", home / "nowhere");
  const ScopePlaces places(home.scope());
  const std::set<std::string> text{"txt", "md"};
  struct Case {
    std::string text;
    std::set<std::string> kinds;
    std::optional<std::string> defaultExtension;
    std::string expected;
  };
  const Case cases[] = {
      {"Documents/plan", text, "md", "path " + home / "Documents/plan.md"},
      {"Documents/Plan.TXT", text, "md", "path " + home / "Documents/Plan.TXT"},
      {"~/Desktop/todo.md", text, std::nullopt, "path " + home / "Desktop/todo.md"},
      {"Documents/", text, "txt",
       "invalid: Documents/ names a folder. Give the path of the new file, ending in its name, e.g. "
       "Documents/Report.pdf."},
      {"Documents/plan.pdf", text, "txt",
       "invalid: plan.pdf does not end in one of .md, .txt, the kinds of file this tool writes."},
      {"Documents/plan", text, std::nullopt,
       "invalid: plan does not end in one of .md, .txt, the kinds of file this tool writes."},
      {"Documents/notes.txt", text, std::nullopt,
       "precondition: Documents/NOTES.TXT already exists. Ostrin never replaces or changes an existing file. Choose "
       "another name, or tell the user."},
      {"Documents/dangling.txt", text, std::nullopt,
       "precondition: Documents/dangling.txt already exists. Ostrin never replaces or changes an existing file. "
       "Choose another name, or tell the user."},
      {"Documents/A/B/new.txt", text, std::nullopt,
       "precondition: The folder Documents/A/B does not exist. Put the file in a folder that exists, e.g. "
       "Desktop/report.pdf. Documents holds: dangling.txt, NOTES.TXT, report.pdf."},
      {"Documents/report.pdf/new.txt", text, std::nullopt,
       "invalid: Documents/report.pdf is not a folder, so nothing can be put in it."},
      {"~/.ssh/new.txt", text, std::nullopt, "refused: .ssh is in a private place no tool may touch."},
      {"new.txt", text, std::nullopt, "refused: the home folder is in a private place no tool may touch."},
      {home.root() + "/Outside/new.txt", text, std::nullopt,
       "refused: " + home.root() +
           "/Outside is outside the allowed folders. Ostrin works inside Desktop, Documents and Downloads only."},
      {"Documents/.plan.txt", text, std::nullopt,
       "invalid: \".plan.txt\" starts with a dot, which would hide the item."},
      {"", text, std::nullopt, "invalid: No path was given. Give a path such as Desktop/report.pdf."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcomeOf([&] { return places.newFilePath(c.text, c.kinds, c.defaultExtension); }), c.expected) << c.text;
  }
}

TEST(CheckName, RefusesNamesThatCannotBeOrWouldMislead) {
  const std::string longest(255, 'a');
  struct Case {
    std::string name;
    std::string expected;  // empty: accepted
  };
  const Case cases[] = {
      {"report.pdf", ""},
      {longest, ""},
      {"Résumé final.pdf", ""},
      {"", "\"\" is not a name."},
      {".", "\".\" is not a name."},
      {"..", "\"..\" is not a name."},
      {"a:b.txt", "\"a:b.txt\" contains / or :, which a name cannot hold."},
      {"a/b.txt", "\"a/b.txt\" contains / or :, which a name cannot hold."},
      {".hidden", "\".hidden\" starts with a dot, which would hide the item."},
      {longest + "b", "\"" + longest + "b\" is too long."},
      {std::string(254, 'a') + "\u00e9", "\"" + std::string(254, 'a') + "\u00e9\" is too long."},
      {"tab\there.txt", "\"tab\there.txt\" contains characters that cannot be shown."},
      {"invoice\u202Efdp.exe", "\"invoice\u202Efdp.exe\" contains characters that cannot be shown."},
      {"bad\xff.txt", "\"bad\xff.txt\" contains characters that cannot be shown."},
  };
  for (const auto& c : cases) {
    std::string got;
    try {
      ScopePlaces::checkName(c.name);
    } catch (const ToolFailure& failure) {
      EXPECT_EQ(failure.kind, Kind::invalid);
      got = failure.message;
    }
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(WriteNewFile, NeverReplacesAnItem) {
  TemporaryHome home;
  const std::string existing = home.file("Documents/existing.txt", "kept");
  home.link("Documents/dangling.txt", home / "nowhere");
  struct Case {
    std::string path;
    std::string expected;  // empty: written
  };
  const Case cases[] = {
      {home / "Documents/new.txt", ""},
      {existing, "precondition: existing.txt already exists. Ostrin never replaces a file."},
      {home / "Documents/dangling.txt", "precondition: dangling.txt already exists. Ostrin never replaces a file."},
      {home / "Documents", "precondition: Documents already exists. Ostrin never replaces a file."},
      {home / "Documents/Missing/new.txt", "transient: Could not create new.txt: No such file or directory."},
  };
  for (const auto& c : cases) {
    std::string got;
    try {
      ScopePlaces::writeNewFile(c.path, bytesOf("new contents"));
    } catch (const ToolFailure& failure) {
      got = std::string(toString(failure.kind)) + ": " + failure.message;
    }
    EXPECT_EQ(got, c.expected) << c.path;
  }
  EXPECT_EQ(contentsOf(home / "Documents/new.txt"), "new contents");
  EXPECT_EQ(contentsOf(existing), "kept");
  EXPECT_TRUE(fs::is_symlink(home / "Documents/dangling.txt"));
  EXPECT_FALSE(fs::exists(home / "nowhere"));
}

TEST(WriteNewFile, AFolderThatRefusesNewItemsIsAPermissionFailure) {
  const TemporaryHome home;
  fs::permissions(home / "Downloads", fs::perms(0555));
  const std::string got = asUnprivilegedUser([&] {
    try {
      ScopePlaces::writeNewFile(home / "Downloads/new.txt", bytesOf("x"));
      return std::string("written");
    } catch (const ToolFailure& failure) {
      return std::string(toString(failure.kind)) + ": " + failure.message;
    }
  });
  EXPECT_EQ(got, "permission: Could not create new.txt: Permission denied.");
  EXPECT_FALSE(fs::exists(home / "Downloads/new.txt"));
}

TEST(WriteNewFile, AFailedWriteLeavesNoFileBehind) {
  const TemporaryHome home;
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  std::string got;
  try {
    ScopePlaces::writeNewFile(home / "Documents/big.bin", bytesOf(std::string(5000, 'x')));
  } catch (const ToolFailure& failure) {
    got = std::string(toString(failure.kind)) + ": " + failure.message;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(got, "transient: Could not write big.bin: File too large");
  EXPECT_FALSE(fs::exists(fs::symlink_status(home / "Documents/big.bin")));
}

TEST(ItemNames, EntriesExistenceAndShownNames) {
  TemporaryHome home;
  home.file("Desktop/Report.PDF");
  home.link("Documents/dangling", home / "nowhere");
  EXPECT_EQ(ScopePlaces::entryNamed("report.pdf", home / "Desktop"), "Report.PDF");
  EXPECT_EQ(ScopePlaces::entryNamed("report", home / "Desktop"), std::nullopt);
  EXPECT_EQ(ScopePlaces::entryNamed("x", home / "Missing"), std::nullopt);
  EXPECT_EQ(ScopePlaces::joined("/", "a"), "/a");
  EXPECT_EQ(ScopePlaces::joined("/h", "a"), "/h/a");
  EXPECT_TRUE(itemExists(home / "Documents/dangling"));
  EXPECT_FALSE(itemExists(home / "nowhere"));

  struct Case {
    std::string text;
    std::string shown;
    bool control;
  };
  const Case cases[] = {
      {"plain name.txt", "plain name.txt", false},
      {"invoice\u202Etxt.exe", "invoice\uFFFDtxt.exe", true},
      {"\u200Ea\u2066b\u2069\u061C", "\uFFFDa\uFFFDb\uFFFD\uFFFD", true},
      {"Résumé — 2024.pdf", "Résumé — 2024.pdf", false},
      {"soft\u00ADhyphen", "soft\u00ADhyphen", true},
      {"line\nbreak", "line\nbreak", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withoutDirectionMarks(c.text), c.shown) << c.text;
    EXPECT_EQ(hasControlCharacters(c.text), c.control) << c.text;
  }
}

}  // namespace
}  // namespace ostrin
