#include "FileTree.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Finding/FindFilesTool.hpp"
#include "Platform/Files/DatalessFiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrin::tools {
namespace {

using namespace std::chrono;
using Kind = ToolFailure::Kind;

// 2026-10-15 14:00 in UTC.
const Date findNow = sys_days{year{2026} / 10 / 15} + hours{14};

class FindFilesTest : public ::testing::Test {
 protected:
  FindFilesTest()
      : tool([] { return findNow; }, CloudFiles::standard(), [] { return TimeZone{"UTC"}; }, nullptr,
             [](const std::string&) { return false; }) {}

  ToolResult find(JSONValue::Object arguments) {
    return tool.run(ToolCall{"find_files", std::move(arguments)}, ToolContext(UUID::random(), tree.scope()),
                    stop.get_token());
  }
  FindFilesTool::Request requestOf(JSONValue::Object arguments) {
    return tool.request(ToolCall{"find_files", std::move(arguments)}, ToolContext(UUID::random(), tree.scope()));
  }
  ToolFailure failureOf(JSONValue::Object arguments) {
    try {
      tool.plan(ToolCall{"find_files", std::move(arguments)}, ToolContext(UUID::random(), tree.scope()),
                stop.get_token());
    } catch (const ToolFailure& failure) {
      return failure;
    }
    ADD_FAILURE() << "no failure";
    return ToolFailure(Kind::transient, "");
  }

