#include "FileTree.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "CaughtFailure.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

using Want = PathDoor::Want;
using Kind = ToolFailure::Kind;

class PathDoorTest : public ::testing::Test {
 protected:
  PathDoorTest() {
    tree.file("Documents/notes.txt", "notes");
    tree.file("Documents/Projects/plan.md", "# plan");
    tree.file("Documents/Screenshot 2024-05-01 at 10.00.00\u202FAM.png", "png");
    tree.file("Desktop/todo.txt", "todo");
    tree.file("Downloads/a.txt", "a");
    tree.folder("Other");
    tree.file(".ssh/id_rsa", "secret key");
    tree.file(tree.root() + "/Outside/file.txt", "outside");
    tree.file(tree.holding() + "/kept.txt", "kept");
    tree.link("Documents/out-link", tree.root() + "/Outside");
    tree.link("Documents/link-to-notes", tree / "Documents/notes.txt");
    tree.link("Documents/dangling", tree / "nowhere");
    tree.link("Downloads/held", tree.holding() + "/kept.txt");
  }

  PathDoor door() const { return PathDoor(tree.scope()); }
  std::string messageOf(std::string_view text, Want want) const {
    return failureOf([&] { door().existingItem(text, want); }).message;
  }

  FileTree tree;
};

TEST_F(PathDoorTest, ReadsTheWrittenFormsOfAPath) {
  struct Case {
    std::string text;
    std::string path;
    bool anchored;
  };
  const std::string home = tree.home();
  const Case cases[] = {
      {"Documents/notes.txt", home + "/Documents/notes.txt", false},
      {"  \"Documents/notes.txt\"\n", home + "/Documents/notes.txt", false},
      {"'Documents/notes.txt'", home + "/Documents/notes.txt", false},
      {"`Documents/notes.txt`", home + "/Documents/notes.txt", false},
      {"\"", home + "/\"", false},  // a lone quotation mark is not stripped
      {"file://" + home + "/Documents/a%20b.txt", home + "/Documents/a b.txt", true},
      {"~", home, true},
      {"~/Documents", home + "/Documents", true},
      {"~other/x", home + "/~other/x", false},
      {"/Documents/a.txt", home + "/Documents/a.txt", true},
      {"/Volumes/Disk/a.txt", "/Volumes/Disk/a.txt", true},
      {"a/./b/../c", home + "/a/c", false},
      {"../x", tree.root() + "/x", false},
      {"/../x", "/x", true},
  };
  for (const auto& c : cases) {
    const auto reading = door().readPath(c.text);
    EXPECT_EQ(reading.path, c.path) << c.text;
    EXPECT_EQ(reading.isAnchored, c.anchored) << c.text;
  }
}

