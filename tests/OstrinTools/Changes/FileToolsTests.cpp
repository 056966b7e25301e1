#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/CopyFilesTool.hpp"
#include "OstrinTools/Changes/FileUndo.hpp"
#include "OstrinTools/Changes/MakeFolderTool.hpp"
#include "OstrinTools/Changes/MakeZipTool.hpp"
#include "OstrinTools/Changes/MoveFilesTool.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "OstrinTools/Changes/TrashItemsTool.hpp"
#include "OstrinTools/Changes/WriteTextFileTool.hpp"
#include "FileWorld.hpp"
#include "CaughtFailure.hpp"

#include <gtest/gtest.h>

#include <zip.h>

#include <functional>
#include <memory>

namespace ostrin::tools {
namespace {

ToolCall callOf(const Tool& tool, JSONValue::Object arguments) { return ToolCall{tool.spec().name, std::move(arguments)}; }

JSONValue list(std::initializer_list<const char*> texts) {
  JSONValue::Array array;
  for (const char* text : texts) array.emplace_back(text);
  return array;
}

std::vector<std::string> summaries(const std::vector<Change>& changes) {
  std::vector<std::string> texts;
  for (const auto& change : changes) texts.push_back(change.summary);
  return texts;
}

// A tool call that works: what its plan says, what its run says, and that
// undoing it gives back the very tree there was before.
struct Working {
  const char* name;
  std::function<std::shared_ptr<Tool>()> tool;
  JSONValue::Object arguments;
  std::vector<std::string> planned;
  std::string digest;
  // What the run left, checked before undo.
  std::function<void(const FileWorld&)> check;
};

void layOutForTools(const FileWorld& world) {
  world.file("Downloads/report.pdf", "%PDF");
  world.file("Downloads/cache1.tmp", "cache");
  world.file("Documents/a.txt", "a");
  world.file("Documents/b.txt", "b");
  world.file("Documents/c.txt", "c");
  world.file("Desktop/Trip/day1.txt", "day one");
  world.file("Desktop/Trip/Photos/p.jpg", "jpeg");
  world.link("Desktop/Trip/latest", "day1.txt");
  world.folder("Desktop/Empty");
  fs::permissions(world / "Documents/b.txt", fs::perms(0600));
}

TEST(FileTools, EachToolPlansRunsAndIsUndoneExactly) {
  const Working cases[] = {
      {"make_folder", [] { return std::make_shared<MakeFolderTool>(); },
       {{"path", "Documents/2024/Q1/Invoices"}},
       {"Create the folder Documents/2024", "Create the folder Documents/2024/Q1",
        "Create the folder Documents/2024/Q1/Invoices"},
       "Created the folder Documents/2024/Q1/Invoices and the 2 folders above it.",
       [](const FileWorld& w) { EXPECT_TRUE(fs::is_directory(w / "Documents/2024/Q1/Invoices")); }},
      {"move_files", [] { return std::make_shared<MoveFilesTool>(); },
       {{"paths", list({"Downloads/report.pdf"})}, {"to_folder", "Documents"}},
       {"Move report.pdf to Documents"},
       "Moved report.pdf to Documents.",
       [](const FileWorld& w) { EXPECT_EQ(contentsOf(w / "Documents/report.pdf"), "%PDF"); }},
      {"copy_files", [] { return std::make_shared<CopyFilesTool>(); },
       {{"paths", list({"Documents/a.txt", "Documents/b.txt", "Documents/c.txt"})}, {"to_folder", "Desktop"}},
       {"Copy a.txt to Desktop", "Copy b.txt to Desktop", "Copy c.txt to Desktop"},
       "Copied 3 items (a.txt, b.txt and c.txt) to Desktop. The originals are unchanged.",
       [](const FileWorld& w) {
         EXPECT_EQ(contentsOf(w / "Desktop/b.txt"), "b");
         EXPECT_EQ(fs::status(w / "Desktop/b.txt").permissions(), fs::perms(0600));
       }},
      {"copy_files of a folder", [] { return std::make_shared<CopyFilesTool>(); },
       {{"paths", "Desktop/Trip"}, {"to_folder", "Documents"}},
       {"Copy Trip to Documents"},
       "Copied Trip to Documents. The originals are unchanged.",
       [](const FileWorld& w) { EXPECT_EQ(snapshot(w / "Documents/Trip"), snapshot(w / "Desktop/Trip")); }},
      {"trash_items", [] { return std::make_shared<TrashItemsTool>(); },
       {{"paths", list({"Downloads/cache1.tmp"})}},
       {"Move cache1.tmp from Downloads to the Trash"},
       "Moved cache1.tmp to the Trash. Undo puts it back.",
       [](const FileWorld& w) { EXPECT_FALSE(w.exists("Downloads/cache1.tmp")); }},
      {"trash_items of folders", [] { return std::make_shared<TrashItemsTool>(); },
       {{"paths", list({"Desktop/Trip", "Desktop/Empty"})}},
       {"Move the folder Trip and the 4 items in it from Desktop to the Trash",
        "Move the empty folder Empty from Desktop to the Trash"},
       "Moved 2 items (Trip and Empty) to the Trash. Undo puts them back.",
       [](const FileWorld& w) { EXPECT_FALSE(w.exists("Desktop/Trip")); }},
      {"write_text_file", [] { return std::make_shared<WriteTextFileTool>(); },
       {{"path", "Desktop/plan"}, {"text", " hello "}},
       {"Create the file Desktop/plan.txt"},
       "Created Desktop/plan.txt with 5 characters of text.",
       [](const FileWorld& w) { EXPECT_EQ(contentsOf(w / "Desktop/plan.txt"), "hello\n"); }},
      {"make_zip", [] { return std::make_shared<MakeZipTool>(); },
       {{"paths", list({"Desktop/Trip"})}, {"path", "Desktop/Trip"}},
       {"Make Trip.zip from Trip"},
       "Made Desktop/Trip.zip from Trip.",
       [](const FileWorld& w) { EXPECT_EQ(contentsOf(w / "Desktop/Trip.zip").substr(0, 2), "PK"); }},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    layOutForTools(world);
    const auto tool = c.tool();
    const auto before = world.tree();
    const auto call = callOf(*tool, c.arguments);
    EXPECT_EQ(summaries(tool->plan(call, world.context(), {})), c.planned) << c.name;
    EXPECT_EQ(world.tree(), before) << c.name << ": a plan changes nothing";
    const ToolResult result = tool->run(call, world.context(), {});
    EXPECT_EQ(result.digest, c.digest) << c.name;
    EXPECT_EQ(result.changes.size(), result.undo.size()) << c.name;
    c.check(world);
    const UndoReport report = FileUndo().replay(result.undo, world.scope());
    EXPECT_TRUE(report.failures.empty()) << c.name << ": " << (report.failures.empty() ? "" : report.failures[0]);
    EXPECT_EQ(world.tree(), before) << c.name;
  }
}

TEST(FileTools, RefusalsComeBeforeAnythingChanges) {
  struct Refused {
    const char* name;
    std::function<std::shared_ptr<Tool>()> tool;
    JSONValue::Object arguments;
    ToolFailure::Kind kind;
    std::string message;
  };
  const std::string suffix = " Nothing in this batch was changed: fix or leave out that item and send the batch again.";
  const Refused cases[] = {
      {"a folder over a file", [] { return std::make_shared<MakeFolderTool>(); }, {{"path", "Documents/a.txt"}},
       ToolFailure::Kind::precondition,
       "Documents/a.txt already exists and is a file, so a folder cannot take that name. Choose another name."},
      {"a move without its folder", [] { return std::make_shared<MoveFilesTool>(); }, {{"paths", "Nowhere/x"}},
       ToolFailure::Kind::invalid,
       "move_files needs to_folder. to_folder: The folder to move them into, e.g. Documents/Reports. It must already "
       "exist."},
      {"a move into the folder that holds it", [] { return std::make_shared<MoveFilesTool>(); },
       {{"paths", list({"Documents/a.txt", "Downloads/report.pdf"})}, {"to_folder", "Documents"}},
       ToolFailure::Kind::precondition,
       "a.txt is already in Documents, so there is nothing to move for it. Leave it out." + suffix},
      {"a copy onto its own name", [] { return std::make_shared<CopyFilesTool>(); },
       {{"paths", "Documents/a.txt"}, {"to_folder", "Documents"}}, ToolFailure::Kind::precondition,
       "Documents already holds an item named a.txt (Documents/a.txt). Ostrin never replaces an existing item. Rename "
       "one of them first with rename_item, or choose another folder."},
      {"a folder copied into itself", [] { return std::make_shared<CopyFilesTool>(); },
       {{"paths", "Desktop/Trip"}, {"to_folder", "Desktop/Trip/Photos"}}, ToolFailure::Kind::invalid,
       "Desktop/Trip cannot be copied into itself or into a folder inside it. Choose another folder."},
      {"a folder and an item inside it", [] { return std::make_shared<TrashItemsTool>(); },
       {{"paths", list({"Desktop/Trip", "Desktop/Trip/day1.txt"})}}, ToolFailure::Kind::invalid,
       "Desktop/Trip/day1.txt is inside Desktop/Trip, which is also in this batch. List the folder or the items "
       "inside it, not both." + suffix},
      {"a file that exists", [] { return std::make_shared<WriteTextFileTool>(); },
       {{"path", "Documents/a.txt"}, {"text", "x"}}, ToolFailure::Kind::precondition,
       "Documents/a.txt already exists. Ostrin never replaces or changes an existing file. Choose another name, or "
       "tell the user."},
      {"an ending that is not text", [] { return std::make_shared<WriteTextFileTool>(); },
       {{"path", "Desktop/report.pdf"}, {"text", "x"}}, ToolFailure::Kind::invalid,
       "write_text_file creates plain-text files only (.csv, .json, .log, .markdown, .md, .text, .tsv, .txt), and .pdf "
       "is not one. Use one of those endings, or tell the user that kind of file cannot be written."},
      {"a text that is too long", [] { return std::make_shared<WriteTextFileTool>(); },
       {{"path", "Desktop/long.txt"}, {"text", std::string(200001, 'x')}}, ToolFailure::Kind::invalid,
       "The text is 200,001 characters long. write_text_file writes at most 200,000."},
      {"a file in a missing folder", [] { return std::make_shared<WriteTextFileTool>(); },
       {{"path", "Documents/New/plan.txt"}, {"text", "x"}}, ToolFailure::Kind::precondition,
       "The folder Documents/New does not exist. Create it first with make_folder, or put the file in a folder that "
       "exists. Documents holds: a.txt, a.txt.zip, b.txt and c.txt."},
      {"a second item that is missing", [] { return std::make_shared<TrashItemsTool>(); },
       {{"paths", list({"Documents/a.txt", "Documents/zzz.txt"})}}, ToolFailure::Kind::notFound, ""},
      {"an archive that exists", [] { return std::make_shared<MakeZipTool>(); },
       {{"paths", "Desktop/Trip"}, {"path", "Documents/a.txt.zip"}}, ToolFailure::Kind::precondition, ""},
      {"an archive in a missing folder", [] { return std::make_shared<MakeZipTool>(); },
       {{"paths", "Desktop/Trip"}, {"path", "Documents/Missing/Trip.zip"}}, ToolFailure::Kind::invalid,
       "The archive goes into a folder that is already there."},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    layOutForTools(world);
    world.file("Documents/a.txt.zip", "zip");
    const auto tool = c.tool();
    const auto before = world.tree();
    const ToolFailure failure = failureOf([&] { tool->run(callOf(*tool, c.arguments), world.context(), {}); });
    EXPECT_EQ(failure.kind, c.kind) << c.name << ": " << failure.message;
    if (!c.message.empty()) {
      EXPECT_EQ(failure.message, c.message) << c.name;
    }
    EXPECT_EQ(world.tree(), before) << c.name;
  }
}

std::vector<std::string> archiveNames(const std::string& path) {
  std::vector<std::string> names;
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    // As stored: a name that is not valid text is not converted on reading.
    names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
  }
  zip_close(archive);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileTools, AnArchiveNamesClashingItemsApartAndLeavesOutPrivatePlacesAndSpecialFiles) {
  const FileWorld world;
  world.file("Documents/report.pdf", "one");
  world.file("Downloads/report.pdf", "two");
  const auto tool = std::make_shared<MakeZipTool>();
  tool->run(callOf(*tool, {{"paths", list({"Documents/report.pdf", "Downloads/report.pdf"})}, {"path", "Desktop/Two"}}),
            world.context(), {});
  EXPECT_EQ(archiveNames(world / "Desktop/Two.zip"),
            (std::vector<std::string>{"Two/", "Two/report 2.pdf", "Two/report.pdf"}));

  // A root that holds the holding folder and a FIFO: neither goes in.
  Scope scope = world.scope();
  scope.roots.push_back(world.root());
  world.file(world.holding() + "/undone/x/secret.txt", "held");
  ::mkfifo((world / "Documents/pipe").c_str(), 0600);
  ToolContext context(UUID::random(), scope);
  tool->run(callOf(*tool, {{"paths", list({world.root().c_str()})}, {"path", "Desktop/All"}}), context, {});
  const auto names = archiveNames(world / "Desktop/All.zip");
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    EXPECT_EQ(name.find("Holding"), std::string::npos) << name;
    EXPECT_EQ(name.find("pipe"), std::string::npos) << name;
  }
}

