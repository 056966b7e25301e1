#include "OstrinEngine/TaskRun/FileListing.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

Item file(std::string path, std::int64_t bytes) {
  return {std::move(path), false, bytes};
}
Item folderItem(std::string path) {
  return {std::move(path), true, 0};
}

TEST(ListingText, ListsEveryItemWithFolderTotalsWhenItFits) {
  const auto listing = listingText({file("/h/Documents/a.pdf", 100), folderItem("/h/Documents/Old"), file("/h/report.pdf", 20),
                                    folderItem("/h"), file("/elsewhere/x", 5)},
                                   false, "/h/", "anything", 10'000);
  EXPECT_EQ(listing.title, "Files right now");
  EXPECT_EQ(listing.text,
            "Documents/a.pdf (100 bytes)\nDocuments/Old/\nreport.pdf (20 bytes)\n~/\n/elsewhere/x (5 bytes)\n\n"
            "Folder totals, counted by code:\n"
            "/elsewhere: 1 file (1 no extension); largest is x\n"
            "~: 1 file (1 pdf); largest is report.pdf\n"
            "Documents: 1 file (1 pdf); largest is a.pdf");
  EXPECT_EQ(listing.count, 5);
  EXPECT_EQ(listing.sample, (std::vector<std::string>{"a.pdf", "report.pdf", "x"}));
  EXPECT_FALSE(listing.partial);
}

TEST(ListingText, CutsToTheLimitByNamesAskedForThenDepth) {
  const std::vector<Item> items{file("/h/a.txt", 1), file("/h/b.txt", 2), file("/h/Deep/er/invoice.pdf", 3)};
  // Room for two of the three lines: the invoice the request names comes first.
  const auto listing = listingText(items, false, "/h", "open the invoice", 46);
  EXPECT_EQ(listing.text,
            "a.txt (1 bytes)\nDeep/er/invoice.pdf (3 bytes)\n(This list is partial: 1 more items are not shown.)\n\n"
            "Folder totals, counted by code:\n~: 2 files (2 txt); largest is b.txt\n"
            "Deep/er: 1 file (1 pdf); largest is invoice.pdf");
  EXPECT_EQ(listing.sample, (std::vector<std::string>{"invoice.pdf"}));
  EXPECT_TRUE(listing.partial);
  // The first line that does not fit stops the choice, though a later one would fit.
  const auto stopped = listingText({file("/h/a-very-long-name-indeed.txt", 1), file("/h/b", 2)}, false, "/h", "xy", 20);
  EXPECT_EQ(stopped.text.substr(0, stopped.text.find("\n\n")),
            "(nothing here)\n(This list is partial: 2 more items are not shown.)");
}

TEST(ListingText, SaysWhenTheWorldListedFewerThanThereAre) {
  const auto listing = listingText({file("/h/a", 1)}, true, "/h", "", 1000);
  EXPECT_TRUE(listing.text.starts_with("a (1 bytes)\n(This list is partial: there are more items than could be read.)"));
  EXPECT_TRUE(listing.partial);
  const auto empty = listingText({}, false, "/h", "", 1000);
  EXPECT_EQ(empty.text, "(nothing here)");
  EXPECT_EQ(empty.count, 0);
  EXPECT_TRUE(empty.sample.empty());
}

TEST(FolderSummaries, CountExtensionsAndNameTheLargest) {
  std::vector<Item> items;
  const char* extensions[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  for (const char* extension : extensions) items.push_back(file(std::string("/h/D/file.") + extension, 10));
  items.push_back(file("/h/D/more.b", 10));
  items.push_back(file("/h/D/README", 10));
  EXPECT_EQ(folderSummaries(items, "/h"),
            (std::vector<std::string>{
                "D: 12 files (2 b, 1 a, 1 c, 1 d, 1 e, 1 f, 1 g, 1 h, 3 other); largest is README"}));
  std::vector<Item> many;
  for (int i = 0; i < 14; ++i) many.push_back(file("/h/f" + std::to_string(100 + i) + "/x.txt", 1));
  const auto summaries = folderSummaries(many, "/h");
  ASSERT_EQ(summaries.size(), 12U);
  EXPECT_EQ(summaries.front(), "f100: 1 file (1 txt); largest is x.txt");
  EXPECT_EQ(summaries.back(), "f111: 1 file (1 txt); largest is x.txt");
}

TEST(NameMatchesWords, ByNameStemExtensionOrWords) {
  const std::vector<std::string> words{"invoice", "pdf", "march"};
  EXPECT_TRUE(nameMatchesWords("/h/Invoice.docx", words));
  EXPECT_TRUE(nameMatchesWords("/h/scan.PDF", words));
  EXPECT_TRUE(nameMatchesWords("/h/Report March 2026.txt", words));
  EXPECT_FALSE(nameMatchesWords("/h/invoices.txt", words));
  EXPECT_FALSE(nameMatchesWords("/h/a.txt", {}));
}

}  // namespace
}  // namespace ostrin::engine
