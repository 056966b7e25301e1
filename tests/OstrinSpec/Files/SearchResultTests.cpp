#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Files/SearchResult.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

const Date march1 = Date(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1});

TEST(ParsedSearch, PlainWordsTakeEveryPieceAsATerm) {
  struct Case {
    const char* text;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"  tax   2024\tpdf  ", {"tax", "2024", "pdf"}},
      {"big\nvideos\u2028from\u00A0May", {"big", "videos", "from", "May"}},
      {"résumé.pdf", {"résumé.pdf"}},
      {"", {}},
      {" \t\n\u3000 ", {}},
  };
  for (const auto& c : cases) {
    const ParsedSearch parsed = ParsedSearch::plainWords(c.text);
    EXPECT_EQ(parsed.query.terms, c.terms) << c.text;
    EXPECT_EQ(parsed.query.sort, FileQuery::Sort::relevance);
    EXPECT_EQ(parsed.query.limit, 200);
    EXPECT_EQ(parsed.query.dateField, FileQuery::DateField::any);
    EXPECT_TRUE(parsed.query.kinds.empty() && parsed.query.extensions.empty());
    EXPECT_FALSE(parsed.query.screenshotsOnly);
    EXPECT_FALSE(parsed.query.after || parsed.query.before || parsed.query.minSize || parsed.query.maxSize ||
                 parsed.query.folder || parsed.query.source || parsed.query.camera);
    EXPECT_EQ(parsed.source, DecisionRecord::Source::rule);
    EXPECT_EQ(parsed.milliseconds, 0);
    if (c.terms.empty()) {
      EXPECT_TRUE(parsed.chips.empty()) << c.text;
    } else {
      std::string joined;
      for (const auto& term : c.terms) joined += (joined.empty() ? "" : " ") + term;
      EXPECT_EQ(parsed.chips, std::vector<Chip>{(Chip{"Words", joined})}) << c.text;
    }
  }
}

TEST(FileQuery, JSONLeavesOutAbsentFieldsAndNeedsTheOthers) {
  FileQuery query = ParsedSearch::plainWords("tax").query;
  EXPECT_EQ(encodedText(query),
            R"({"kinds":[],"extensions":[],"terms":["tax"],"screenshotsOnly":false,"dateField":"any",)"
            R"("sort":"relevance","limit":200})");
  query.kinds = {LibraryKind::videos};
  query.extensions = {"mov"};
  query.screenshotsOnly = true;
  query.after = march1;
  query.before = march1 + std::chrono::days(31);
  query.dateField = FileQuery::DateField::opened;
  query.minSize = 100'000'000;
  query.maxSize = 5'000'000'000;
  query.folder = "/Users/ana/Movies";
  query.source = "youtube.com";
  query.camera = "iPhone 15";
  query.sort = FileQuery::Sort::kindDescending;
  query.limit = 20;
  EXPECT_EQ(decodedFromText<FileQuery>(encodedText(query)), query);

  const auto withoutCamera = decodedFromText<FileQuery>(
      R"({"kinds":["images"],"extensions":[],"terms":[],"screenshotsOnly":true,"dateField":"added",)"
      R"("sort":"newest","limit":5,"camera":null,"unknown":true})");
  EXPECT_EQ(withoutCamera.camera, std::nullopt);
  EXPECT_EQ(withoutCamera.dateField, FileQuery::DateField::added);
  const char* refused[] = {
      R"({"kinds":[],"extensions":[],"terms":[],"screenshotsOnly":false,"dateField":"any","sort":"name"})",
      R"({"kinds":[],"extensions":[],"terms":[],"screenshotsOnly":false,"dateField":"any","limit":1})",
      R"({"kinds":[],"extensions":[],"terms":[],"screenshotsOnly":false,"dateField":"any","sort":"name-descending","limit":1})",
      R"({"kinds":[],"extensions":[],"terms":[],"screenshotsOnly":false,"dateField":"lastOpened","sort":"name","limit":1})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<FileQuery>(text), CodingError) << text;
}

TEST(FileQuery, SortsAndDateFieldsByRawValue) {
  const auto sorts = allCases<FileQuery::Sort>();
  EXPECT_EQ(sorts.size(), 9U);
  for (const auto sort : sorts) EXPECT_EQ(fromString<FileQuery::Sort>(toString(sort)), sort);
  EXPECT_EQ(fromString<FileQuery::Sort>("nameDescending"), FileQuery::Sort::nameDescending);
  EXPECT_EQ(fromString<FileQuery::Sort>("name-descending"), std::nullopt);
  EXPECT_EQ(toString(sorts[5]), "smallest");
  EXPECT_EQ(fromString<FileQuery::DateField>("opened"), FileQuery::DateField::opened);
  EXPECT_EQ(fromString<FileQuery::DateField>("Opened"), std::nullopt);
}

TEST(SearchResult, JSONAndEquality) {
  FileItem item;
  item.path = "/Users/ana/tax.pdf";
  item.name = "tax.pdf";
  item.contentType = "com.adobe.pdf";
  item.size = 1000;
  SearchResult result{ParsedSearch::plainWords("tax"), {item}, 12, std::nullopt};
  result.parsed.source = DecisionRecord::Source::model;
  result.parsed.milliseconds = 480;
  const std::string text = encodedText(result);
  EXPECT_EQ(text.find("note"), std::string::npos);
  EXPECT_NE(text.find(R"("chips":[{"label":"Words","value":"tax"}],"source":"model","milliseconds":480})"),
            std::string::npos)
      << text;
  EXPECT_EQ(decodedFromText<SearchResult>(text), result);
  result.note = "The search stopped after 10 seconds.";
  EXPECT_EQ(decodedFromText<SearchResult>(encodedText(result)), result);

  SearchResult moreMatches = result;
  moreMatches.total = 13;
  EXPECT_NE(moreMatches, result);
  EXPECT_NE(std::hash<SearchResult>{}(moreMatches), std::hash<SearchResult>{}(result));
  EXPECT_THROW(decodedFromText<SearchResult>(R"({"parsed":{},"items":[],"total":0})"), CodingError);
  EXPECT_THROW(decodedFromText<ParsedSearch>(R"({"query":)" + encodedText(result.parsed.query) +
                                             R"(,"chips":[],"source":"guess","milliseconds":0})"),
               CodingError);
}

}  // namespace
}  // namespace ostrin