// FIFOs and devices never go into an archive: the answer names those left
// out, and with nothing left to pack no archive is made at all. Names that
// are not valid text go in byte for byte, and are never shown.
TEST(FileTools, AnArchiveSaysWhatItLeftOutAndIsNeverEmpty) {
  struct Case {
    const char* name;
    std::vector<const char*> paths;
    // The digest of the run, or the message of its failure.
    std::string said;
    bool made;
    std::vector<std::string> entries;
  };
  const std::string leftOutOne = "1 item was left out because it is not a file, a folder or a link";
  const Case cases[] = {
      {"only a FIFO", {"Documents/pipe"},
       "There is nothing to zip, so no archive was made. " + leftOutOne + ": Documents/pipe.", false, {}},
      {"two FIFOs", {"Documents/pipe", "Documents/Pipes/p"},
       "There is nothing to zip, so no archive was made. 2 items were left out because they are not files, folders "
       "or links: Documents/pipe and Documents/Pipes/p.",
       false, {}},
      {"a FIFO among files", {"Documents/pipe", "Documents/a.txt"},
       "Made Desktop/Out.zip from 2 items. " + leftOutOne + ": Documents/pipe.", true, {"Out/", "Out/a.txt"}},
      {"a folder holding only a FIFO", {"Documents/Pipes"},
       "Made Desktop/Out.zip from Pipes. " + leftOutOne + ": Documents/Pipes/p.", true, {"Pipes/"}},
      {"names that are not valid text", {"Documents/Odd"}, "Made Desktop/Out.zip from Odd. " + leftOutOne + ".",
       true, {"Odd/", "Odd/caf\xE9.txt", "Odd/ok.txt", "Odd/sub\xFF/", "Odd/sub\xFF/x.txt"}},
  };
  for (const auto& c : cases) {
    const FileWorld world;
    world.file("Documents/a.txt", "a");
    world.file("Documents/Odd/ok.txt", "ok");
    world.file("Documents/Odd/caf\xE9.txt", "latin");
    world.file("Documents/Odd/sub\xFF/x.txt", "x");
    for (const char* fifo : {"Documents/pipe", "Documents/Pipes/p", "Documents/Odd/fifo\xFF"}) {
      fs::create_directories(fs::path(world / fifo).parent_path());
      ASSERT_EQ(::mkfifo((world / fifo).c_str(), 0600), 0) << fifo;
    }
    const auto before = world.tree();
    const auto tool = std::make_shared<MakeZipTool>();
    JSONValue::Array paths;
    for (const char* path : c.paths) paths.emplace_back(path);
    const auto call = callOf(*tool, {{"paths", paths}, {"path", "Desktop/Out"}});
    if (!c.made) {
      const ToolFailure failure = failureOf([&] { tool->run(call, world.context(), {}); });
      EXPECT_EQ(failure.message, c.said) << c.name;
      EXPECT_EQ(world.tree(), before) << c.name << ": no archive and no work folder are left";
      continue;
    }
    const ToolResult result = tool->run(call, world.context(), {});
    EXPECT_EQ(result.digest, c.said) << c.name;
    EXPECT_EQ(archiveNames(world / "Desktop/Out.zip"), c.entries) << c.name;
    ASSERT_EQ(result.changes.size(), 1u) << c.name;
    EXPECT_EQ(result.changes[0].bytes, fs::file_size(world / "Desktop/Out.zip")) << c.name;
    FileUndo().replay(result.undo, world.scope());
    EXPECT_EQ(world.tree(), before) << c.name << ": undo leaves the items and nothing else";
  }
}