TEST_F(PathDoorTest, RefusesWithSentencesThatSayWhatToDo) {
  const std::string roots = "Desktop, Documents and Downloads";
  struct Case {
    std::string text;
    Want want;
    Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {"  ", Want::item, Kind::invalid, "No path was given. Give a path such as Desktop/notes.txt."},
      {"file://" + tree.home() + "/a.txt?x=1", Want::item, Kind::invalid,
       "\"file://" + tree.home() + "/a.txt?x=1\" is not a plain path. Give the path itself, such as "
                                   "Desktop/notes.txt."},
      {"file://" + tree.home() + "/a.txt#top", Want::item, Kind::invalid,
       "\"file://" + tree.home() + "/a.txt#top\" is not a plain path. Give the path itself, such as "
                                   "Desktop/notes.txt."},
      {"/", Want::item, Kind::refused,
       "/ is outside the allowed folders. Ostrin works inside " + roots + " only. Use a path inside one of them."},
      {"Other", Want::item, Kind::refused,
       "Other is outside the allowed folders. Ostrin works inside " + roots + " only. Use a path inside one of them."},
      {".ssh/id_rsa", Want::file, Kind::refused,
       ".ssh/id_rsa is outside the allowed folders. Ostrin works inside " + roots +
           " only. Use a path inside one of them."},
      {"Documents/out-link", Want::item, Kind::refused,
       "Documents/out-link is a link to a place outside the allowed folders (" + roots + "), so it is left alone."},
      {"Documents/out-link/missing.txt", Want::file, Kind::refused,
       "Documents/out-link is a link to a place outside the allowed folders (" + roots +
           "), so nothing inside it is looked at."},
      {"Downloads/held", Want::file, Kind::refused,
       tree.holding() + "/kept.txt is in the place where Ostrin keeps deleted items for undo. It is managed by "
                        "undo and cannot be used directly."},
      {tree.holding() + "/kept.txt", Want::file, Kind::refused,
       tree.holding() + "/kept.txt is in the place where Ostrin keeps deleted items for undo. It is managed by "
                        "undo and cannot be used directly."},
      {"Documents/Projects/missing.md", Want::file, Kind::notFound,
       "There is no file named \"missing.md\" in Documents/Projects. Documents/Projects holds: plan.md. Use one of "
       "those, or search with find_files."},
      {"Documents/Projects/New", Want::destination, Kind::precondition,
       "There is no folder named \"New\" in Documents/Projects. Documents/Projects holds: plan.md. Create the "
       "folder first with make_folder, or use a folder that exists."},
      {"Documents/Projects", Want::file, Kind::invalid,
       "Documents/Projects is a folder, not a file. Documents/Projects holds: plan.md. Give the path of a file, "
       "ending in its file name."},
      {"Documents/notes.txt", Want::folder, Kind::invalid,
       "Documents/notes.txt is a file, not a folder. Its folder is Documents."},
      {"nothing.txt", Want::file, Kind::notFound,
       "No file named \"nothing.txt\" was found in " + roots +
           ". Give a path that starts with one of those folders, or search with find_files."},
      {"/Volumes/Disk/a.txt", Want::item, Kind::notFound,
       "No file or folder named \"Volumes/Disk/a.txt\" was found in " + roots +
           ". Give a path that starts with one of those folders, or search with find_files."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = failureOf([&] { door().existingItem(c.text, c.want); });
    EXPECT_EQ(failure.kind, c.kind) << c.text;
    EXPECT_EQ(failure.message, c.message) << c.text;
  }
}

TEST_F(PathDoorTest, PrivatePlacesStayClosedEvenInsideAnAllowedFolder) {
  const PathDoor wholeHome(tree.scopeWithRoots({tree.home()}));
  const ToolFailure failure = failureOf([&] { wholeHome.existingItem(".ssh/id_rsa", Want::file); });
  EXPECT_EQ(failure.kind, Kind::refused);
  EXPECT_EQ(failure.message, ".ssh/id_rsa is in a private place no tool may touch.");
  const ToolFailure newFile = failureOf([&] { wholeHome.newItemPath(".ssh/new_key"); });
  EXPECT_EQ(newFile.message, ".ssh/new_key is in a private place no tool may touch.");
  // The home folder holds private places but is not one.
  EXPECT_EQ(wholeHome.existingItem("~", Want::folder).path, tree.home());
  EXPECT_EQ(wholeHome.folderHint(tree.home() + "/.ssh"), "");
}

TEST_F(PathDoorTest, FindsItemsAsTheDiskNamesThem) {
  struct Case {
    std::string text;
    Want want;
    PathDoor::Item item;
  };
  const std::string documents = tree / "Documents";
  const Case cases[] = {
      {"Documents", Want::folder, {documents, true, false}},
      {"documents/NOTES.TXT", Want::file, {documents + "/notes.txt", false, false}},
      // A plain space where the name holds a narrow no-break space.
      {"Documents/Screenshot 2024-05-01 at 10.00.00 AM.png", Want::file,
       {documents + "/Screenshot 2024-05-01 at 10.00.00\u202FAM.png", false, false}},
      {"Documents/link-to-notes", Want::file, {documents + "/link-to-notes", false, true}},
      {"Documents/dangling", Want::item, {documents + "/dangling", false, false}},
      // A relative name missing from the home folder is searched for by name.
      {"plan.md", Want::file, {documents + "/Projects/plan.md", false, false}},
      {"Projects/plan.md", Want::item, {documents + "/Projects/plan.md", false, false}},
      {"Projects", Want::folder, {documents + "/Projects", true, false}},
  };
  for (const auto& c : cases) EXPECT_EQ(door().existingItem(c.text, c.want), c.item) << c.text;
}

TEST_F(PathDoorTest, ANameFoundTwiceOrNotAtAllIsNotGuessed) {
  tree.file("Desktop/notes.txt", "other notes");
  EXPECT_EQ(messageOf("notes.txt", Want::file),
            "\"notes.txt\" matches several items: Desktop/notes.txt and Documents/notes.txt. Give the full path of "
            "the one you mean.");
  // The search wants a file, so the folder of that name does not count.
  tree.folder("Downloads/plan.md");
  EXPECT_EQ(door().existingItem("plan.md", Want::file).path, tree / "Documents/Projects/plan.md");
  // A name written with ".." is not searched for.
  EXPECT_EQ(messageOf("x/../plan.md", Want::file),
            "No file named \"plan.md\" was found in Desktop, Documents and Downloads. Give a path that starts with "
            "one of those folders, or search with find_files.");
}

TEST_F(PathDoorTest, NamesThatAreNotTextAreNeverTakenForTypedOnes) {
  // Written lossily, both of these would read "b\uFFFD.txt".
  tree.file("Documents/Projects/b\xE9.txt", "latin 1");
  tree.file("Documents/Projects/b\xFF.txt", "other");
  EXPECT_EQ(messageOf("Documents/Projects/b\uFFFD.txt", Want::file),
            "There is no file named \"b\uFFFD.txt\" in Documents/Projects. Documents/Projects holds: plan.md. Use "
            "one of those, or search with find_files.");
}

TEST_F(PathDoorTest, ARootThatIsALinkIsShownUnderItsOwnName) {
  tree.folder("Work/Real");
  tree.file("Work/Real/a.txt", "a");
  const std::string link = tree.link("Shortcut", tree / "Work/Real");
  const PathDoor linked(tree.scopeWithRoots({link}));
  EXPECT_EQ(linked.roots, std::vector<std::string>{tree / "Work/Real"});
  EXPECT_EQ(linked.shownPath(tree / "Work/Real/a.txt"), "Shortcut/a.txt");
  EXPECT_EQ(linked.describeRoots(), "Shortcut");
  EXPECT_EQ(linked.existingItem("Shortcut", Want::folder), (PathDoor::Item{tree / "Work/Real", true, false}));
  EXPECT_EQ(linked.existingItem("Shortcut/a.txt", Want::file).path, tree / "Work/Real/a.txt");
}

TEST_F(PathDoorTest, PlacesNewItems) {
  const auto place = door().newItemPath("Documents/New/Sub");
  ASSERT_TRUE(place.is<PathDoor::Place::Missing>());
  EXPECT_EQ(*place.as<PathDoor::Place::Missing>(),
            (PathDoor::Place::Missing{tree / "Documents", {"New", "Sub"}}));
  EXPECT_TRUE(door().newItemPath("Documents/notes.txt").is<PathDoor::Place::Existing>());
  struct Case {
    std::string text;
    Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {"/etc/new.conf", Kind::refused,
       "/etc/new.conf is outside the allowed folders. New items must go inside Desktop, Documents and Downloads, "
       "for example Desktop/new.conf."},
      {"Documents/notes.txt/inside.txt", Kind::invalid,
       "Documents/notes.txt is a file, so nothing can be created inside it. Its folder is Documents."},
      {tree.holding() + "/new.txt", Kind::refused,
       tree.holding() + " is where Ostrin keeps deleted items for undo. Nothing new can be put there."},
      {"Documents/.env", Kind::invalid,
       "\".env\" starts with a dot, which would hide the item. Give a plain name such as Invoices or "
       "meeting-notes.txt."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = failureOf([&] { door().newItemPath(c.text); });
    EXPECT_EQ(failure.kind, c.kind) << c.text;
    EXPECT_EQ(failure.message, c.message) << c.text;
  }
}

TEST(PathDoorNames, RefusesNamesANewItemMayNotHave) {
  struct Case {
    std::string name;
    std::string reason;
  };
  const Case cases[] = {
      {"", "is not a name"},
      {".", "is not a name"},
      {"..", "is not a name"},
      {"a/b", "contains / or :, which a name cannot hold"},
      {"a:b", "contains / or :, which a name cannot hold"},
      {".env", "starts with a dot, which would hide the item"},
      {std::string(256, 'a'), "is too long"},
      {"a\tb", "contains characters that cannot be shown"},
      {"a\u200Db", "contains characters that cannot be shown"},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = failureOf([&] { PathDoor::checkName(c.name); });
    EXPECT_EQ(failure.kind, Kind::invalid);
    EXPECT_EQ(failure.message,
              "\"" + c.name + "\" " + c.reason + ". Give a plain name such as Invoices or meeting-notes.txt.");
  }
  EXPECT_NO_THROW(PathDoor::checkName(std::string(255, 'a')));
  EXPECT_NO_THROW(PathDoor::checkName("Meeting notes 2026.txt"));
}

TEST_F(PathDoorTest, ProtectedFoldersAndWhatHoldsThem) {
  const PathDoor d = door();
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {tree / "Desktop",
       "Desktop is a protected folder. It cannot be renamed. Desktop holds: todo.txt. Name the item inside it "
       "instead, as a path ending in the item's own name."},
      {tree.home(),
       "the home folder is a protected folder. It cannot be renamed. Name the item inside it instead, as a path "
       "ending in the item's own name."},
      {"/", "/ is a protected folder. It cannot be renamed. Name the item inside it instead, as a path ending in the "
            "item's own name."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = failureOf([&] { d.refuseProtected({c.path, true, false}, "renamed"); });
    EXPECT_EQ(failure.kind, Kind::refused);
    EXPECT_EQ(failure.message, c.message);
  }
  EXPECT_NO_THROW(d.refuseProtected({tree / "Documents/Projects", true, false}, "renamed"));
}

TEST_F(PathDoorTest, ListingsHideHiddenNamesAndTheHoldingFolder) {
  tree.file("Desktop/.hidden", "h");
  tree.file("Desktop/B.txt", "b");
  tree.folder("Desktop/archive");
  const PathDoor holdingOnDesktop(Scope(tree.home(), {tree / "Desktop"}, {}, tree / "Desktop/Holding"));
  tree.folder("Desktop/Holding");
  EXPECT_EQ(holdingOnDesktop.folderHint(tree / "Desktop"), "Desktop holds: archive/, B.txt and todo.txt.");
  EXPECT_EQ(holdingOnDesktop.folderHint(tree / "Other"), "");
  tree.folder("Desktop/empty");
  EXPECT_EQ(holdingOnDesktop.folderHint(tree / "Desktop/empty"), "Desktop/empty is empty.");
}

TEST_F(PathDoorTest, DescribesTheAllowedFolders) {
  EXPECT_EQ(door().describeRoots(), "Desktop, Documents and Downloads");
  EXPECT_EQ(PathDoor(tree.scopeWithRoots({})).describeRoots(), "no folder (none has been allowed yet)");
  std::vector<std::string> many;
  for (int i = 1; i <= 14; ++i) many.push_back(tree.folder("F" + std::to_string(i)));
  EXPECT_EQ(PathDoor(tree.scopeWithRoots(many)).describeRoots(),
            "F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 and 2 more");
  EXPECT_EQ(failureOf([&] { PathDoor(tree.scopeWithRoots({})).existingItem("", Want::item); }).message,
            "No path was given. Give a path such as Documents/notes.txt.");
}

}  // namespace
}  // namespace ostrin::tools
