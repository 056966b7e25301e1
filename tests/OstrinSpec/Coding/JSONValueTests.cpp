#include "OstrinSpec/Coding/CodingError.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unordered_set>

namespace ostrin {
namespace {

TEST(JSONValueIntValue, RoundsHalfAwayFromZeroWithinSixtyFourBits) {
  struct Case {
    double number;
    std::optional<std::int64_t> expected;
  };
  const Case cases[] = {
      {2.5, 3},
      {-2.5, -3},
      {0.49999999999999994, 0},
      {-0.4, 0},
      {1.4999999999999998, 1},
      {13.0, 13},
      {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
      {9223372036854775808.0, std::nullopt},  // 2^63
      {9.3e18, std::nullopt},
      {-9.3e18, std::nullopt},
      {std::nan(""), std::nullopt},
      {std::numeric_limits<double>::infinity(), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JSONValue(c.number).intValue(), c.expected) << c.number;
  }
}

TEST(JSONValueIntValue, OnlyNumbersHaveOne) {
  EXPECT_EQ(JSONValue("7").intValue(), std::nullopt);
  EXPECT_EQ(JSONValue(true).intValue(), std::nullopt);
  EXPECT_EQ(JSONValue().intValue(), std::nullopt);
  EXPECT_EQ(JSONValue::array({7}).intValue(), std::nullopt);
}

TEST(JSONValueMember, FindsKeysOfObjectsOnly) {
  const JSONValue object = JSONValue::object({{"a", 1}});
  ASSERT_NE(object.member("a"), nullptr);
  EXPECT_EQ(*object.member("a"), JSONValue(1));
  EXPECT_EQ(object.member("b"), nullptr);
  EXPECT_EQ(JSONValue::array({JSONValue::object({{"a", 1}})}).member("a"), nullptr);
  EXPECT_EQ(JSONValue("a").member("a"), nullptr);
}

TEST(JSONValueLiterals, BuildTheMatchingCases) {
  EXPECT_EQ(JSONValue("x").kind(), JSONValue::Kind::string);
  EXPECT_EQ(JSONValue('x'), JSONValue("x"));
  EXPECT_EQ(JSONValue(true).kind(), JSONValue::Kind::boolean);
  EXPECT_EQ(JSONValue(3), JSONValue(3.0));
  EXPECT_EQ(JSONValue(nullptr).kind(), JSONValue::Kind::null);
  EXPECT_EQ(JSONValue().kind(), JSONValue::Kind::null);
  EXPECT_EQ(JSONValue::array({1, "a"}).arrayValue()->size(), 2U);
}

TEST(JSONValueLiterals, LaterValueOfARepeatedKeyWins) {
  const JSONValue object = JSONValue::object({{"a", 1}, {"b", 2}, {"a", "second"}});
  EXPECT_EQ(*object.member("a"), JSONValue("second"));
  EXPECT_EQ(object.objectValue()->size(), 2U);
}

TEST(JSONValueEquality, IsStructuralAndNaNIsNotEqualToItself) {
  EXPECT_EQ(JSONValue::object({{"a", 1}, {"b", 2}}), JSONValue::object({{"b", 2}, {"a", 1}}));
  EXPECT_NE(JSONValue::array({1, 2}), JSONValue::array({2, 1}));
  EXPECT_NE(JSONValue(1), JSONValue(true));
  EXPECT_NE(JSONValue("1"), JSONValue(1));
  const JSONValue nan(std::nan(""));
  EXPECT_NE(nan, nan);
}

TEST(JSONValueHash, EqualValuesHashAlike) {
  const std::hash<JSONValue> hash;
  EXPECT_EQ(hash(JSONValue(0.0)), hash(JSONValue(-0.0)));
  EXPECT_EQ(hash(JSONValue::object({{"a", 1}, {"b", "x"}})), hash(JSONValue::object({{"b", "x"}, {"a", 1}})));
  std::unordered_set<JSONValue> set{JSONValue(1), JSONValue("1"), JSONValue(true), JSONValue()};
  EXPECT_EQ(set.size(), 4U);
  EXPECT_TRUE(set.contains(JSONValue(1.0)));
}

TEST(JSONValueText, WritesCompactSortedJSON) {
  struct Case {
    JSONValue value;
    std::string text;
  };
  const Case cases[] = {
      {JSONValue::object({{"b", 1}, {"a", 2}}), R"({"a":2,"b":1})"},
      {JSONValue("a/b"), R"("a/b")"},
      {JSONValue(13.0), "13"},
      {JSONValue(-7), "-7"},
      {JSONValue(0.5), "0.5"},
      {JSONValue(9007199254740992.0), "9007199254740992"},
      {JSONValue(1e300), "1e+300"},
      {JSONValue(), "null"},
      {JSONValue::array({true, false, nullptr}), "[true,false,null]"},
      {JSONValue::array({}), "[]"},
      {JSONValue(JSONValue::Object{}), "{}"},
      {JSONValue("quote \" back \\ line\n tab\t bell\x07"), R"("quote \" back \\ line\n tab\t bell\u0007")"},
      {JSONValue("café ✓ 😀"), "\"café ✓ 😀\""},
      {JSONValue::object({{"z", JSONValue::array({JSONValue::object({{"y", 1}, {"x", 2}})})}}),
       R"({"z":[{"x":2,"y":1}]})"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.jsonText(), c.text);
}

TEST(JSONValueText, IsNullWhenAnyPartCannotBeWritten) {
  const JSONValue cases[] = {
      JSONValue(std::nan("")),
      JSONValue(std::numeric_limits<double>::infinity()),
      JSONValue::array({1, -std::numeric_limits<double>::infinity()}),
      JSONValue(std::string("bad \xC3\x28 byte")),
      JSONValue(std::string("\xED\xA0\x80")),  // an encoded surrogate
      JSONValue::object({{std::string("\xFF"), 1}}),
  };
  for (const auto& value : cases) EXPECT_EQ(value.jsonText(), "null");
}

TEST(JSONValueParse, ReadsEachKindInOrder) {
  const JSONValue value = JSONValue::parse(R"([true, 1, "a string", null, {"empty": []}])");
  const JSONValue expected = JSONValue::array(
      {true, 1, "a string", nullptr, JSONValue::object({{"empty", JSONValue::array({})}})});
  EXPECT_EQ(value, expected);
  EXPECT_EQ(value.arrayValue()->at(0).kind(), JSONValue::Kind::boolean);
  EXPECT_EQ(value.arrayValue()->at(1).kind(), JSONValue::Kind::number);
}

TEST(JSONValueParse, ReadsEscapesNumbersAndWhitespace) {
  struct Case {
    std::string text;
    JSONValue expected;
  };
  const Case cases[] = {
      {R"("\u00e9\ud83d\ude00\/\b\f\n\r\t")", JSONValue("é😀/\b\f\n\r\t")},
      {" \n\t 42 \r\n", JSONValue(42)},
      {"-0", JSONValue(0.0)},
      {"1.5e3", JSONValue(1500)},
      {"2E-2", JSONValue(0.02)},
      {"1e-400", JSONValue(0.0)},
      {"0.1", JSONValue(0.1)},
      {"123456789012345678901234567890", JSONValue(1.2345678901234568e29)},
      {R"({"a":1,"a":2})", JSONValue::object({{"a", 2}})},
      {"\"\"", JSONValue("")},
  };
  for (const auto& c : cases) EXPECT_EQ(JSONValue::parse(c.text), c.expected) << c.text;
}

TEST(JSONValueParse, RefusesWhatIsNotJSON) {
  const std::string cases[] = {
      "",
      "   ",
      "tru",
      "nul",
      "[1,]",
      "[1 2]",
      "{\"a\" 1}",
      "{\"a\":1,}",
      "{a:1}",
      "01",
      "1.",
      ".5",
      "-",
      "1e",
      "+1",
      "1e400",
      "NaN",
      "\"open",
      "\"tab\there\"",
      "\"\\x\"",
      "\"\\ud800\"",
      "\"\\udc00\"",
      "\"\\ud800\\u0041\"",
      "\"\\u12\"",
      "\"\xC0\xAF\"",  // overlong
      "\"\xF5\x80\x80\x80\"",
      "1 2",
      "{} x",
      "// comment\n1",
  };
  for (const auto& text : cases) {
    EXPECT_THROW(JSONValue::parse(text), CodingError) << text;
  }
}

TEST(JSONValueParse, SaysWhatIsWrongAndWhere) {
  try {
    JSONValue::parse("{\n  \"a\": tru\n}");
    FAIL() << "parsed";
  } catch (const CodingError& error) {
    EXPECT_STREQ(error.what(), "The text is not valid JSON: unexpected character 't' (line 2, column 8).");
  }
  try {
    JSONValue::parse("");
    FAIL() << "parsed";
  } catch (const CodingError& error) {
    EXPECT_STREQ(error.what(), "The text is not valid JSON: it is empty (line 1, column 1).");
  }
}

TEST(JSONValueParse, RefusesNestingDeepEnoughToExhaustTheStack) {
  EXPECT_NO_THROW(JSONValue::parse(std::string(512, '[') + std::string(512, ']')));
  EXPECT_THROW(JSONValue::parse(std::string(513, '[') + std::string(513, ']')), CodingError);
  EXPECT_THROW(JSONValue::parse(std::string(100000, '[')), CodingError);
}

TEST(JSONValueParse, TextRoundTripsThroughJSONText) {
  const std::string texts[] = {
      R"({"a":[1,2.25,-3e-05,true,null],"b":{"c":"d/e"},"é":"ü"})",
      R"([0.1,1e+100,-1.7976931348623157e+308,5e-324])",
      R"("\u0000\u001f")",
  };
  for (const auto& text : texts) {
    const JSONValue value = JSONValue::parse(text);
    EXPECT_EQ(value.jsonText(), text);
    EXPECT_EQ(JSONValue::parse(value.jsonText()), value);
  }
}

}  // namespace
}  // namespace ostrin