  FileTree tree;
  FindFilesTool tool;
  std::stop_source stop;
};

TEST_F(FindFilesTest, ReadsItsArgumentsIntoAQuery) {
  struct Case {
    JSONValue::Object arguments;
    std::vector<std::string> words;
    std::optional<std::string> kind;
    std::string asked;
  };
  const Case cases[] = {
      {{{"words", "invoice *.pdf"}}, {"invoice"}, ".pdf", "\"invoice\", kind .pdf"},
      {{{"words", "\"Q3 revenue\", report;"}}, {"q3", "revenue", "report"}, std::nullopt, "\"Q3 revenue report\""},
      {{{"words", "budget"}, {"kind", "pdf"}, {"changed", "last 7 days"}},
       {"budget"},
       "PDF",
       "\"budget\", kind PDF, changed or opened since 2026-10-08"},
      // With a kind given, an extension-looking word stays a word.
      {{{"words", "notes .md"}, {"kind", "text"}}, {"notes", ".md"}, "text", "\"notes .md\", kind text"},
      {{{"words", "a b c d e f g h i j"}},
       {"a", "b", "c", "d", "e", "f", "g", "h"},
       std::nullopt,
       "\"a b c d e f g h i j\""},
      {{{"larger_than_mb", 0}}, {}, std::nullopt, "larger than 0 bytes"},
      {{{"larger_than_mb", "1.5"}}, {}, std::nullopt, "larger than 1.5 MB"},
  };
  for (const auto& c : cases) {
    const auto request = requestOf(c.arguments);
    EXPECT_EQ(request.query.words, c.words) << request.asked;
    EXPECT_EQ(request.query.kind ? std::optional(request.query.kind->label) : std::nullopt, c.kind) << request.asked;
    EXPECT_EQ(request.asked, c.asked);
    EXPECT_EQ(request.place, "Desktop, Documents and Downloads");
  }
  const auto shallow = requestOf({{"words", "x"}, {"top_level_only", true}});
  EXPECT_TRUE(shallow.query.isShallow);
  EXPECT_EQ(shallow.place, "the top level of Desktop, Documents and Downloads");
  const auto inFolder = requestOf({{"words", "x"}, {"folder", "Downloads"}});
  EXPECT_EQ(inFolder.folders, std::vector<std::string>{tree / "Downloads"});
  EXPECT_EQ(inFolder.place, "Downloads");
}

TEST_F(FindFilesTest, RefusesCallsItCannotSearch) {
  const std::string nothing =
      "find_files needs something to look for: give words, kind, changed or larger_than_mb. To see everything in one "
      "folder, use list_folder.";
  EXPECT_EQ(failureOf({}).message, nothing);
  EXPECT_EQ(failureOf({{"folder", "Documents"}}).message, nothing);
  EXPECT_EQ(failureOf({{"words", "  ;, "}}).message, nothing);
  for (const JSONValue& size : {JSONValue(-1), JSONValue(1'000'000'000)}) {
    EXPECT_EQ(failureOf({{"larger_than_mb", size}}).message,
              "find_files: larger_than_mb must be a size in megabytes, such as 100.");
  }
  EXPECT_EQ(failureOf({{"kind", "my stuff"}}).kind, Kind::invalid);
  EXPECT_EQ(failureOf({{"changed", "someday"}}).kind, Kind::invalid);
  EXPECT_EQ(failureOf({{"words", "x"}, {"folder", "Nowhere"}}).kind, Kind::notFound);
}

TEST_F(FindFilesTest, FindsAndWordsTheBestFirst) {
  tree.file("Documents/Q3 report.txt", "sales");
  tree.file("Documents/notes.txt", "the q3 revenue grew");
  tree.file("Downloads/q3 old.txt", "older");
  tree.changed("Documents/Q3 report.txt", 1'790'000'000);  // 2026-09-21
  tree.changed("Downloads/q3 old.txt", 1'780'000'000);     // 2026-05-28
  const ToolResult result = find({{"words", "q3"}});
  EXPECT_EQ(result.digest, "Found 3 items matching \"q3\" in Desktop, Documents and Downloads, 29 bytes in all.");
  const auto lines = *result.detail;
  EXPECT_TRUE(lines.starts_with("Documents/Q3 report.txt \u2014 5 bytes, changed 2026-09-21\nDownloads/q3 old.txt "
                                "\u2014 5 bytes, changed 2026-05-28\nDocuments/notes.txt \u2014 19 bytes, changed "))
      << lines;
  EXPECT_TRUE(lines.ends_with(", the words are in its text"));
  EXPECT_EQ(result.count, 3);
  EXPECT_EQ(*result.data->member("source")->stringValue(), "disk");
  EXPECT_EQ(result.data->member("complete")->boolValue(), true);
  const auto& first = (*result.data->member("items")->arrayValue())[0];
  EXPECT_EQ(first.jsonText(), "{\"bytes\":5,\"changed\":1790000000,\"folder\":false,\"match\":\"name\",\"name\":\"Q3 "
                              "report.txt\",\"path\":\"" + tree / "Documents/Q3 report.txt" +
                                  "\",\"shown\":\"Documents/Q3 report.txt\"}");
  ASSERT_TRUE(result.rich);
  EXPECT_EQ(result.rich->as<RichResult::Files>()->payload.total, 3);

  const ToolResult none = find({{"words", "zzz"}});
  EXPECT_EQ(none.digest, "No items match \"zzz\" in Desktop, Documents and Downloads.");
  EXPECT_FALSE(none.detail);
  EXPECT_FALSE(none.rich);
  EXPECT_EQ(none.count, 0);
}

TEST_F(FindFilesTest, TellsWhatItCouldNotSearch) {
  tree.file("Documents/a.txt", "q3");
  tree.file("Documents/b.txt", "q3");
  tree.file("Documents/c.txt", "q3");
  std::set<std::string> remote{tree / "Documents/a.txt"};
  const platform::ScopedDatalessProbe probe([&](const std::string& path) { return remote.contains(path); });
  EXPECT_EQ(find({{"words", "q3"}}).digest,
            "Found 2 items matching \"q3\" in Desktop, Documents and Downloads, 4 bytes in all. 1 file in iCloud is not "
            "on this Mac, so its text was not searched.");
  remote.insert(tree / "Documents/b.txt");
  EXPECT_EQ(find({{"words", "q3"}}).digest,
            "Found 1 item matching \"q3\" in Desktop, Documents and Downloads, 2 bytes in all. 2 files in iCloud are "
            "not on this Mac, so their text was not searched.");

  // A name that is not valid text is never matched nor shown, and neither is
  // what a folder of such a name holds; the answer counts them.
  remote.clear();
  tree.file("Documents/q3 caf\xE9.txt", "q3");
  tree.file("Documents/sub\xFF/q3 inside.txt", "q3");
  const std::string unsearched = " 2 items with names that are not valid text were not searched.";
  const ToolResult found = find({{"words", "q3"}});
  EXPECT_EQ(found.digest, "Found 3 items matching \"q3\" in Desktop, Documents and Downloads, 6 bytes in all." +
                              unsearched);
  EXPECT_EQ(found.detail->find("caf"), std::string::npos) << *found.detail;
  EXPECT_EQ(find({{"words", "zzz"}}).digest,
            "No items match \"zzz\" in Desktop, Documents and Downloads." + unsearched);
}

TEST_F(FindFilesTest, ListsFortyAndOrdersBySizeWhenSizeIsAsked) {
  for (int i = 0; i < 41; ++i) tree.file("Documents/file" + std::to_string(100 + i) + ".txt", std::string(i + 1, 'x'));
  const ToolResult all = find({{"words", "file"}});
  EXPECT_TRUE(all.digest.ends_with("; the first 40 are listed.")) << all.digest;
  EXPECT_EQ(all.data->member("items")->arrayValue()->size(), 40u);
  EXPECT_EQ(all.rich->as<RichResult::Files>()->payload.total, 41);
  const ToolResult bySize = find({{"words", "file"}, {"larger_than_mb", 0.00004}});
  EXPECT_EQ(bySize.count, 2);
  EXPECT_EQ(*(*bySize.data->member("items")->arrayValue())[0].member("name")->stringValue(), "file140.txt");
}

TEST_F(FindFilesTest, ListsTheFirstFortyOfTheWholeOrder) {
  // Hits met in walk order, with every key of the order mixed: reasons,
  // sizes, dates and their absence, and ties broken only by the path.
  std::vector<FileHit> met(150);
  const Date day = sys_days{year{2026} / 1 / 1};
  for (std::size_t i = 0; i < met.size(); ++i) {
    const std::size_t k = (i * 53) % met.size();
    met[i].facts.path = "/x/" + std::to_string(k);
    met[i].facts.name = std::to_string(k);
    met[i].facts.size = static_cast<std::int64_t>(k % 7);
    if (k % 5 != 0) met[i].facts.changed = day + hours(k % 4);
    met[i].reason = k % 3 == 0 ? FileHit::Reason::name : k % 3 == 1 ? FileHit::Reason::text : FileHit::Reason::attributes;
  }
  for (const bool bySize : {false, true}) {
    const auto request = requestOf(bySize ? JSONValue::Object{{"words", "q3"}, {"larger_than_mb", 0}}
                                          : JSONValue::Object{{"words", "q3"}});
    auto sorted = met;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const FileHit& a, const FileHit& b) { return FindFilesTool::comesBefore(a, b, bySize); });
    const ToolResult result = tool.result(met, true, true, 0, 0, request);
    const auto& items = *result.data->member("items")->arrayValue();
    ASSERT_EQ(items.size(), 40u);
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(*items[i].member("path")->stringValue(), sorted[i].facts.path) << i << (bySize ? " by size" : "");
    }
    EXPECT_EQ(result.count, 150);
  }
}

TEST_F(FindFilesTest, WordsASearchCutAtItsCeiling) {
  const auto request = requestOf({{"words", "q3"}});
  std::vector<FileHit> hits(2000);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    hits[i].facts.path = "/x/" + std::to_string(i);
    hits[i].facts.name = std::to_string(i);
  }
  const ToolResult result = tool.result(hits, false, false, 0, 0, request);
  EXPECT_EQ(result.digest,
            "Found at least 2,000 items matching \"q3\" in Desktop, Documents and Downloads; the first 40 are listed. The "
            "search stopped at its limit, so there are more: narrow it with words, a folder or a date.");
  EXPECT_EQ(*result.data->member("source")->stringValue(), "spotlight");
  EXPECT_EQ(tool.result({}, false, true, 0, 0, request).digest,
            "No items match \"q3\" in Desktop, Documents and Downloads. The search ran out of time before it had looked "
            "everywhere, so this is not certain.");
}

TEST_F(FindFilesTest, PrivatePlacesAreNeverSearchedEvenWhenTheHomeFolderIsAllowed) {
  tree.file("Maildir/cur/message-1", "the q3 numbers");
  tree.file("snap/app/q3 notes.txt", "q3");
  tree.file("Projects/q3.txt", "q3");
  const ToolResult result = tool.run(ToolCall{"find_files", {{"words", "q3"}}},
                                     ToolContext(UUID::random(), tree.scopeWithRoots({tree.home()})), stop.get_token());
  EXPECT_EQ(result.count, 1);
  EXPECT_EQ(*(*result.data->member("items")->arrayValue())[0].member("shown")->stringValue(), "Projects/q3.txt");
}

TEST(FindFilesOrder, NameThenTextThenAttributesThenNewestThenPath) {
  const auto hit = [](std::string path, FileHit::Reason reason, std::int64_t size, std::optional<Date> changed) {
    FileHit h;
    h.facts.path = std::move(path);
    h.facts.size = size;
    h.facts.changed = changed;
    h.reason = reason;
    return h;
  };
  const Date day = sys_days{year{2026} / 1 / 1};
  EXPECT_TRUE(FindFilesTool::comesBefore(hit("/b", FileHit::Reason::name, 1, std::nullopt),
                                         hit("/a", FileHit::Reason::text, 9, day), true));
  EXPECT_TRUE(FindFilesTool::comesBefore(hit("/b", FileHit::Reason::text, 9, std::nullopt),
                                         hit("/a", FileHit::Reason::text, 1, day), true));
  EXPECT_TRUE(FindFilesTool::comesBefore(hit("/b", FileHit::Reason::text, 1, day),
                                         hit("/a", FileHit::Reason::text, 9, std::nullopt), false));
  EXPECT_TRUE(FindFilesTool::comesBefore(hit("/a", FileHit::Reason::text, 1, day),
                                         hit("/b", FileHit::Reason::text, 1, day), false));
}

}  // namespace
}  // namespace ostrin::tools
