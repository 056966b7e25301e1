#include "../Platform/MadeDocuments.hpp"
#include "FileTree.hpp"
#include "MadeApps.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/ListFolderTool.hpp"
#include "OstrinTools/Finding/ReadFileTool.hpp"
#include "OstrinTools/Finding/RevealInFinderTool.hpp"
#include "Platform/Documents/TextDecoding.hpp"
#include "Platform/Files/DatalessFiles.hpp"
#include "Platform/Files/ItemFacts.hpp"
#include "CaughtFailure.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::tools {
namespace {

using Kind = ToolFailure::Kind;

ToolCall callOf(std::string tool, JSONValue::Object arguments) {
  return ToolCall{std::move(tool), std::move(arguments)};
}

class RecordingWorkspace : public MadeWorkspace {
 public:
  explicit RecordingWorkspace(bool answers) : answers_(answers) {}
  bool reveal(const std::vector<Location>& items) override {
    revealed.push_back(items);
    return answers_;
  }
  std::vector<std::vector<Location>> revealed;

 private:
  bool answers_;
};

class ReadingToolsTest : public ::testing::Test {
 protected:
  ToolContext context() const { return ToolContext(UUID::random(), tree.scope()); }
  ToolContext contextWithRoots(std::vector<std::string> roots) const {
    return ToolContext(UUID::random(), tree.scopeWithRoots(std::move(roots)));
  }

