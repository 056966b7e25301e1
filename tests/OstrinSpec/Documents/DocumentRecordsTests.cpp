#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Documents/DocumentFormat.hpp"
#include "OstrinSpec/Documents/DocumentOutline.hpp"
#include "OstrinSpec/Documents/WrittenDocument.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

using Block = DocumentOutline::Block;

DataTable smallTable() {
  return DataTable{"", {{"A", false}, {"B", true}}, {{"1", "22"}}, std::nullopt, ""};
}

WrittenDocument report() {
  return WrittenDocument{"/Users/ana/Documents/Expenses.pdf",
                         DocumentFormat::pdf,
                         "Expenses",
                         "expense report",
                         2,
                         48'213,
                         std::string(64, 'a'),
                         "EUR 1,234.50"};
}

EarlierResult resultWith(std::vector<Records> records) {
  return EarlierResult{2, "write_document", Provenance::derived, std::move(records)};
}

TEST(DocumentOutline, CharacterCount) {
  DocumentOutline outline{"Ab", "", {Block::bullets({"x", "yz"})}, "summary"};
  EXPECT_EQ(outline.characterCount(), 9);
  outline.blocks.push_back(Block::tableBlock(smallTable()));
  EXPECT_EQ(outline.characterCount(), 20);
  DataTable withTotal = smallTable();
  withTotal.total = std::vector<std::string>{"Σ", "23"};
  outline.blocks.push_back(Block::tableBlock(withTotal));
  outline.blocks.push_back(Block::tableBlock(DataTable{}));
  outline.blocks.push_back(Block::heading("Cafe\u0301"));
  // The second table adds 11 and its total line (1 + 2 + 2) + 1; the empty
  // table adds its empty header line; the heading four characters.
  EXPECT_EQ(outline.characterCount(), 20 + 11 + 6 + 1 + 4);
}

TEST(DocumentOutline, BlockMakersAndTables) {
  EXPECT_EQ(Block::heading("H"), (Block{Block::Kind::heading, "H", {}, std::nullopt}));
  EXPECT_EQ(Block::paragraph("P"), (Block{Block::Kind::paragraph, "P", {}, std::nullopt}));
  EXPECT_EQ(Block::note("N"), (Block{Block::Kind::note, "N", {}, std::nullopt}));
  EXPECT_EQ(Block::bullets({"a"}), (Block{Block::Kind::bullets, "", {"a"}, std::nullopt}));
  EXPECT_EQ(Block::tableBlock(smallTable()), (Block{Block::Kind::table, "", {}, smallTable()}));
  DataTable second = smallTable();
  second.title = "Second";
  const DocumentOutline outline{"T",
                                "",
                                {Block::tableBlock(smallTable()), Block::paragraph("p"),
                                 Block{Block::Kind::table, "", {}, std::nullopt}, Block::tableBlock(second)},
                                "report"};
  EXPECT_EQ(outline.tables(), (std::vector<DataTable>{smallTable(), second}));
}

TEST(DocumentOutline, JSONValueRoundTrip) {
  const DocumentOutline outline{"Trip",
                                "October 2026",
                                {Block::heading("Costs"), Block::bullets({"Train", "Hotel"}), Block::note("Draft")},
                                "summary"};
  const JSONValue value = outline.jsonValue();
  EXPECT_EQ(value.jsonText(),
            R"({"blocks":[{"items":[],"kind":"heading","text":"Costs"},{"items":["Train","Hotel"],"kind":"bullets",)"
            R"("text":""},{"items":[],"kind":"note","text":"Draft"}],"kind":"summary","subtitle":"October 2026",)"
            R"("title":"Trip"})");
  EXPECT_EQ(DocumentOutline::fromJSON(value), outline);

  DocumentOutline withTable = outline;
  withTable.blocks.push_back(Block::tableBlock(smallTable()));
  EXPECT_EQ(DocumentOutline::fromJSON(withTable.jsonValue()), withTable);

  DocumentOutline broken = outline;
  broken.title = "\xFF";
  EXPECT_TRUE(broken.jsonValue().isNull());
}

TEST(DocumentOutline, FromJSONRefusesWhatIsNotAnOutline) {
  const auto outlineWith = [](const std::string& block) {
    return JSONValue::parse(R"({"title":"T","subtitle":"","kind":"report","blocks":[)" + block + "]}");
  };
  const auto tableWithoutTable = DocumentOutline::fromJSON(outlineWith(R"({"kind":"table","text":"","items":[]})"));
  ASSERT_TRUE(tableWithoutTable.has_value());
  EXPECT_EQ(tableWithoutTable->blocks.at(0).table, std::nullopt);
  EXPECT_EQ(DocumentOutline::fromJSON(outlineWith(R"({"kind":"paragraph","text":"x"})")), std::nullopt);
  EXPECT_EQ(DocumentOutline::fromJSON(outlineWith(R"({"kind":"chart","text":"","items":[]})")), std::nullopt);
  EXPECT_EQ(DocumentOutline::fromJSON(JSONValue::parse(R"({"title":"T","subtitle":"","blocks":[]})")), std::nullopt);
  EXPECT_EQ(DocumentOutline::fromJSON(JSONValue("outline")), std::nullopt);
}

