#include "OstrinSpec/Files/CleanUpCard.hpp"
#include "OstrinSpec/Coding/Coding.hpp"

#include <gtest/gtest.h>

#include <set>

namespace ostrin {
namespace {

TEST(SmartList, TitlesSymbolsAndDescriptions) {
  struct Case {
    SmartList list;
    const char* raw;
    const char* title;
    const char* symbol;
    const char* description;
  };
  const Case cases[] = {
      {SmartList::recents, "recents", "Recents", "clock", "Files you opened in the last 30 days."},
      {SmartList::largeFiles, "largeFiles", "Large Files", "externaldrive", "Files larger than 100 MB."},
      {SmartList::screenshots, "screenshots", "Screenshots", "camera.viewfinder", "Every screenshot on this Mac."},
      {SmartList::duplicates, "duplicates", "Duplicates", "plus.square.on.square",
       "Files with exactly the same contents, compared byte for byte, 50 KB or larger."},
      {SmartList::forgottenDownloads, "forgottenDownloads", "Forgotten Downloads", "arrow.down.circle",
       "Loose files in Downloads you have not opened or changed in 3 months. Folders inside Downloads are left "
       "alone."},
      {SmartList::oldScreenshots, "oldScreenshots", "Old Screenshots", "camera.viewfinder",
       "Screenshots older than 30 days."},
      {SmartList::oldInstallers, "oldInstallers", "Old Installers", "shippingbox",
       "Disk images and installer packages older than 2 weeks."},
      {SmartList::bigOldVideos, "bigOldVideos", "Big Old Videos", "film.stack",
       "Videos larger than 100 MB that you have not opened in 6 months."},
      {SmartList::unusedApps, "unusedApps", "Unused Apps", "hourglass", "Apps you have not opened in 6 months."},
  };
  const auto all = allCases<SmartList>();
  ASSERT_EQ(all.size(), std::size(cases));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(all[i], c.list) << c.raw;
    EXPECT_EQ(toString(c.list), c.raw);
    EXPECT_EQ(fromString<SmartList>(c.raw), c.list);
    EXPECT_EQ(title(c.list), c.title);
    EXPECT_EQ(symbol(c.list), c.symbol);
    EXPECT_EQ(description(c.list), c.description);
  }
  EXPECT_EQ(fromString<SmartList>("Large Files"), std::nullopt);
  EXPECT_EQ(fromString<SmartList>("largefiles"), std::nullopt);
}

TEST(CleanUpCard, IsStillCountingOnlyWhilePartialWithNothingCounted) {
  struct Case {
    bool isPartial;
    std::int64_t count;
    bool stillCounting;
  };
  const Case cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}, {false, 3, false}};
  for (const auto& c : cases) {
    const CleanUpCard card{SmartList::duplicates, c.count, 0, {}, "", c.isPartial};
    EXPECT_EQ(card.isStillCounting(), c.stillCounting) << c.isPartial << c.count;
  }
}

TEST(CleanUpCard, CodesEveryKeyAndReadsAMissingPartialFlagAsFalse) {
  FileItem sample;
  sample.path = "/Users/ana/Movies/big.mov";
  sample.name = "big.mov";
  sample.contentType = "com.apple.quicktime-movie";
  sample.size = 200'000'000;
  const CleanUpCard card{SmartList::largeFiles, 3, 600'000'000, {sample}, "3 files", true};
  const std::string text = encodedText(card);
  EXPECT_TRUE(text.starts_with(R"({"list":"largeFiles","count":3,"bytes":600000000,"samples":[{"path")")) << text;
  EXPECT_NE(text.find(R"("detail":"3 files","isPartial":true})"), std::string::npos) << text;
  EXPECT_EQ(decodedFromText<CleanUpCard>(text), card);

  const CleanUpCard done{SmartList::recents, 0, 0, {}, "None", false};
  EXPECT_EQ(encodedText(done),
            R"({"list":"recents","count":0,"bytes":0,"samples":[],"detail":"None","isPartial":false})");
  for (const char* text : {R"({"list":"recents","count":0,"bytes":0,"samples":[],"detail":"None"})",
                           R"({"list":"recents","count":0,"bytes":0,"samples":[],"detail":"None","isPartial":null})"}) {
    EXPECT_EQ(decodedFromText<CleanUpCard>(text), done) << text;
  }
  const char* refused[] = {
      R"({"list":"Recents","count":0,"bytes":0,"samples":[],"detail":"None"})",
      R"({"list":"recents","count":0,"bytes":0,"samples":[]})",
      R"({"list":"recents","bytes":0,"samples":[],"detail":"None"})",
      R"({"count":0,"bytes":0,"samples":[],"detail":"None"})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<CleanUpCard>(text), CodingError) << text;
}

}  // namespace
}  // namespace ostrin
