#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Money.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

Decimal decimal(std::string_view text) {
  return Decimal::fromPlainText(text).value();
}

TEST(Money, FractionDigitsOfCurrencies) {
  struct Case {
    const char* code;
    int digits;
  };
  const Case cases[] = {{"JPY", 0}, {"jpy", 0}, {"KRW", 0}, {"XOF", 0}, {"KWD", 3}, {"IQD", 3},
                        {"tnd", 3}, {"USD", 2}, {"EUR", 2}, {"", 2},    {"XYZ", 2}};
  for (const auto& c : cases) EXPECT_EQ(Money::fractionDigits(c.code), c.digits) << c.code;
}

TEST(Money, PlainText) {
  struct Case {
    const char* amount;
    int digits;
    bool grouping;
    const char* text;
  };
  const Case cases[] = {
      {"12.5", 2, false, "12.50"},  {"1234", 0, false, "1234"},        {"1.5", 0, false, "1.5"},
      {"1.2", 3, false, "1.200"},   {"-1234.5", 2, true, "-1,234.50"}, {"1234567", 0, true, "1,234,567"},
      {"123", 2, true, "123.00"},   {"-0.5", 3, false, "-0.500"},      {"0", 2, false, "0.00"},
      {"4.995", 2, false, "4.995"}, {"1000", 2, true, "1,000.00"},     {"999", 0, true, "999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Money::plainText(decimal(c.amount), c.digits, c.grouping), c.text) << c.amount;
  }
}

TEST(Money, PlainAmountAndCodeText) {
  struct Case {
    const char* amount;
    const char* currency;
    const char* plain;
    const char* code;
  };
  const Case cases[] = {
      {"0", "USD", "0.00", "USD 0.00"},        {"0", "JPY", "0", "JPY 0"},
      {"-0.5", "KWD", "-0.500", "KWD -0.500"}, {"1234567.891", "USD", "1234567.891", "USD 1,234,567.891"},
      {"1234", "", "1234.00", "1,234.00"},     {"12.5", "usd", "12.50", "USD 12.50"},
  };
  for (const auto& c : cases) {
    const Money money(decimal(c.amount), c.currency);
    EXPECT_EQ(money.plainAmount(), c.plain) << c.amount << c.currency;
    EXPECT_EQ(money.codeText(), c.code) << c.amount << c.currency;
  }
}

TEST(Money, ReadsOnlyPlainlyWrittenNumbers) {
  struct Case {
    const char* text;
    std::optional<const char*> amount;
  };
  const Case cases[] = {
      {"12", "12"},          {"-3.5", "-3.5"},        {" \t7.25 \t", "7.25"},
      {".5", "0.5"},         {"+3", std::nullopt},    {"1,000", std::nullopt},
      {"3-4", std::nullopt}, {"1.2.3", std::nullopt}, {"12 .5", std::nullopt},
      {"", std::nullopt},    {"  ", std::nullopt},    {"-", std::nullopt},
      {"$5", std::nullopt},  {"5\n", std::nullopt},   {"１２", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = Money::decimal(c.text);
    if (c.amount) {
      EXPECT_EQ(read, decimal(*c.amount)) << c.text;
    } else {
      EXPECT_EQ(read, std::nullopt) << c.text;
    }
  }
}

TEST(Money, ParseAmount) {
  struct Case {
    const char* text;
    const char* currency;
    std::optional<Money> money;
  };
  const Case cases[] = {
      {"EUR 1,234.50", "USD", Money(decimal("1234.5"), "EUR")},
      {"1,234.50", "USD", Money(decimal("1234.5"), "USD")},
      {"usd 5", "EUR", Money(decimal("5"), "USD")},
      {"5", "EUR", Money(decimal("5"), "EUR")},
      {"  5  ", "eur", Money(decimal("5"), "EUR")},
      {"US 5", "EUR", std::nullopt},
      {"12.50 EUR", "USD", std::nullopt},
      {"$12.50", "USD", std::nullopt},
      {"EUR", "USD", std::nullopt},
      {"EUR 12 50", "USD", std::nullopt},
      {"1,2", "EUR", Money(decimal("12"), "EUR")},
      {"", "EUR", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Money::parseAmount(c.text, c.currency), c.money) << c.text;
}

TEST(Money, EqualityIsNumericWithinOneCurrency) {
  EXPECT_EQ(Money(decimal("12.5"), "USD"), Money(decimal("12.50"), "usd"));
  EXPECT_NE(Money(decimal("12.5"), "USD"), Money(decimal("12.5"), "EUR"));
  EXPECT_NE(Money(decimal("12.5"), "USD"), Money(decimal("12.51"), "USD"));
  EXPECT_EQ(std::unordered_set<Money>({Money(decimal("1"), "EUR"), Money(decimal("1.00"), "eur"), Money(decimal("1"), "")}).size(), 2U);
}

TEST(Money, JSONCarriesThePlainAmountAsText) {
  const Money money(decimal("12.5"), "usd");
  EXPECT_EQ(encodedText(money), R"({"amount":"12.50","currency":"USD"})");
  EXPECT_EQ(decodedFromText<Money>(R"({"amount":"12.5","currency":"usd"})"), money);
  EXPECT_EQ(encodedText(decodedFromText<Money>(R"({"amount":"12.5","currency":"usd"})")),
            R"({"amount":"12.50","currency":"USD"})");
  EXPECT_EQ(encodedText(Money(decimal("4.995"), "")), R"({"amount":"4.995","currency":""})");

  try {
    decodedFromText<Money>(R"({"amount":"1,234.50","currency":"usd"})");
    ADD_FAILURE() << "decoded";
  } catch (const CodingError& error) {
    EXPECT_STREQ(error.what(), "1,234.50 is not an amount written plainly");
    EXPECT_EQ(error.path(), "amount");
  }
  const char* refused[] = {
      R"({"amount":12.5,"currency":"USD"})",
      R"({"amount":"12.5"})",
      R"({"currency":"USD"})",
      R"({"amount":null,"currency":"USD"})",
  };
  for (const char* text : refused) EXPECT_THROW(decodedFromText<Money>(text), CodingError) << text;
}

TEST(Money, FormattedForTheLocale) {
  struct Case {
    const char* amount;
    const char* currency;
    const char* locale;
    const char* text;
  };
  const Case cases[] = {
      {"1234.5", "USD", "en_US", "$1,234.50"},
      {"4.995", "USD", "en_US", "$4.995"},
      {"1234.5", "EUR", "de_DE", "1.234,50\u00A0€"},
      {"1234.5", "EUR", "en_DE", "€1,234.50"},
      {"1500", "JPY", "en_US", "¥1,500"},
      {"-3.25", "GBP", "en_GB", "-£3.25"},
      {"1234.5", "", "en_US", "1,234.50"},
      {"1234567.125", "", "de_CH", "1’234’567.125"},
      {"12345678901234567890.12", "USD", "en_US", "$12,345,678,901,234,567,890.12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Money(decimal(c.amount), c.currency).formatted(Locale{c.locale}), c.text) << c.amount << c.locale;
  }
}

}  // namespace
}  // namespace ostrin
