#include "OstrinDesign/Style/OstrinFormat.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>
#include <vector>

namespace ostrin {
namespace {

const Locale english{"en_US"};

TEST(OstrinFormat, SizesUseDecimalUnitsAndWriteKilobytesInCapitals) {
  struct SizeCase {
    std::uint64_t bytes;
    const char* text;
  };
  const SizeCase cases[] = {
      {0, "0 bytes"},           {1, "1 byte"},           {999, "999 bytes"},      {12'000, "12 KB"},
      {999'499, "999 KB"},      {999'999, "1 MB"},       {1'000'000, "1 MB"},     {1'200'000, "1.2 MB"},
      {99'900'000, "99.9 MB"},  {123'456'789, "123.5 MB"}, {1'234'567'890, "1.23 GB"},
  };
  for (const auto& c : cases) EXPECT_EQ(OstrinFormat::size(c.bytes, english), c.text) << c.bytes;
  EXPECT_EQ(OstrinFormat::size(12'000, Locale{"de_DE"}), "12 KB");
  EXPECT_EQ(OstrinFormat::size(1'200'000, Locale{"de_DE"}), "1,2 MB");
}

TEST(OstrinFormat, SizesBeyondTheSignedRangeAreClamped) {
  const auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(OstrinFormat::size(std::numeric_limits<std::uint64_t>::max(), english),
            OstrinFormat::size(largest, english));
  EXPECT_EQ(OstrinFormat::memory(std::numeric_limits<std::uint64_t>::max(), english),
            OstrinFormat::memory(largest, english));
}

TEST(OstrinFormat, MemoryUsesBinaryUnitsAndKeepsTheLocalesKilobytes) {
  EXPECT_EQ(OstrinFormat::memory(1024 * 1024, english), "1 MB");
  EXPECT_EQ(OstrinFormat::memory(1536ull * 1024 * 1024, english), "1.5 GB");
  EXPECT_EQ(OstrinFormat::memory(2048, english), "2 kB");
}

TEST(OstrinFormat, SizePartsSplitTheNumberFromItsUnit) {
  EXPECT_EQ(OstrinFormat::sizeParts(12'000, english), (OstrinFormat::SizeParts{"12", "KB"}));
  EXPECT_EQ(OstrinFormat::sizeParts(123'400'000'000, english), (OstrinFormat::SizeParts{"123.4", "GB"}));
  EXPECT_EQ(OstrinFormat::sizeParts(1'234'000'000'000'000, english), (OstrinFormat::SizeParts{"1.23", "PB"}));
  EXPECT_EQ(OstrinFormat::sizeParts(12'000, Locale{"de_DE"}), (OstrinFormat::SizeParts{"12", "KB"}));
}

TEST(OstrinFormat, RoundedSizeDropsTheFractionFromAHundredOn) {
  struct RoundedCase {
    std::uint64_t bytes;
    const char* text;
  };
  const RoundedCase cases[] = {
      {99'900'000, "99.9 MB"},       {100'000'000, "100 MB"},    {100'400'000, "100 MB"},
      {123'400'000, "123 MB"},       {100'500'000, "101 MB"},    {999'500'000'000, "1,000 GB"},
      {500, "500 bytes"},            {12'000, "12 KB"},
  };
  for (const auto& c : cases) EXPECT_EQ(OstrinFormat::roundedSize(c.bytes, english), c.text) << c.bytes;
  // The locale's own separators are read back before rounding.
  EXPECT_EQ(OstrinFormat::roundedSize(123'400'000, Locale{"de_DE"}), "123 MB");
}

TEST(OstrinFormat, CountsTakeTheSingularOnlyForOne) {
  EXPECT_EQ(OstrinFormat::count(1, "file", "files", english), "1 file");
  EXPECT_EQ(OstrinFormat::count(0, "file", "files", english), "0 files");
  EXPECT_EQ(OstrinFormat::count(-1, "file", "files", english), "-1 files");
  EXPECT_EQ(OstrinFormat::count(1234, "file", "files", english), "1,234 files");
  EXPECT_EQ(OstrinFormat::countAndSize(12, 3'400'000, "file", "files", english), "12 files \u00B7 3.4 MB");
  EXPECT_EQ(OstrinFormat::number(1234567, Locale{"de_DE"}), "1.234.567");
}

TEST(OstrinFormat, DecimalsWriteExactlyTheDigitsAsked) {
  EXPECT_EQ(OstrinFormat::decimal(3, 2, english), "3.00");
  EXPECT_EQ(OstrinFormat::decimal(2.5, 0, english).find('.'), std::string::npos);
  EXPECT_EQ(OstrinFormat::decimal(2.25, -4, english), OstrinFormat::decimal(2.25, 0, english));
  EXPECT_EQ(OstrinFormat::decimal(1234.5, 1, english), "1,234.5");
}

TEST(OstrinFormat, JoinedKeepsPresentNonEmptyParts) {
  EXPECT_EQ(OstrinFormat::joined({std::nullopt, "", "12 files", "3.4 MB"}), "12 files \u00B7 3.4 MB");
  EXPECT_EQ(OstrinFormat::joined({}), "");
  EXPECT_EQ(OstrinFormat::joined({std::nullopt, ""}), "");
  EXPECT_EQ(OstrinFormat::joined({"one"}), "one");
  EXPECT_EQ(OstrinFormat::joined({" ", "two"}), "  \u00B7 two");
}

Date dateAt(int year, unsigned month, unsigned day, int hour, int minute) {
  using namespace std::chrono;
  return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
         minutes{minute};
}

TEST(OstrinFormat, GreetingFollowsTheHourInTheCalendarsZone) {
  struct GreetingCase {
    int hour;
    int minute;
    const char* words;
  };
  const GreetingCase cases[] = {
      {0, 0, "Up late?"},          {4, 59, "Up late?"},      {5, 0, "Good morning"},
      {11, 59, "Good morning"},    {12, 0, "Good afternoon"}, {16, 59, "Good afternoon"},
      {17, 0, "Good evening"},     {23, 59, "Good evening"},
  };
  const Calendar utc{TimeZone{"UTC"}, english};
  for (const auto& c : cases)
    EXPECT_EQ(OstrinFormat::greeting(dateAt(2026, 3, 5, c.hour, c.minute), utc), c.words) << c.hour << ":" << c.minute;
  // 20:45 in UTC is a quarter to nine in the morning in Auckland.
  EXPECT_EQ(OstrinFormat::greeting(dateAt(2026, 3, 5, 20, 45), Calendar{TimeZone{"Pacific/Auckland"}, english}),
            "Good morning");
}

TEST(OstrinFormat, RelativeDatesNeverSpeakOfTheFuture) {
  const Date reference = dateAt(2026, 3, 5, 12, 0);
  EXPECT_EQ(OstrinFormat::relativeDate(reference - std::chrono::minutes(5), reference, english), "5 minutes ago");
  EXPECT_EQ(OstrinFormat::relativeDate(reference + std::chrono::hours(1), reference, english),
            OstrinFormat::relativeDate(reference, reference, english));
  EXPECT_EQ(OstrinFormat::relativeDate(reference - std::chrono::hours(30), reference, english), "yesterday");
  // English words with the region's conventions.
  EXPECT_EQ(OstrinFormat::relativeDate(reference - std::chrono::hours(3), reference, Locale{"de_DE"}),
            "3 hours ago");
}

TEST(OstrinFormat, DateTimeNamesTodayAndSharesOneFormatterPerLocaleAndZone) {
  const Date now = std::chrono::system_clock::now();
  const std::string today = OstrinFormat::dateTime(now, english, TimeZone{"UTC"});
  EXPECT_NE(today.find("oday"), std::string::npos) << today;
  const std::string older = OstrinFormat::dateTime(dateAt(2020, 3, 5, 20, 45), Locale{"de_DE"}, TimeZone{"UTC"});
  EXPECT_NE(older.find("Mar"), std::string::npos) << older;  // English month name
  EXPECT_NE(older.find("2020"), std::string::npos) << older;

  const std::size_t before = OstrinFormat::dateFormatterCount();
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&] { OstrinFormat::dateTime(now, Locale{"en_GB"}, TimeZone{"Europe/London"}); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(OstrinFormat::dateFormatterCount(), before + 1);
}

TEST(OstrinFormat, KindIsTheShortExtensionOrTheTypesDescription) {
  EXPECT_EQ(OstrinFormat::kind("report.PDF", "application/pdf"), "PDF");
  EXPECT_EQ(OstrinFormat::kind("photo.jpeg", "image/jpeg"), "JPEG");
  EXPECT_EQ(OstrinFormat::kind("notes.backup", "application/pdf"), "PDF document");
  EXPECT_EQ(OstrinFormat::kind("README", "no/such-type"), "");
  EXPECT_EQ(OstrinFormat::kind("archive.longext", "no/such-type"), "LONGEXT");
  EXPECT_EQ(OstrinFormat::typeName("../../etc/passwd"), std::nullopt);
  EXPECT_EQ(OstrinFormat::typeName("application/pdf"), "PDF document");
}

TEST(AppName, StartsAsTheShortNameUntilStartUpSetsIt) {
  EXPECT_EQ(AppName::name(), "Ostrin");
  AppName::setName("Ostrin Kivo");
  EXPECT_EQ(AppName::name(), "Ostrin Kivo");
  AppName::setName("Ostrin");
}

}  // namespace
}  // namespace ostrin
