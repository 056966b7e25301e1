#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Tools/DataTable.hpp"
#include "OstrinSpec/Documents/ImageRecord.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

Money money(std::string_view amount, std::string_view currency) {
  return Money(Decimal::fromPlainText(amount).value(), currency);
}

ImageRecord record(std::string path, ImageRecord::Kind kind) {
  ImageRecord image;
  image.path = std::move(path);
  image.kind = kind;
  return image;
}

EarlierResult imagesResultWith(std::vector<Records> records) {
  return EarlierResult{1, "read_images", Provenance::personal, std::move(records)};
}

TEST(ImageRecord, WritesOnlyWhatItHasWithUnderscoredKeys) {
  const ImageRecord bare = record("/Users/ana/Desktop/IMG_1.jpg", ImageRecord::Kind::scannedDocument);
  EXPECT_EQ(encodedText(bare),
            R"({"path":"/Users/ana/Desktop/IMG_1.jpg","kind":"scanned_document","kind_reason":"","labels":[],)"
            R"("lines":[]})");

  ImageRecord receipt = record("/Users/ana/Desktop/r.png", ImageRecord::Kind::receipt);
  receipt.kindReason = "It lists prices and a total.";
  receipt.labels = {"document"};
  receipt.lines = {"CAFE LUNA", "TOTAL 4.50"};
  receipt.merchant = "Cafe Luna";
  receipt.day = "2026-10-01";
  receipt.dayLine = "01/10/2026";
  receipt.total = money("4.5", "eur");
  receipt.totalLine = "TOTAL 4.50";
  receipt.category = "meals";
  receipt.categoryReason = "A cafe.";
  receipt.duplicateOf = "/Users/ana/Desktop/r2.png";
  receipt.pages = 1;
  receipt.currencyFromMac = true;
  const std::string text = encodedText(receipt);
  EXPECT_EQ(text,
            R"({"path":"/Users/ana/Desktop/r.png","kind":"receipt","kind_reason":"It lists prices and a total.",)"
            R"("labels":["document"],"lines":["CAFE LUNA","TOTAL 4.50"],"merchant":"Cafe Luna","day":"2026-10-01",)"
            R"("day_line":"01/10/2026","total":"4.50","currency":"EUR","total_line":"TOTAL 4.50",)"
            R"("category":"meals","category_reason":"A cafe.","duplicate_of":"/Users/ana/Desktop/r2.png",)"
            R"("pages":1,"currency_from_mac":true})");
  EXPECT_EQ(decodedFromText<ImageRecord>(text), receipt);

  ImageRecord noCurrency = record("/r.png", ImageRecord::Kind::receipt);
  noCurrency.total = money("1200", "");
  EXPECT_NE(encodedText(noCurrency).find(R"("total":"1200.00","currency":"")"), std::string::npos);
  EXPECT_EQ(decodedFromText<ImageRecord>(encodedText(noCurrency)), noCurrency);
}

