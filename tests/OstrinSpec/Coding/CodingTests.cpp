#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Provenance.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrin {
namespace {

using namespace std::chrono_literals;

// A small record with every kind of field, coded the way records are.
struct Sample {
  std::string name;
  std::optional<double> size;
  std::vector<Provenance> marks;
  std::optional<Date> when;
  std::map<std::string, int> counts;
  bool operator==(const Sample&) const = default;
};

void encode(Encoder& e, const Sample& s) {
  e.object([&](ObjectEncoder& o) {
    o.field("name", s.name);
    o.field("size", s.size);
    o.field("marks", s.marks);
    o.field("when", s.when);
    o.field("counts", s.counts);
  });
}

void decode(const Decoder& d, Sample& s) {
  const auto o = d.object();
  s.name = o.get<std::string>("name");
  s.size = o.get<std::optional<double>>("size");
  s.marks = o.getOr<std::vector<Provenance>>("marks", {});
  s.when = o.get<std::optional<Date>>("when");
  s.counts = o.getOr<std::map<std::string, int>>("counts", {});
}

std::string failureOf(std::string_view text) {
  try {
    decodedFromText<std::vector<Sample>>(text);
  } catch (const CodingError& error) {
    return error.what();
  }
  return "decoded";
}

TEST(Coding, WritesKeysInFieldOrderAndLeavesOutAbsentOptionals) {
  Sample sample{"b", std::nullopt, {Provenance::web}, std::nullopt, {{"z", 1}, {"a", 2}}};
  EXPECT_EQ(encodedText(sample), R"({"name":"b","marks":["web"],"counts":{"a":2,"z":1}})");
  sample.size = 2.5;
  EXPECT_EQ(encodedText(sample), R"({"name":"b","size":2.5,"marks":["web"],"counts":{"a":2,"z":1}})");
}

TEST(Coding, RecordsRoundTrip) {
  const Sample sample{"x", 3, {Provenance::userTyped, Provenance::derived},
                      Date(std::chrono::sys_days{std::chrono::year{2026} / 12 / 17}) + 11h + 5min + 36s + 123456789ns,
                      {{"k", -4}}};
  EXPECT_EQ(decodedFromText<Sample>(encodedText(sample)), sample);
  EXPECT_EQ(decoded<Sample>(encodedValue(sample)), sample);
}

TEST(Coding, MissingOrNullOptionalsReadAsNoneAndUnknownKeysAreIgnored) {
  const auto sample = decodedFromText<Sample>(R"({"name":"n","size":null,"when":null,"extra":{"deep":[1]}})");
  EXPECT_EQ(sample, (Sample{"n", std::nullopt, {}, std::nullopt, {}}));
}

TEST(Coding, FailuresNameTheKey) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {R"({})", "The value should be a list but is an object."},
      {R"([{"size":1}])", R"(The key "name" is missing at "[0]".)"},
      {R"([{"name":7}])", R"(The value at "[0].name" should be text but is a number.)"},
      {R"([{"name":"a","marks":["web","weird"]}])",
       R"(The value at "[0].marks[1]" holds "weird", which is not one of its known values.)"},
      {R"([{"name":"a","counts":{"k":1.5}}])", R"(The value at "[0].counts.k" should be a whole number within 64 bits.)"},
      {R"([{"name":"a","counts":{"k":4294967296}}])", R"(The value at "[0].counts.k" holds a number out of range.)"},
      {R"([{"name":"a","when":"yesterday"}])",
       R"(The value at "[0].when" should be an ISO-8601 date such as "2026-12-17T11:05:36Z".)"},
      {R"([{"name":"a","size":"big"}])", R"(The value at "[0].size" should be a number but is text.)"},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.text), c.message) << c.text;
}

TEST(Coding, TopLevelMissingKeyHasNoPlace) {
  try {
    decodedFromText<Sample>("{}");
    FAIL();
  } catch (const CodingError& error) {
    EXPECT_STREQ(error.what(), R"(The key "name" is missing.)");
    EXPECT_EQ(error.path(), "name");
  }
}

