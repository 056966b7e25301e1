#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/FileSteps.hpp"
#include "OstrinTools/Changes/FileUndo.hpp"
#include "OstrinTools/Changes/RenameItemTool.hpp"
#include "FileWorld.hpp"
#include "CaughtFailure.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::tools {
namespace {

ToolCall renameCall(JSONValue::Object arguments) { return ToolCall{"rename_item", std::move(arguments)}; }

void layOutForRenames(const FileWorld& world) {
  world.file("Documents/notes.txt", "notes");
  world.file("Documents/a.txt", "a");
  world.file("Downloads/report.pdf", "%PDF");
  world.file("Desktop/script", "#!/bin/sh\n");
  world.file("Desktop/page.txt", "<html>");
  world.file("Desktop/Photos/p.jpg", "jpeg");
  world.folder("Desktop/Photos/Empty");
  world.link("Desktop/Photos/latest", "p.jpg");
  world.link("Desktop/shortcut", "Photos");
  fs::permissions(world / "Documents/notes.txt", fs::perms(0600));
}

TEST(RenameItemTool, RenamesInPlaceAndUndoPutsTheTreeBackExactly) {
  struct Case {
    const char* path;
    const char* newName;
    // Where the item is afterwards, relative to the home folder.
    std::string renamed;
    std::string will;
  };
  const Case cases[] = {
      {"Documents/notes.txt", "meeting-notes.txt", "Documents/meeting-notes.txt",
       "Rename Documents/notes.txt to meeting-notes.txt"},
      {"Downloads/report.pdf", "Q3 report", "Downloads/Q3 report.pdf", "Rename Downloads/report.pdf to Q3 report.pdf"},
      {"Desktop/Photos", "Pictures", "Desktop/Pictures", "Rename Desktop/Photos to Pictures"},
      {"Downloads/report.pdf", "report.PDF", "Downloads/report.PDF", "Rename Downloads/report.pdf to report.PDF"},
      {"Documents/notes.txt", "notes.md", "Documents/notes.md", "Rename Documents/notes.txt to notes.md"},
      {"Documents/notes.txt", "notes.zzq", "Documents/notes.zzq", "Rename Documents/notes.txt to notes.zzq"},
      {"Desktop/Photos", "Archive.2024", "Desktop/Archive.2024", "Rename Desktop/Photos to Archive.2024"},
      {"Desktop/script", "backup", "Desktop/backup", "Rename Desktop/script to backup"},
      // The link itself is renamed; what it leads to stays where it is.
      {"Desktop/shortcut", "Holiday", "Desktop/Holiday", "Rename Desktop/shortcut to Holiday"},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    layOutForRenames(world);
    RenameItemTool tool;
    const auto before = world.tree();
    const auto call = renameCall({{"path", c.path}, {"new_name", c.newName}});

    const auto planned = tool.plan(call, world.context(), {});
    ASSERT_EQ(planned.size(), 1u) << c.path;
    EXPECT_EQ(planned[0].summary, c.will) << c.path;
    EXPECT_EQ(planned[0].kind, Change::Kind::renamed) << c.path;
    EXPECT_EQ(planned[0].path, world / c.renamed) << c.path;
    EXPECT_EQ(planned[0].from, world / c.path) << c.path;
    EXPECT_EQ(world.tree(), before) << c.path << ": a plan changes nothing";

    const ToolResult result = tool.run(call, world.context(), {});
    std::string did = c.will;
    did.replace(0, 6, "Renamed");
    EXPECT_EQ(result.digest, did + ".") << c.path;
    ASSERT_EQ(result.changes.size(), 1u) << c.path;
    EXPECT_EQ(result.changes[0].summary, did) << c.path;
    EXPECT_EQ(result.changes[0].path, world / c.renamed) << c.path;
    ASSERT_EQ(result.undo.size(), 1u) << c.path;
    EXPECT_EQ(result.undo[0], (UndoStep{UndoStep::Move{world / c.renamed, world / c.path}})) << c.path;

    // The same entries under the new name, and nothing else changed.
    std::map<std::string, std::string> expected;
    const std::string old = c.path;
    for (const auto& [key, value] : before) {
      const bool moved = key == old || key.starts_with(old + "/");
      expected[moved ? c.renamed + key.substr(old.size()) : key] = value;
    }
    EXPECT_EQ(world.tree(), expected) << c.path;

    const UndoReport report = FileUndo().replay(result.undo, world.scope());
    EXPECT_TRUE(report.failures.empty()) << c.path << ": " << (report.failures.empty() ? "" : report.failures[0]);
    EXPECT_EQ(world.tree(), before) << c.path;
  }
}

TEST(RenameItemTool, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    JSONValue::Object arguments;
    ToolFailure::Kind kind;
    // The whole message, or its beginning when it ends with "…".
    std::string message;
  };
  using Kind = ToolFailure::Kind;
  const std::string finder = ", or tell the user they can change it themselves in Finder.";
  const Case cases[] = {
      {"no path", {{"new_name", "x.txt"}}, Kind::invalid,
       "rename_item needs path. path: The item to rename, as a path ending in its current name, e.g. "
       "Documents/notes.txt."},
      {"no new name", {{"path", "Documents/notes.txt"}}, Kind::invalid,
       "rename_item needs new_name. new_name: The new name only, with its extension and without a folder, e.g. "
       "meeting-notes.txt."},
      {"a folder in the new name", {{"path", "Documents/notes.txt"}, {"new_name", "Archive/old.txt"}}, Kind::invalid,
       "new_name must be a name only, without a folder: \"Archive/old.txt\" has a / in it. To put the item in another "
       "folder, use move_files."},
      {"a hidden name", {{"path", "Documents/notes.txt"}, {"new_name", ".hidden"}}, Kind::invalid,
       "\".hidden\" starts with a dot, which would hide the item. Give a plain name such as Invoices or "
       "meeting-notes.txt."},
      {"a colon", {{"path", "Documents/notes.txt"}, {"new_name", "a:b.txt"}}, Kind::invalid,
       "\"a:b.txt\" contains / or :, which a name cannot hold. Give a plain name such as Invoices or "
       "meeting-notes.txt."},
      {"an empty name", {{"path", "Documents/notes.txt"}, {"new_name", ""}}, Kind::invalid,
       "rename_item needs new_name. new_name: The new name only, with its extension and without a folder, e.g. "
       "meeting-notes.txt."},
      {"a dot", {{"path", "Documents/notes.txt"}, {"new_name", ".."}}, Kind::invalid,
       "\"..\" is not a name. Give a plain name such as Invoices or meeting-notes.txt."},
      {"the same name", {{"path", "Documents/notes.txt"}, {"new_name", "notes.txt"}}, Kind::precondition,
       "Documents/notes.txt already has the name notes.txt. Nothing to rename."},
      {"the same name once the ending stays", {{"path", "Documents/notes.txt"}, {"new_name", "notes"}},
       Kind::precondition, "Documents/notes.txt already has the name notes.txt. Nothing to rename."},
      {"a name taken", {{"path", "Documents/notes.txt"}, {"new_name", "a.txt"}}, Kind::precondition,
       "Documents already holds an item named a.txt (Documents/a.txt). Ostrin never replaces an existing item. "
       "Choose another name."},
      {"a name taken by a link that leads nowhere", {{"path", "Documents/notes.txt"}, {"new_name", "gone.txt"}},
       Kind::precondition,
       "Documents already holds an item named gone.txt (Documents/gone.txt). Ostrin never replaces an existing item. "
       "Choose another name."},
      {"a name taken in another letter case", {{"path", "Documents/notes.txt"}, {"new_name", "A.txt"}},
       Kind::precondition,
       "Documents already holds an item named A.txt (Documents/A.txt). Ostrin never replaces an existing item. "
       "Choose another name."},
      {"another app's kind", {{"path", "Downloads/report.pdf"}, {"new_name", "report.docx"}}, Kind::refused,
       "rename_item keeps the kind of file: Downloads/report.pdf cannot become report.docx, because the ending "
       "decides which app opens a file. Keep the ending .pdf" + finder},
      {"a code ending", {{"path", "Desktop/script"}, {"new_name", "script.command"}}, Kind::refused,
       "rename_item keeps the kind of file: Desktop/script cannot become script.command, because a .command file is "
       "something a double click runs. Keep the name without an ending" + finder},
      {"a code ending in capitals", {{"path", "Documents/notes.txt"}, {"new_name", "notes.SH"}}, Kind::refused,
       "rename_item keeps the kind of file: Documents/notes.txt cannot become notes.SH, because a .sh file is "
       "something a double click runs. Keep the ending .txt" + finder},
      {"a web ending", {{"path", "Desktop/page.txt"}, {"new_name", "page.html"}}, Kind::refused,
       "rename_item keeps the kind of file: Desktop/page.txt cannot become page.html, because a .html file makes a "
       "browser go to the web when it is opened. Keep the ending .txt" + finder},
      {"a link given a code ending", {{"path", "Desktop/shortcut"}, {"new_name", "shortcut.desktop"}}, Kind::refused,
       "rename_item keeps the kind of file: Desktop/shortcut cannot become shortcut.desktop, because a .desktop file "
       "is something a double click runs. Keep the name without an ending" + finder},
      {"a folder made a program", {{"path", "Desktop/Photos"}, {"new_name", "Tools.app"}}, Kind::refused,
       "A folder cannot be renamed to Tools.app: the ending .app would make it something the Mac opens as a program "
       "or a package, not as a folder. Choose a name without that ending."},
      {"a folder made a package", {{"path", "Desktop/Photos"}, {"new_name", "Notes.rtfd"}}, Kind::refused,
       "A folder cannot be renamed to Notes.rtfd: the ending .rtfd would make it something the Mac opens as a "
       "program or a package, not as a folder. Choose a name without that ending."},
      {"a folder made a web link", {{"path", "Desktop/Photos"}, {"new_name", "Photos.webloc"}}, Kind::refused,
       "A folder cannot be renamed to Photos.webloc: the ending .webloc would make it something the Mac opens as a "
       "program or a package, not as a folder. Choose a name without that ending."},
      {"an allowed folder itself", {{"path", "Documents"}, {"new_name", "Papers"}}, Kind::refused,
       "Documents is a protected folder. It cannot be renamed.…"},
      {"outside the allowed folders", {{"path", "Music/song.mp3"}, {"new_name", "tune.mp3"}}, Kind::refused,
       "Music/song.mp3 is outside the allowed folders.…"},
      {"a missing item", {{"path", "Documents/missing.txt"}, {"new_name", "found.txt"}}, Kind::notFound, ""},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    layOutForRenames(world);
    world.file("Documents/A.txt", "capital");
    world.file("Music/song.mp3", "song");
    world.link("Documents/gone.txt", "nowhere.txt");
    RenameItemTool tool;
    const auto before = world.tree();
    const ToolFailure failure = failureOf([&] { tool.run(renameCall(c.arguments), world.context(), {}); });
    EXPECT_EQ(failure.kind, c.kind) << c.name << ": " << failure.message;
    if (c.message.ends_with("…")) {
      const std::string start = c.message.substr(0, c.message.size() - std::string("…").size());
      EXPECT_TRUE(failure.message.starts_with(start)) << c.name << ": " << failure.message;
    } else if (!c.message.empty()) {
      EXPECT_EQ(failure.message, c.message) << c.name;
    }
    EXPECT_EQ(world.tree(), before) << c.name;
  }
}