TEST(ImageRecord, ReadsWithDefaults) {
  const auto read = decodedFromText<ImageRecord>(R"({"path":"/p.png","kind":"photo","extra":[1]})");
  EXPECT_EQ(read, record("/p.png", ImageRecord::Kind::photo));

  const auto currencyOnly = decodedFromText<ImageRecord>(R"({"path":"/p.png","kind":"receipt","currency":"USD"})");
  EXPECT_EQ(currencyOnly.total, std::nullopt);
  const auto totalOnly = decodedFromText<ImageRecord>(R"({"path":"/p.png","kind":"invoice","total":"12.5"})");
  EXPECT_EQ(totalOnly.total, money("12.5", ""));
  const auto lowerCurrency =
      decodedFromText<ImageRecord>(R"({"path":"/p.png","kind":"invoice","total":"3","currency":"chf"})");
  EXPECT_EQ(lowerCurrency.total, money("3", "CHF"));
  EXPECT_FALSE(lowerCurrency.currencyFromMac);

  try {
    decodedFromText<ImageRecord>(R"({"path":"/p.png","kind":"receipt","total":"4,50","currency":"EUR"})");
    ADD_FAILURE() << "decoded";
  } catch (const CodingError& error) {
    EXPECT_STREQ(error.what(), "4,50 is not an amount written plainly");
  }
  const char* refused[] = {
      R"({"kind":"photo"})",
      R"({"path":"/p.png"})",
      R"({"path":"/p.png","kind":"scannedDocument"})",
      R"({"path":"/p.png","kind":"receipt","total":4.5})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<ImageRecord>(text), CodingError) << text;
}

TEST(ImageRecord, TotalIsStatedOnlyForAnOriginalReceiptOrInvoiceWithATotal) {
  struct Case {
    const char* what;
    ImageRecord::Kind kind;
    bool hasTotal;
    bool duplicate;
    bool stated;
  };
  const Case cases[] = {
      {"receipt", ImageRecord::Kind::receipt, true, false, true},
      {"invoice", ImageRecord::Kind::invoice, true, false, true},
      {"screenshot with a total", ImageRecord::Kind::screenshot, true, false, false},
      {"invoice without a total", ImageRecord::Kind::invoice, false, false, false},
      {"repeated receipt", ImageRecord::Kind::receipt, true, true, false},
  };
  for (const auto& c : cases) {
    ImageRecord image = record("/a.png", c.kind);
    if (c.hasTotal) image.total = money("9.99", "USD");
    if (c.duplicate) image.duplicateOf = "/b.png";
    EXPECT_EQ(image.totalIsStated(), c.stated) << c.what;
  }
}

TEST(ImageRecord, FileNameAndCategories) {
  EXPECT_EQ(record("/Users/ana/Scans/bill.pdf", ImageRecord::Kind::invoice).fileName(), "bill.pdf");
  EXPECT_EQ(record("bill.pdf", ImageRecord::Kind::invoice).fileName(), "bill.pdf");
  EXPECT_EQ(record("/Users/ana/Scans/", ImageRecord::Kind::invoice).fileName(), "Scans");
  EXPECT_EQ(ImageRecord::categories(),
            (std::vector<std::string>{"meals", "travel", "accommodation", "office", "software", "other"}));
  EXPECT_EQ(fromString<ImageRecord::Kind>("scanned_document"), ImageRecord::Kind::scannedDocument);
  EXPECT_EQ(toString(allCases<ImageRecord::Kind>().back()), "other");
  EXPECT_EQ(fromString<ReceiptGrouping>("supplier"), ReceiptGrouping::supplier);
  EXPECT_EQ(fromString<ReceiptGrouping>("merchant"), std::nullopt);
}

TEST(ImageRecord, FromPayloadLetsTheLaterStepWin) {
  ImageRecord p2First = record("p2", ImageRecord::Kind::photo);
  ImageRecord p2Second = record("p2", ImageRecord::Kind::receipt);
  const std::vector<EarlierResult> earlier{
      imagesResultWith({Records{"images", {encodedValue(record("p1", ImageRecord::Kind::photo)), encodedValue(p2First)}},
                  Records{"table", {JSONValue::object({{"title", "x"}})}}}),
      imagesResultWith({}),
      imagesResultWith({Records{
          "images",
          {encodedValue(p2Second), JSONValue("not a record"), encodedValue(record("p3", ImageRecord::Kind::other))}}}),
  };
  const auto images = ImageRecord::fromPayload(earlier);
  ASSERT_EQ(images.size(), 3U);
  EXPECT_EQ(images[0].path, "p1");
  EXPECT_EQ(images[1].path, "p3");
  EXPECT_EQ(images[2], p2Second);
  EXPECT_TRUE(ImageRecord::fromPayload({}).empty());
}

TEST(ImageRecord, HashAgreesWithEquality) {
  ImageRecord a = record("/a.png", ImageRecord::Kind::receipt);
  a.total = money("12.5", "USD");
  ImageRecord b = record("/a.png", ImageRecord::Kind::receipt);
  b.total = money("12.50", "usd");
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<ImageRecord>{}(a), std::hash<ImageRecord>{}(b));
  b.currencyFromMac = true;
  EXPECT_EQ(std::unordered_set<ImageRecord>({a, b}).size(), 2U);
}

DataTable totals() {
  return DataTable{"Totals", {{"Shop", false}, {"Amount", true}}, {{"Cafe", "4.50"}}, std::nullopt, ""};
}

TEST(DataTable, RowsText) {
  EXPECT_EQ(totals().rowsText(), "Totals\nShop | Amount\nCafe | 4.50");
  DataTable full = totals();
  full.title = "";
  full.rows.push_back({"Bakery", "2.00"});
  full.total = std::vector<std::string>{"Total", "6.50"};
  full.note = "Two receipts.";
  EXPECT_EQ(full.rowsText(), "\nShop | Amount\nCafe | 4.50\nBakery | 2.00\nTotal | 6.50\nTwo receipts.");
  EXPECT_EQ((DataTable{}.rowsText()), "\n");
}

TEST(DataTable, JSONForm) {
  const std::string text = encodedText(totals());
  EXPECT_EQ(text,
            R"({"title":"Totals","columns":[{"name":"Shop","is_numeric":false},{"name":"Amount","is_numeric":true}],)"
            R"("rows":[["Cafe","4.50"]],"note":""})");
  EXPECT_EQ(decodedFromText<DataTable>(text), totals());
  DataTable withTotal = totals();
  withTotal.total = std::vector<std::string>{"", "4.50"};
  EXPECT_EQ(decodedFromText<DataTable>(encodedText(withTotal)), withTotal);
  const char* refused[] = {
      R"({"columns":[],"rows":[],"note":""})",
      R"({"title":"","rows":[],"note":""})",
      R"({"title":"","columns":[],"note":""})",
      R"({"title":"","columns":[],"rows":[]})",
      R"({"title":"","columns":[{"name":"a"}],"rows":[],"note":""})",
  };
  for (const char* refusedText : refused) {
    EXPECT_THROW(decodedFromText<DataTable>(refusedText), CodingError) << refusedText;
  }
}

TEST(DataTable, FromPayloadReadsOnlyTheLastTableEntry) {
  const std::vector<EarlierResult> earlier{
      imagesResultWith({Records{"table", {encodedValue(totals())}}}),
      imagesResultWith({Records{"table", {JSONValue("broken")}}, Records{"images", {}}}),
  };
  EXPECT_TRUE(DataTable::fromPayload(earlier).empty());
  DataTable second = totals();
  second.title = "Second";
  const std::vector<EarlierResult> both{
      imagesResultWith({Records{"table", {encodedValue(totals())}}}),
      imagesResultWith({Records{"table", {encodedValue(second), JSONValue(nullptr), encodedValue(totals())}}}),
  };
  EXPECT_EQ(DataTable::fromPayload(both), (std::vector<DataTable>{second, totals()}));
  EXPECT_TRUE(DataTable::fromPayload({}).empty());
}

}  // namespace
}  // namespace ostrin