TEST(FileTools, ItemsAreNamedWithAtMostSixNames) {
  const auto items = [](std::initializer_list<const char*> names) {
    std::vector<PathDoorItem> listed;
    for (const char* name : names) listed.push_back(PathDoorItem{std::string("/h/") + name, false, false});
    return listed;
  };
  EXPECT_EQ(itemsPhrase(items({"a.txt"})), "a.txt");
  EXPECT_EQ(itemsPhrase(items({"a.txt", "b.txt", "c.txt"})), "3 items (a.txt, b.txt and c.txt)");
  EXPECT_EQ(itemsPhrase(items({"a", "b", "c", "d", "e", "f", "g", "h"})), "8 items (a, b, c, d, e, f and 2 more)");
}

TEST(FileTools, AWrittenFileKeepsTheLetterCaseOfItsEnding) {
  const FileWorld world;
  const auto tool = std::make_shared<WriteTextFileTool>();
  const auto result = tool->run(callOf(*tool, {{"path", "Desktop/Notes.MD"}, {"text", "# Notes"}}), world.context(), {});
  EXPECT_EQ(result.digest, "Created Desktop/Notes.MD with 7 characters of text.");
  EXPECT_EQ(contentsOf(world / "Desktop/Notes.MD"), "# Notes\n");
}

TEST(FileTools, AFolderSummaryCountsUpToTenThousandItems) {
  const FileWorld world;
  for (int i = 0; i < 3; ++i) world.file("Documents/Box/f" + std::to_string(i), "12345");
  const auto summary = TrashItemsTool::folderSummary(world / "Documents/Box");
  EXPECT_EQ(summary.label, "the folder Box and the 3 items in it");
  EXPECT_EQ(summary.bytes, 15u);
  world.link("Documents/BoxLink", world / "Documents/Box");
  const auto tool = std::make_shared<TrashItemsTool>();
  const auto planned = tool->plan(callOf(*tool, {{"paths", "Documents/BoxLink"}}), world.context(), {});
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned[0].summary, "Move the link BoxLink from Documents to the Trash");
  EXPECT_EQ(planned[0].bytes, std::nullopt);
}

}  // namespace
}  // namespace ostrin::tools
