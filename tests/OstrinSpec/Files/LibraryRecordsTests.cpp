#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Files/DuplicateGroup.hpp"
#include "OstrinSpec/Files/FileItem.hpp"
#include "OstrinSpec/Files/LibrarySummary.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

const Date firstOfMay = Date(std::chrono::sys_days{std::chrono::year{2026} / 5 / 1});

FileItem file(std::string path, std::uint64_t size, std::optional<std::uint64_t> length = std::nullopt) {
  FileItem item;
  item.path = std::move(path);
  item.name = item.path.substr(item.path.rfind('/') + 1);
  item.contentType = "public.data";
  item.size = size;
  item.length = length;
  return item;
}

TEST(FileItem, WithoutOptionalsCodesOnlyTheRequiredKeys) {
  const FileItem item = file("/Users/ana/a.bin", 4096);
  const std::string text = encodedText(item);
  EXPECT_EQ(text, R"({"path":"/Users/ana/a.bin","name":"a.bin","contentType":"public.data","size":4096,"sources":[],)"
                  R"("isScreenshot":false})");
  EXPECT_EQ(decodedFromText<FileItem>(text), item);
}

TEST(FileItem, WithEveryFieldCodesInFieldOrderAndReadsBack) {
  const FileItem item{"/Users/ana/Desktop/Shot.png",
                      "Shot.png",
                      "public.png",
                      LibraryKind::images,
                      8192,
                      firstOfMay,
                      firstOfMay + 1h,
                      firstOfMay + 2h,
                      firstOfMay + 3h,
                      {"safari", "mail"},
                      true,
                      8000};
  const std::string text = encodedText(item);
  EXPECT_EQ(text,
            R"({"path":"/Users/ana/Desktop/Shot.png","name":"Shot.png","contentType":"public.png","kind":"images",)"
            R"("size":8192,"created":"2026-05-01T00:00:00Z","modified":"2026-05-01T01:00:00Z",)"
            R"("lastOpened":"2026-05-01T02:00:00Z","added":"2026-05-01T03:00:00Z","sources":["safari","mail"],)"
            R"("isScreenshot":true,"length":8000})");
  EXPECT_EQ(decodedFromText<FileItem>(text), item);
}

TEST(FileItem, DecodingNeedsTheRequiredKeysAndAKnownKind) {
  const char* refused[] = {
      R"({"path":"/a","name":"a","contentType":"public.data","size":1,"isScreenshot":false})",
      R"({"path":"/a","name":"a","contentType":"public.data","size":1,"sources":[]})",
      R"({"path":"/a","name":"a","contentType":"public.data","kind":"document","size":1,"sources":[],"isScreenshot":false})",
      R"({"name":"a","contentType":"public.data","size":1,"sources":[],"isScreenshot":false})",
      R"({"path":"/a","name":"a","contentType":"public.data","size":"1","sources":[],"isScreenshot":false})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<FileItem>(text), CodingError) << text;
  const auto read = decodedFromText<FileItem>(
      R"({"path":"/a","name":"a","contentType":"public.data","kind":"documents","size":1,"sources":[],)"
      R"("isScreenshot":false,"created":null,"extra":1})");
  EXPECT_EQ(read.kind, LibraryKind::documents);
  EXPECT_EQ(read.created, std::nullopt);
}

TEST(FileItem, ContentLengthPrefersTheLogicalLength) {
  EXPECT_EQ(file("/a", 4096).contentLength(), 4096U);
  EXPECT_EQ(file("/a", 4096, 10).contentLength(), 10U);
  EXPECT_EQ(file("/a", 4096, 9000).contentLength(), 9000U);
}

TEST(FileItem, EqualityAndHashCoverEveryFieldNotOnlyThePath) {
  FileItem a = file("/a", 1);
  FileItem b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<FileItem>{}(a), std::hash<FileItem>{}(b));
  b.added = firstOfMay;
  EXPECT_NE(a, b);
  EXPECT_EQ(std::unordered_set<FileItem>({a, b, a}).size(), 2U);
}

TEST(FileItem, URLEscapesWhatAPathSegmentCannotHold) {
  EXPECT_EQ(file("/Users/ana/My File #1 100%.pdf", 1).url(), "file:///Users/ana/My%20File%20%231%20100%25.pdf");
  EXPECT_EQ(file("/Users/ana/Café/a(1)+b.txt", 1).url(), "file:///Users/ana/Caf%C3%A9/a(1)+b.txt");
}