TEST(RenameItemTool, PrivatePlacesStayClosedWhenTheWholeHomeIsAllowed) {
  const FileWorld world;
  world.file(".ssh/id_rsa", "secret key");
  const Scope wholeHome(world.home(), {world.home()}, {}, world.holding(),
                        Scope::Trash{Scope::Trash::StandIn{world.standInTrash()}});
  const auto before = world.tree();
  const ToolFailure failure = failureOf([&] {
    RenameItemTool().run(renameCall({{"path", ".ssh/id_rsa"}, {"new_name", "key"}}),
                         ToolContext(UUID::random(), wholeHome), {});
  });
  EXPECT_EQ(failure.message, ".ssh/id_rsa is in a private place no tool may touch.");
  EXPECT_EQ(world.tree(), before);
}

TEST(RenameItemTool, ANameTakenAfterTheChecksIsNeverReplaced) {
  const FileWorld world;
  layOutForRenames(world);
  const RenameItemTool tool;
  const FileStep step =
      tool.prepare(renameCall({{"path", "Documents/notes.txt"}, {"new_name", "later.txt"}}), world.context());
  world.file("Documents/later.txt", "arrived meanwhile");
  const auto before = world.tree();
  const ToolFailure failure = failureOf([&] { FileSteps::run({step}, world.context()); });
  EXPECT_TRUE(failure.message.ends_with(" Nothing was changed.")) << failure.message;
  EXPECT_EQ(contentsOf(world / "Documents/later.txt"), "arrived meanwhile");
  EXPECT_EQ(world.tree(), before);
}

}  // namespace
}  // namespace ostrin::tools