TEST(DocumentFormat, ExtensionsAndPhrases) {
  struct Case {
    DocumentFormat format;
    const char* raw;
    const char* extension;
    const char* phrase;
  };
  const Case cases[] = {
      {DocumentFormat::pdf, "pdf", "pdf", "a PDF"},
      {DocumentFormat::word, "word", "docx", "a Word document"},
      {DocumentFormat::rtf, "rtf", "rtf", "a rich text document"},
      {DocumentFormat::markdown, "markdown", "md", "a Markdown file"},
      {DocumentFormat::spreadsheet, "spreadsheet", "xlsx", "a spreadsheet"},
  };
  const auto all = allCases<DocumentFormat>();
  ASSERT_EQ(all.size(), std::size(cases));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(all[i], c.format);
    EXPECT_EQ(toString(c.format), c.raw);
    EXPECT_EQ(fileExtension(c.format), c.extension);
    EXPECT_EQ(phrase(c.format), c.phrase);
    EXPECT_EQ(documentFormat(c.extension), c.format);
  }
  EXPECT_EQ(documentFormat("PDF"), DocumentFormat::pdf);
  EXPECT_EQ(documentFormat("MarkDown"), DocumentFormat::markdown);
  EXPECT_EQ(documentFormat("DOCX"), DocumentFormat::word);
  for (const char* refused : {".pdf", "doc", "xls", "txt", "word", "", "md "}) {
    EXPECT_EQ(documentFormat(refused), std::nullopt) << refused;
  }
  EXPECT_EQ(fromString<DocumentLook>("classic"), DocumentLook::classic);
  EXPECT_EQ(toString(allCases<DocumentLook>().front()), "clean");
  EXPECT_EQ(fromString<DocumentLook>("modern"), std::nullopt);
}

TEST(DocumentFormat, RequestedFormat) {
  struct Case {
    const char* request;
    std::optional<DocumentFormat> format;
  };
  const Case cases[] = {
      {"turn this into a pdf", DocumentFormat::pdf},
      {"save it as pdf", DocumentFormat::pdf},
      {"export the report as pdf", DocumentFormat::pdf},
      {"Make me a PDF of the notes", DocumentFormat::pdf},
      {"convert it to pdf", std::nullopt},
      {"pdf of the report", std::nullopt},
      {"make the pdfs smaller", std::nullopt},
      {"save the report pdf", std::nullopt},
      {"make a Word doc", DocumentFormat::word},
      {"write it in Word", DocumentFormat::word},
      {"as a word document please", DocumentFormat::word},
      {"the word documents from May", DocumentFormat::word},
      {"a docx version", DocumentFormat::word},
      {"a word about the budget", std::nullopt},
      {"save it as rich text", DocumentFormat::rtf},
      {"an RTF copy", DocumentFormat::rtf},
      {"a markdown summary", DocumentFormat::markdown},
      {"write an md file", std::nullopt},
      {"open my excel file", std::nullopt},
      {"make an excel sheet", DocumentFormat::spreadsheet},
      {"put the totals into a spreadsheet", DocumentFormat::spreadsheet},
      {"spreadsheet", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(requestedFormat(c.request), c.format) << c.request;
}

TEST(WrittenDocument, JSONValueRoundTripAndTotal) {
  const WrittenDocument withTotal = report();
  EXPECT_EQ(WrittenDocument::fromJSON(withTotal.jsonValue()), withTotal);
  WrittenDocument plain = report();
  plain.total.reset();
  plain.format = DocumentFormat::word;
  const JSONValue value = plain.jsonValue();
  EXPECT_EQ(value.member("total"), nullptr);
  ASSERT_NE(value.member("format"), nullptr);
  EXPECT_EQ(*value.member("format"), JSONValue("word"));
  EXPECT_EQ(WrittenDocument::fromJSON(value), plain);
  for (const char* key : {"path", "format", "title", "kind", "pages", "bytes", "sha256"}) {
    JSONValue::Object members = *value.objectValue();
    members.erase(key);
    EXPECT_EQ(WrittenDocument::fromJSON(JSONValue(members)), std::nullopt) << key;
  }
}

TEST(WrittenDocument, FromPayloadKeepsEveryDocumentInOrder) {
  WrittenDocument second = report();
  second.path = "/Users/ana/Documents/Second.docx";
  second.format = DocumentFormat::word;
  const std::vector<EarlierResult> earlier{
      resultWith({Records{"document", {report().jsonValue(), JSONValue::object({{"path", "/x"}})}}}),
      resultWith({Records{"images", {report().jsonValue()}}}),
      resultWith({Records{"document", {second.jsonValue(), report().jsonValue()}}}),
  };
  EXPECT_EQ(WrittenDocument::fromPayload(earlier), (std::vector<WrittenDocument>{report(), second, report()}));
  EXPECT_TRUE(WrittenDocument::fromPayload({}).empty());
  EXPECT_TRUE(WrittenDocument::fromPayload({resultWith({Records{"document", {JSONValue(1), nullptr}}})}).empty());
}

}  // namespace
}  // namespace ostrin