TEST(Coding, WritingRefusesWhatJSONCannotHold) {
  EXPECT_THROW(encodedText(Sample{"a", std::nan(""), {}, {}, {}}), CodingError);
  EXPECT_THROW(encodedText(Sample{"\xFF", {}, {}, {}, {}}), CodingError);
}

TEST(Coding, OneCaseCountsOnlyKeysThatNameACase) {
  const auto payloadOf = [](std::string_view text) {
    const JSONValue value = JSONValue::parse(text);
    return std::string(Decoder(value).oneCase({"move", "remove"}).first);
  };
  EXPECT_EQ(payloadOf(R"({"move":{},"other":1})"), "move");
  for (const char* text : {R"({"move":{},"remove":{}})", R"({})", R"({"other":{}})"}) {
    try {
      payloadOf(text);
      FAIL() << text;
    } catch (const CodingError& error) {
      EXPECT_STREQ(error.what(), "Invalid number of keys found, expected one.") << text;
    }
  }
}

TEST(Coding, IntegersAreWrittenExactlyAndReadWithinRange) {
  EXPECT_EQ(encodedText(std::vector<std::uint64_t>{0, 18446744073709551615ULL}), "[0,18446744073709551615]");
  EXPECT_EQ(encodedText(std::vector<std::int64_t>{-9223372036854775807LL - 1}), "[-9223372036854775808]");
  EXPECT_EQ(decodedFromText<std::uint64_t>("9007199254740993"), 9007199254740992ULL);  // doubles hold 2^53 exactly
  EXPECT_THROW(decodedFromText<std::uint64_t>("-1"), CodingError);
  EXPECT_THROW(decodedFromText<std::int64_t>("1e19"), CodingError);
}

TEST(CodingDates, AreISOTextsThatReadBackEqual) {
  using namespace std::chrono;
  const Date base = sys_days{year{2026} / 12 / 17};
  struct Case {
    Date date;
    std::string text;
  };
  const Case cases[] = {
      {base + 11h + 5min + 36s, "2026-12-17T11:05:36Z"},
      {base + 500ms, "2026-12-17T00:00:00.5Z"},
      {base + 1ns, "2026-12-17T00:00:00.000000001Z"},
      {Date(sys_days{year{1969} / 12 / 31}) + 23h + 59min + 59s + 250ms, "1969-12-31T23:59:59.25Z"},
      {sys_days{year{2024} / 2 / 29}, "2024-02-29T00:00:00Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isoDateText(c.date), c.text);
    EXPECT_EQ(dateFromISOText(c.text), c.date) << c.text;
  }
}

TEST(CodingDates, ReadOffsetsAndRefuseNonsense) {
  using namespace std::chrono;
  const Date noonUTC = Date(sys_days{year{2026} / 12 / 17}) + 12h;
  EXPECT_EQ(dateFromISOText("2026-12-17T13:00:00+01:00"), noonUTC);
  EXPECT_EQ(dateFromISOText("2026-12-17T07:30:00-0430"), noonUTC);
  EXPECT_EQ(dateFromISOText("2026-12-17T12:00:00.1234567891Z"), noonUTC + 123456789ns);
  for (const char* text : {"2026-02-30T00:00:00Z", "2026-12-17T24:00:00Z", "2026-12-17 12:00:00Z",
                           "2026-12-17T12:00:00", "2026-12-17T12:00:00.Z", "2026-12-17T12:00:00Zjunk",
                           "9999-12-31T00:00:00Z", "", "2026-13-01T00:00:00Z"}) {
    EXPECT_EQ(dateFromISOText(text), std::nullopt) << text;
  }
}

TEST(CodingUUIDs, AreWrittenUpperCaseAndReadInEitherCase) {
  const auto id = UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  ASSERT_TRUE(id);
  EXPECT_EQ(encodedText(*id), R"("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")");
  EXPECT_EQ(decodedFromText<UUID>(R"("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")"), *id);
  EXPECT_THROW(decodedFromText<UUID>(R"("../../etc/passwd")"), CodingError);
}

}  // namespace
}  // namespace ostrin
