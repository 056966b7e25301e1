#include "OstrinEgress/Updates/UpdateFeed.hpp"

#include <gtest/gtest.h>

namespace ostrin::egress {
namespace {

std::string feed(const std::string& items) {
  return R"(<?xml version="1.0"?><rss xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel>)" +
         items + "</channel></rss>";
}

std::string item(const std::string& inside, const std::string& enclosureAttributes) {
  return "<item>" + inside + R"(<enclosure url="https://updates.example/a.oka" sparkle:edSignature="c2ln" )" +
         enclosureAttributes + "/></item>";
}

TEST(UpdateFeed, ReadsItemsInDocumentOrder) {
  const auto items = UpdateFeed::parse(feed(
      item("<sparkle:version>120</sparkle:version>", R"(sparkle:version="119" length="+1000")") +
      item("", R"(sparkle:version="119" sparkle:minimumSystemVersion="9")") +
      item("<sparkle:version>\n  1<!-- split -->21 \n</sparkle:version><sparkle:shortVersionString>1.2.1"
           "</sparkle:shortVersionString><sparkle:minimumSystemVersion>6.1</sparkle:minimumSystemVersion>",
           R"(length="1e3")") +
      "<item><sparkle:version>5</sparkle:version><enclosure url=\"https://u.example/x\"/></item>" +
      "<item><sparkle:version>6</sparkle:version><enclosure sparkle:edSignature=\"c2ln\"/></item>"));
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 3u) << "items without a signature or an address are left out";
  EXPECT_EQ((*items)[0].build, "120");
  EXPECT_EQ((*items)[0].shortVersion, "120");
  EXPECT_EQ((*items)[0].length, 1000);
  EXPECT_EQ((*items)[0].url, "https://updates.example/a.oka");
  EXPECT_EQ((*items)[0].edSignature, "c2ln");
  EXPECT_EQ((*items)[1].build, "119");
  EXPECT_EQ((*items)[1].minimumSystemVersion, std::nullopt) << "only the element names a minimum";
  EXPECT_EQ((*items)[2].build, "121");
  EXPECT_EQ((*items)[2].shortVersion, "1.2.1");
  EXPECT_EQ((*items)[2].minimumSystemVersion, "6.1");
  EXPECT_EQ((*items)[2].length, std::nullopt);
}

TEST(UpdateFeed, ReadsLengthsStrictly) {
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"1000", 1000}, {"+1000", 1000}, {"-1", -1}, {" 1000", std::nullopt}, {"1e3", std::nullopt},
      {"", std::nullopt}, {"99999999999999999999", std::nullopt}, {"+", std::nullopt}};
  for (const auto& [length, expected] : cases) {
    const auto items = UpdateFeed::parse(feed(item("", std::string(R"(sparkle:version="2" length=")") + length + "\"")));
    ASSERT_TRUE(items && items->size() == 1) << length;
    EXPECT_EQ(items->front().length, expected) << length;
  }
}

TEST(UpdateFeed, RefusesDocumentsThatAreNotXML) {
  EXPECT_EQ(UpdateFeed::parse(""), std::nullopt);
  EXPECT_EQ(UpdateFeed::parse("<rss><item>"), std::nullopt);
  EXPECT_EQ(UpdateFeed::parse(feed(item("", R"(sparkle:version="2")")) + "<extra/>"), std::nullopt);
  EXPECT_EQ(UpdateFeed::parse("<rss/>"), std::vector<UpdateItem>{});
}

TEST(UpdateFeed, ComparesVersions) {
  EXPECT_EQ(UpdateFeed::versionParts("2.1b4"), (std::vector<std::int64_t>{2, 1}));
  EXPECT_EQ(UpdateFeed::versionParts("1..2"), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(UpdateFeed::versionParts("beta"), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(UpdateFeed::versionParts("3\u00bd"), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(UpdateFeed::versionParts(""), (std::vector<std::int64_t>{}));
  struct Case {
    const char* a;
    const char* b;
    bool newer;
  };
  const Case cases[] = {{"1.10", "1.9", true}, {"2", "1.99.99", true}, {"1.2", "1.2.0", false},
                        {"1.0", "1", false},   {"1.0.1", "1", true},   {"1.9", "1.10", false}};
  for (const Case& c : cases) EXPECT_EQ(UpdateFeed::isNewer(c.a, c.b), c.newer) << c.a << " " << c.b;

  const std::array<std::int64_t, 3> system{14, 5, 0};
  for (const char* met : {"14", "14.5", "14.4.9", "", "14.5.0.0"}) EXPECT_TRUE(UpdateFeed::systemMeets(system, met));
  for (const char* unmet : {"14.6", "15", "14.5.0.1"}) EXPECT_FALSE(UpdateFeed::systemMeets(system, unmet));
}

TEST(UpdateFeed, OffersTheNewestItemThisSystemRuns) {
  const auto make = [](std::string build, std::optional<std::string> minimum = std::nullopt) {
    return UpdateItem{build, build, std::move(minimum), "https://u.example/" + build, std::nullopt, "c2ln"};
  };
  const std::array<std::int64_t, 3> system{6, 1, 0};
  EXPECT_EQ(UpdateFeed::offer({make("1.9.1"), make("1.10")}, "1.9", system)->build, "1.10");
  EXPECT_EQ(UpdateFeed::offer({make("2.0", "99.0"), make("1.10")}, "1.9", system)->build, "1.10");
  EXPECT_EQ(UpdateFeed::offer({make("1.9"), make("1.8")}, "1.9", system), std::nullopt);
  UpdateItem first = make("2.0");
  UpdateItem second = make("2.0");
  second.url = "https://u.example/second";
  EXPECT_EQ(UpdateFeed::offer({first, second}, "1.9", system), first);
  EXPECT_EQ(UpdateFeed::offer({make("2.0", "1.0")}, "1.9", std::nullopt), std::nullopt)
      << "a minimum that cannot be judged is not met";
}

}  // namespace
}  // namespace ostrin::egress