TEST(LibraryKind, RawTextsInListingOrder) {
  EXPECT_EQ(fromString<LibraryKind>("documents"), LibraryKind::documents);
  EXPECT_EQ(fromString<LibraryKind>("document"), std::nullopt);
  EXPECT_EQ(fromString<LibraryKind>("Images"), std::nullopt);
  const auto all = allCases<LibraryKind>();
  const std::vector<LibraryKind> expected{LibraryKind::images,    LibraryKind::videos,   LibraryKind::music,
                                          LibraryKind::documents, LibraryKind::archives, LibraryKind::apps};
  EXPECT_EQ(std::vector<LibraryKind>(all.begin(), all.end()), expected);
  for (const auto kind : all) EXPECT_EQ(fromString<LibraryKind>(toString(kind)), kind);
}

TEST(LibrarySummary, RoundTripsWithAndWithoutItsNote) {
  LibrarySummary summary{12, 34000, {{LibraryKind::music, 2, 3000, {file("/m.mp3", 1500)}}}, firstOfMay, false, std::nullopt};
  std::string text = encodedText(summary);
  EXPECT_EQ(text.find("note"), std::string::npos);
  EXPECT_EQ(decodedFromText<LibrarySummary>(text), summary);
  summary.note = "Still reading Downloads.";
  summary.isPartial = true;
  EXPECT_EQ(decodedFromText<LibrarySummary>(encodedText(summary)), summary);
  EXPECT_THROW(decodedFromText<LibrarySummary>(R"({"totalFiles":1,"totalBytes":1,"categories":[],"isPartial":false})"),
               CodingError);
  EXPECT_THROW(decodedFromText<CategorySummary>(R"({"kind":"music","count":1,"bytes":1})"), CodingError);
}

TEST(SourceGroup, RoundTripsAndNeedsEveryKey) {
  const SourceGroup group{"github.com", "GitHub", 2, 300, {file("/Users/ana/Downloads/x.zip", 300)}};
  const std::string text = encodedText(group);
  EXPECT_TRUE(text.starts_with(R"({"key":"github.com","name":"GitHub","count":2,"bytes":300,"samples":[{)")) << text;
  EXPECT_EQ(decodedFromText<SourceGroup>(text), group);
  EXPECT_THROW(decodedFromText<SourceGroup>(R"({"key":"k","name":"n","count":1,"bytes":1})"), CodingError);
}

TEST(DuplicateGroup, ExtraBytesAndLengths) {
  struct Case {
    const char* what;
    std::uint64_t size;
    std::vector<FileItem> items;
    std::uint64_t extraBytes, copyLength, extraLength;
  };
  const Case cases[] = {
      {"no items", 40, {}, 0, 40, 0},
      {"one item", 40, {file("/a", 40, 10)}, 0, 10, 0},
      {"three items", 40, {file("/a", 40, 10), file("/b", 40, 10), file("/c", 40, 10)}, 80, 10, 20},
      {"no lengths", 40, {file("/a", 48), file("/b", 48)}, 40, 48, 48},
  };
  for (const auto& c : cases) {
    const DuplicateGroup group{"f00d", c.size, c.items};
    EXPECT_EQ(group.extraBytes(), c.extraBytes) << c.what;
    EXPECT_EQ(group.copyLength(), c.copyLength) << c.what;
    EXPECT_EQ(group.extraLength(), c.extraLength) << c.what;
  }
}

TEST(DuplicateGroup, RoundTripsAndLooksCompareBothFields) {
  const DuplicateGroup group{"f00d", 40, {file("/a", 40), file("/b", 40)}};
  EXPECT_EQ(decodedFromText<DuplicateGroup>(encodedText(group)), group);
  EXPECT_THROW(decodedFromText<DuplicateGroup>(R"({"fingerprint":"f","size":1})"), CodingError);
  const DuplicateLook complete{{group}, true};
  DuplicateLook partial = complete;
  partial.isComplete = false;
  EXPECT_NE(complete, partial);
  EXPECT_NE(std::hash<DuplicateLook>{}(complete), std::hash<DuplicateLook>{}(partial));
}

}  // namespace
}  // namespace ostrin
