#include "OstrinSpec/Coding/Decimal.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

Decimal d(std::string_view text) {
  const auto value = Decimal::fromPlainText(text);
  EXPECT_TRUE(value.has_value()) << text;
  return value.value_or(Decimal());
}

TEST(Decimal, ReadsAndWritesThePlainForm) {
  struct Case {
    const char* text;
    const char* plain;
    int fractionDigits;
  };
  const Case cases[] = {
      {"12", "12", 0},
      {"-3.5", "-3.5", 1},
      {"12.50", "12.5", 1},
      {"0.25", "0.25", 2},
      {"-0.25", "-0.25", 2},
      {".5", "0.5", 1},
      {"5.", "5", 0},
      {"-0", "0", 0},
      {"000", "0", 0},
      {"0.000", "0", 0},
      {"1200", "1200", 0},
      {"1234567.891", "1234567.891", 3},
      {"0.00000000000000000000000000000000000001", "0.00000000000000000000000000000000000001", 38},
      {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999", 0},
      {"-9999999999999999999999999999999999999.9", "-9999999999999999999999999999999999999.9", 1},
      {"100000000000000000000000000000000000000000000", "100000000000000000000000000000000000000000000", 0},
      {"1.2300000000000000000000000000000000000000000000", "1.23", 2},
  };
  for (const auto& c : cases) {
    const Decimal value = d(c.text);
    EXPECT_EQ(value.plainText(), c.plain) << c.text;
    EXPECT_EQ(value.fractionDigits(), c.fractionDigits) << c.text;
  }
}

TEST(Decimal, RefusesWhatIsNotAPlainNumberOrDoesNotFit) {
  const char* refused[] = {
      "",
      "-",
      ".",
      "-.",
      "+3",
      "1,000",
      "1e5",
      " 1",
      "1 ",
      "1.2.3",
      "3-4",
      "--1",
      "١٢",
      "0x10",
      // 39 significant digits.
      "123456789012345678901234567890123456789",
      "1.23456789012345678901234567890123456789",
  };
  for (const char* text : refused) EXPECT_EQ(Decimal::fromPlainText(text), std::nullopt) << text;
  EXPECT_EQ(Decimal::fromPlainText("1" + std::string(128, '0')), std::nullopt);
  EXPECT_EQ(Decimal::fromPlainText("0." + std::string(128, '0') + "1"), std::nullopt);
  EXPECT_NE(Decimal::fromPlainText("1" + std::string(127, '0')), std::nullopt);
}

TEST(Decimal, EqualNumbersAreEqualValuesWithEqualHashes) {
  EXPECT_EQ(d("12.5"), d("12.50"));
  EXPECT_EQ(d("1200"), Decimal(1200));
  EXPECT_EQ(d("-0.0"), Decimal());
  EXPECT_NE(d("12.5"), d("12.05"));
  EXPECT_EQ(std::hash<Decimal>{}(d("7.10")), std::hash<Decimal>{}(d("7.1")));
  EXPECT_EQ(std::unordered_set<Decimal>({d("1"), d("1.0"), d("1.00"), d("2")}).size(), 2U);
}

TEST(Decimal, ArithmeticIsExact) {
  struct Case {
    const char* a;
    const char* b;
    const char* sum;
    const char* difference;
    const char* product;
  };
  const Case cases[] = {
      {"0.1", "0.2", "0.3", "-0.1", "0.02"},
      {"12.50", "4.995", "17.495", "7.505", "62.4375"},
      {"-3", "3", "0", "-6", "-9"},
      {"1000000000000000000000", "0.000000000000001", "1000000000000000000000.000000000000001",
       "999999999999999999999.999999999999999", "1000000"},
      {"0", "-2.5", "-2.5", "2.5", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(d(c.a).plus(d(c.b)), d(c.sum)) << c.a << " + " << c.b;
    EXPECT_EQ(d(c.a).minus(d(c.b)), d(c.difference)) << c.a << " - " << c.b;
    EXPECT_EQ(d(c.a).times(d(c.b)), d(c.product)) << c.a << " * " << c.b;
  }
}

TEST(Decimal, RefusesResultsThatDoNotFit) {
  const Decimal largest = d("99999999999999999999999999999999999999");
  EXPECT_EQ(largest.plus(Decimal(1)), d("100000000000000000000000000000000000000"));
  EXPECT_EQ(largest.plus(d("0.5")), std::nullopt);
  EXPECT_EQ(largest.negated().minus(d("0.1")), std::nullopt);
  EXPECT_EQ(largest.times(Decimal(3)), std::nullopt);
  EXPECT_EQ(largest.times(largest), std::nullopt);
  EXPECT_EQ(d("1" + std::string(100, '0')).times(d("1" + std::string(100, '0'))), std::nullopt);
  EXPECT_EQ(d("1" + std::string(100, '0')).plus(d("0.001")), std::nullopt);
}

TEST(Decimal, DivisionKeepsThirtyEightDigitsRoundedHalfToEven) {
  struct Case {
    const char* a;
    const char* b;
    const char* quotient;
  };
  const Case cases[] = {
      {"10", "4", "2.5"},
      {"-5", "2", "-2.5"},
      {"5", "-0.5", "-10"},
      {"0", "-7", "0"},
      {"1250", "4", "312.5"},
      {"1", "3", "0.33333333333333333333333333333333333333"},
      {"2", "3", "0.66666666666666666666666666666666666667"},
      {"-2", "3", "-0.66666666666666666666666666666666666667"},
      {"1", "7", "0.14285714285714285714285714285714285714"},
      // The digit after the 38th is exactly 5: ties go to the even digit.
      {"99999999999999999999999999999999999999", "2", "50000000000000000000000000000000000000"},
      {"40000000000000000000000000000000000001", "2", "20000000000000000000000000000000000000"},
      {"1", "99999999999999999999999999999999999999", "0.00000000000000000000000000000000000001"},
      {"99999999999999999999999999999999999999", "0.1", "999999999999999999999999999999999999990"},
  };
  for (const auto& c : cases) EXPECT_EQ(d(c.a).dividedBy(d(c.b)), d(c.quotient)) << c.a << " / " << c.b;
  EXPECT_EQ(d("3").dividedBy(d("7")).value().plainText().size(), 40U);
  EXPECT_EQ(d("25").dividedBy(d("2")).value().plainText(), "12.5");
}

TEST(Decimal, RefusesDivisionByZeroAndQuotientsOutOfRange) {
  EXPECT_EQ(d("5").dividedBy(Decimal()), std::nullopt);
  EXPECT_EQ(Decimal().dividedBy(Decimal()), std::nullopt);
  EXPECT_EQ(d("1" + std::string(120, '0')).dividedBy(d("0." + std::string(20, '0') + "1")), std::nullopt);
  EXPECT_EQ(d("0." + std::string(120, '0') + "1").dividedBy(d("1" + std::string(20, '0'))), std::nullopt);
}

TEST(Decimal, Ordering) {
  const std::vector<Decimal> values{d("-100"), d("-1"),      d("-0.5"), d("0"),  d("0.000001"),
                                    d("0.5"),  d("0.50001"), d("2"),    d("10"), d("1" + std::string(100, '0'))};
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    EXPECT_LT(values[i], values[i + 1]) << values[i].plainText() << " < " << values[i + 1].plainText();
    EXPECT_GT(values[i + 1], values[i]);
  }
  EXPECT_LT(d("0.001"), d("1" + std::string(100, '0')));
  EXPECT_LT(d("-1" + std::string(100, '0')), d("-0.001"));
  EXPECT_EQ(d("3.0") <=> d("3"), std::strong_ordering::equal);
}

}  // namespace
}  // namespace ostrin