  FileTree tree;
  std::stop_source stop;
};

TEST_F(ReadingToolsTest, RevealShowsOneItemAndSaysSo) {
  tree.file("Documents/notes.txt", "notes");
  tree.folder("Documents/Projects");
  tree.link("Documents/to-projects", tree / "Documents/Projects");
  const auto workspace = std::make_shared<RecordingWorkspace>(true);
  RevealInFinderTool tool(workspace);
  EXPECT_EQ(tool.spec().name, "reveal_in_finder");
  EXPECT_EQ(tool.spec().output, Provenance::personal);

  const auto planned = tool.plan(callOf("reveal_in_finder", {{"path", "Documents"}}), context(), stop.get_token());
  ASSERT_EQ(planned.size(), 1u);
  EXPECT_EQ(planned[0].kind, Change::Kind::opened);
  EXPECT_EQ(planned[0].summary, "Show Documents in Finder");
  EXPECT_EQ(planned[0].path, tree / "Documents");
  EXPECT_TRUE(workspace->revealed.empty());

  struct Case {
    std::string path;
    std::string shown;
    MacWorkspace::Location location;
  };
  const Case cases[] = {
      {"Documents", "Documents", {tree / "Documents", true}},
      {"Documents/Projects", "Documents/Projects", {tree / "Documents/Projects", true}},
      // A link is shown as itself, marked by what it leads to.
      {"Documents/to-projects", "Documents/to-projects", {tree / "Documents/to-projects", true}},
      // Found by name across the allowed folders.
      {"notes.txt", "Documents/notes.txt", {tree / "Documents/notes.txt", false}},
  };
  for (const auto& c : cases) {
    const ToolResult result = tool.run(callOf("reveal_in_finder", {{"path", c.path}}), context(), stop.get_token());
    EXPECT_EQ(result.digest, "Showed " + c.shown + " in Finder.");
    ASSERT_EQ(result.changes.size(), 1u);
    EXPECT_EQ(result.changes[0].summary, "Showed " + c.shown + " in Finder");
    EXPECT_TRUE(result.undo.empty());
    EXPECT_EQ(workspace->revealed.back(), std::vector<MacWorkspace::Location>{c.location});
  }
}

TEST_F(ReadingToolsTest, RevealNeverClaimsWhatNoFileManagerDid) {
  tree.file("Documents/notes.txt", "notes");
  const auto workspace = std::make_shared<RecordingWorkspace>(false);
  RevealInFinderTool tool(workspace);
  const ToolFailure failure =
      failureOf([&] { tool.run(callOf("reveal_in_finder", {{"path", "Documents/notes.txt"}}), context(), stop.get_token()); });
  EXPECT_EQ(failure.kind, Kind::unavailable);
  EXPECT_EQ(failure.message,
            "Could not show Documents/notes.txt: no file manager answered on this computer (there is no desktop "
            "session), so nothing was shown. Tell the user where it is instead: Documents/notes.txt.");
  EXPECT_EQ(failureOf([&] { tool.plan(callOf("reveal_in_finder", {}), context(), stop.get_token()); }).message,
            "reveal_in_finder needs path. path: The item to show, as a path ending in its name, e.g. "
            "Documents/notes.txt.");
  EXPECT_EQ(failureOf([&] {
              tool.plan(callOf("reveal_in_finder", {{"path", JSONValue::array({"a", "b"})}}), context(),
                        stop.get_token());
            }).kind,
            Kind::invalid);
  stop.request_stop();
  EXPECT_THROW(tool.run(callOf("reveal_in_finder", {{"path", "Documents/notes.txt"}}), context(), stop.get_token()),
               Cancelled);
  EXPECT_EQ(workspace->revealed.size(), 1u);
}

TEST_F(ReadingToolsTest, ListsAFolderWithItsCountsAndNotableFiles) {
  tree.file("Downloads/b-big.zip", std::string(1'000'000, 'z'));
  tree.file("Downloads/A-small.txt", std::string(500'000, 'a'));
  tree.folder("Downloads/zeta");
  tree.file("Downloads/.hidden", "h");
  tree.changed("Downloads/b-big.zip", 1'790'000'000);     // 2026-09-21
  tree.changed("Downloads/A-small.txt", 1'791'000'000);   // 2026-10-03
  ListFolderTool tool(CloudFiles::standard(), [] { return TimeZone{"UTC"}; });
  EXPECT_TRUE(tool.plan(callOf("list_folder", {{"folder", "Downloads"}}), context(), stop.get_token()).empty());
  const ToolResult result = tool.run(callOf("list_folder", {{"folder", "Downloads"}}), context(), stop.get_token());
  EXPECT_EQ(result.digest,
            "Downloads holds 3 items: 2 files (1.5 MB in all) and 1 folder. Largest file: b-big.zip (1 MB). Most "
            "recently changed: A-small.txt (2026-10-03).");
  EXPECT_EQ(result.count, 3);
  ASSERT_TRUE(result.detail);
  EXPECT_TRUE(result.detail->starts_with("Downloads/zeta/ \u2014 folder"));
  EXPECT_NE(result.detail->find("\nDownloads/A-small.txt \u2014 500 KB, changed 2026-10-03\nDownloads/b-big.zip "
                                "\u2014 1 MB, changed 2026-09-21"),
            std::string::npos);
  const JSONValue& data = *result.data;
  EXPECT_EQ(data.member("total")->intValue(), 3);
  EXPECT_EQ(data.member("files")->intValue(), 2);
  EXPECT_EQ(data.member("folders")->intValue(), 1);
  EXPECT_EQ(data.member("bytes")->intValue(), 1'500'000);
  const auto& items = *data.member("items")->arrayValue();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(*items[1].member("shown")->stringValue(), "Downloads/A-small.txt");
  EXPECT_EQ(items[1].member("changed")->intValue(), 1'791'000'000);
  ASSERT_TRUE(result.rich && result.rich->is<RichResult::Files>());
  const FilesFound& card = result.rich->as<RichResult::Files>()->payload;
  EXPECT_EQ(card.total, 3);
  EXPECT_EQ(card.files[0].bytes, std::nullopt);
  EXPECT_EQ(card.files[2].bytes, 1'000'000u);
}

TEST_F(ReadingToolsTest, ListingsOfEmptyLargeAndSpecialFolders) {
  tree.folder("Desktop");
  tree.file("Desktop/.DS_Store", "x");
  ListFolderTool tool(CloudFiles::standard(), [] { return TimeZone{"UTC"}; });
  const auto listed = [&](const std::string& folder, const ToolContext& context) {
    return tool.run(callOf("list_folder", {{"folder", folder}}), context, stop.get_token());
  };
  const ToolResult empty = listed("Desktop", context());
  EXPECT_EQ(empty.digest, "Desktop is empty.");
  EXPECT_EQ(empty.data->jsonText(), R"({"items":[],"total":0})");
  EXPECT_EQ(empty.count, 0);
  EXPECT_FALSE(empty.rich);

  for (int i = 0; i < 101; ++i) tree.file("Documents/Many/" + std::to_string(1000 + i) + ".txt", "x");
  const ToolResult many = listed("Documents/Many", context());
  EXPECT_NE(many.digest.find(" Largest file: 1000.txt (1 byte). Most recently changed: "), std::string::npos);
  EXPECT_TRUE(many.digest.ends_with("). The first 100 are listed.")) << many.digest;
  EXPECT_TRUE(many.digest.starts_with("Documents/Many holds 101 items: 101 files (101 bytes in all) and 0 folders."));
  EXPECT_EQ(many.data->member("items")->arrayValue()->size(), 100u);

  tree.file("Documents/One/only.txt", "x");
  EXPECT_EQ(listed("Documents/One", context()).digest, "Documents/One holds 1 item: 1 file (1 byte in all) and 0 folders.");

  const ToolResult home = listed("~", contextWithRoots({tree.home()}));
  EXPECT_TRUE(home.digest.starts_with("the home folder holds ")) << home.digest;

  // The holding folder inside the listed one is neither listed nor counted.
  const ToolContext holdingInside(UUID::random(), Scope(tree.home(), {tree / "Documents"}, {}, tree / "Documents/One/Held"));
  tree.folder("Documents/One/Held");
  EXPECT_EQ(listed("Documents/One", holdingInside).digest,
            "Documents/One holds 1 item: 1 file (1 byte in all) and 0 folders.");

  EXPECT_EQ(failureOf([&] { listed("Documents/One/only.txt", context()); }).message,
            "Documents/One/only.txt is a file, not a folder. Its folder is Documents/One.");
  EXPECT_EQ(failureOf([&] { tool.plan(callOf("list_folder", {}), context(), stop.get_token()); }).message,
            "list_folder needs folder. folder: The folder to list, e.g. Downloads or Documents/Projects.");
  const platform::ScopedDatalessProbe probe([&](const std::string& path) { return path == tree / "Documents/One"; });
  const ToolFailure cloud = failureOf([&] { tool.plan(callOf("list_folder", {{"folder", "Documents/One"}}), context(), stop.get_token()); });
  EXPECT_EQ(cloud.kind, Kind::precondition);
  EXPECT_EQ(cloud.message,
            "Documents/One is in iCloud and not on this Mac. Listing them would make the Mac download them, and Ostrin "
            "never downloads anything without it showing in the network ledger, so nothing was done. Tell the user to "
            "download them first in Finder (Download Now), then ask again.");
}

// A name that is not valid text is never shown, yet the counts hold its item
// and the answer says how many were not shown.
TEST_F(ReadingToolsTest, ListingsCountNamesThatAreNotValidTextWithoutShowingThem) {
  tree.file("Documents/Odd/ok.txt", "ok");
  tree.file("Documents/Odd/caf\xE9.txt", "latin");
  tree.folder("Documents/Odd/sub\xFF");
  tree.file("Documents/Bad/\xFF", "latin");
  struct Case {
    const char* folder;
    std::string digest;
    std::int64_t total;
    std::size_t listed;
  };
  const Case cases[] = {
      {"Documents/Odd",
       "Documents/Odd holds 3 items: 2 files (7 bytes in all) and 1 folder. 2 items with names that are not valid "
       "text are not shown.",
       3, 1},
      {"Documents/Bad",
       "Documents/Bad holds 1 item: 1 file (5 bytes in all) and 0 folders. 1 item with a name that is not valid text "
       "is not shown.",
       1, 0},
  };
  ListFolderTool tool(CloudFiles::standard(), [] { return TimeZone{"UTC"}; });
  for (const auto& c : cases) {
    const ToolResult result = tool.run(callOf("list_folder", {{"folder", c.folder}}), context(), stop.get_token());
    EXPECT_EQ(result.digest, c.digest) << c.folder;
    EXPECT_EQ(result.count, c.total) << c.folder;
    EXPECT_EQ(result.data->member("total")->intValue(), c.total) << c.folder;
    EXPECT_EQ(result.data->member("items")->arrayValue()->size(), c.listed) << c.folder;
    EXPECT_TRUE(platform::isValidUTF8(result.detail.value_or(""))) << c.folder;
  }
}

TEST_F(ReadingToolsTest, ListingOrderPutsFoldersFirstThenFoldedNames) {
  std::vector<FileFacts> facts;
  for (const auto& [name, isFolder] : std::vector<std::pair<std::string, bool>>{
           {"banana.txt", false}, {"Apple.txt", false}, {"zoo", true}, {"apple.txt", false}, {"Archive", true}}) {
    FileFacts fact;
    fact.name = name;
    fact.isFolder = isFolder;
    facts.push_back(fact);
  }
  ListFolderTool::ordered(facts);
  std::vector<std::string> names;
  for (const auto& fact : facts) names.push_back(fact.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Archive", "zoo", "Apple.txt", "apple.txt", "banana.txt"}));
}

TEST_F(ReadingToolsTest, ReadsADocumentWithinItsBudget) {
  tree.file("Documents/notes.txt", "0123456789");
  tree.file("Documents/empty.txt", "");
  tree.file("Documents/report.pdf", platform::madePDF({"First page text", "Second page text", "Third page text"}));
  tree.file("Documents/scan.pdf", platform::madePDF({""}));
  const auto read = [&](std::int64_t budget, const std::string& path) {
    ReadFileTool tool(budget);
    return tool.run(callOf("read_file", {{"path", path}}), context(), stop.get_token());
  };
  const ToolResult notes = read(24000, "Documents/notes.txt");
  EXPECT_EQ(notes.digest, "Read Documents/notes.txt: plain text, 10 characters.");
  EXPECT_EQ(notes.detail, "0123456789");
  EXPECT_EQ(notes.data->jsonText(),
            "{\"characters\":10,\"charactersExact\":true,\"charactersShown\":10,\"cut\":false,\"kind\":\"plain "
            "text\",\"path\":\"" + tree / "Documents/notes.txt" + "\",\"shown\":\"Documents/notes.txt\"}");
  EXPECT_FALSE(notes.rich);
  const ToolResult tiny = read(0, "Documents/notes.txt");
  EXPECT_EQ(tiny.digest,
            "Read Documents/notes.txt: plain text, 10 characters. Only the first 1 character are given; the rest was "
            "not read.");
  EXPECT_EQ(read(24000, "Documents/empty.txt").digest, "Documents/empty.txt: plain text. No text could be read: it is empty.");
  const ToolResult pdf = read(24000, "Documents/report.pdf");
  EXPECT_EQ(pdf.digest, "Read Documents/report.pdf: PDF, 3 pages, 50 characters.");
  EXPECT_EQ(pdf.data->member("pages")->intValue(), 3);
  EXPECT_EQ(read(10, "Documents/report.pdf").digest,
            "Read Documents/report.pdf: PDF, 3 pages, 50 characters. Only the first 5 characters are given (page 1); "
            "the rest was not read.");
  EXPECT_EQ(read(20, "Documents/report.pdf").digest,
            "Read Documents/report.pdf: PDF, 3 pages, 50 characters. Only the first 16 characters are given (pages 1 "
            "to 2); the rest was not read.");
  EXPECT_EQ(read(24000, "Documents/scan.pdf").digest,
            "Documents/scan.pdf: PDF, 1 page. No text could be read: it has no text layer, so it is probably a scan.");
}

TEST_F(ReadingToolsTest, ReadingRefusesFoldersPlaceholdersAndLinksOut) {
  tree.file("Documents/notes.txt", "notes");
  tree.folder("Documents/Projects");
  tree.file(tree.root() + "/secret.txt", "secret");
  tree.link("Documents/secret-link.txt", tree.root() + "/secret.txt");
  ReadFileTool tool(24000);
  const auto failure = [&](JSONValue::Object arguments) {
    return failureOf([&] { tool.plan(callOf("read_file", std::move(arguments)), context(), stop.get_token()); });
  };
  EXPECT_EQ(failure({}).message,
            "read_file needs path. path: The document to read, as a path ending in its file name, e.g. "
            "Documents/notes.txt.");
  EXPECT_EQ(failure({{"path", "Documents/Projects"}}).message,
            "Documents/Projects is a folder, not a file. Documents/Projects is empty. Give the path of a file, ending "
            "in its file name.");
  EXPECT_EQ(failure({{"path", "Documents/secret-link.txt"}}).message,
            "Documents/secret-link.txt is a link to a place outside the allowed folders (Desktop, Documents and "
            "Downloads), so it is left alone.");
  const platform::ScopedDatalessProbe probe([&](const std::string& path) { return path == tree / "Documents/notes.txt"; });
  const ToolFailure cloud = failure({{"path", "Documents/notes.txt"}});
  EXPECT_EQ(cloud.kind, Kind::precondition);
  EXPECT_EQ(cloud.message,
            "Documents/notes.txt is in iCloud and not on this Mac. Reading it would make the Mac download it, and "
            "Ostrin never downloads anything without it showing in the network ledger, so nothing was done. Tell the "
            "user to download it first in Finder (Download Now), then ask again.");
}

// The cloud check runs after the door has judged the path and before the
// file is opened; swapping a folder for a link there is the race a person's
// other programs (or an attacker) could win.
TEST_F(ReadingToolsTest, AFolderSwappedForALinkAfterTheCheckIsNotReadThrough) {
  tree.file("Documents/Projects/plan.txt", "the plan");
  tree.file(tree.root() + "/private/plan.txt", "secret");
  tree.file("Documents/Notes/plan.txt", "notes plan");
  struct Case {
    std::string path;
    std::string swapped;
    std::string linkTarget;
  };
  const Case cases[] = {
      // To a place outside the allowed folders.
      {"Documents/Projects/plan.txt", "Documents/Projects", tree.root() + "/private"},
      // To another folder inside them: still not the file that was checked.
      {"Documents/Notes/plan.txt", "Documents/Notes", tree / "Documents/Projects"},
  };
  for (const auto& c : cases) {
    CloudFiles cloud = CloudFiles::standard();
    cloud.isPlaceholder = [&](const std::string&) {
      std::filesystem::rename(tree / c.swapped, tree / (c.swapped + "-moved"));
      std::filesystem::create_directory_symlink(c.linkTarget, tree / c.swapped);
      return false;
    };
    ReadFileTool tool(24000, cloud);
    const ToolFailure failure =
        failureOf([&] { tool.run(callOf("read_file", {{"path", c.path}}), context(), stop.get_token()); });
    EXPECT_EQ(failure.kind, Kind::refused) << c.path;
    EXPECT_EQ(failure.message, "plan.txt was not read: a link took the place of a folder on its way, or of the file "
                               "itself, after it was checked.")
        << c.path;
  }
}

}  // namespace
}  // namespace ostrin::tools
