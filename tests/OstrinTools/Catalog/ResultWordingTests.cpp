#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Files/ExclusiveRename.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <system_error>

namespace ostrin::tools {
namespace {

TEST(ResultWording, Excerpts) {
  // 300 characters: a line break at character 20, the last space before the
  // cut at character 230.
  std::string text(300, 'x');
  text[19] = '\n';
  text[229] = ' ';
  EXPECT_EQ(excerpt(text, 250), text.substr(0, 229));
  std::string nearBreak = text;
  nearBreak[99] = '\n';
  EXPECT_EQ(excerpt(nearBreak, 250), text.substr(0, 99));
  std::string noBreakNear(300, 'x');
  noBreakNear[100] = ' ';
  EXPECT_EQ(excerpt(noBreakNear, 250), noBreakNear.substr(0, 250));
  EXPECT_EQ(excerpt("short", 250), "short");
  EXPECT_EQ(excerpt("", 0), "");
  // Characters, not bytes: a cut never splits "é" or a flag.
  EXPECT_EQ(excerpt("\u00e9\u00e9\u00e9\u00e9", 2), "\u00e9\u00e9");
  EXPECT_EQ(excerpt("\U0001F1E8\U0001F1ED\U0001F1E8\U0001F1ED", 1), "\U0001F1E8\U0001F1ED");
  EXPECT_EQ(excerpt("one two\r\nthree four", 12), "one two");
}

TEST(ResultWording, NumbersListsAndDays) {
  struct Grouped {
    std::int64_t value;
    std::string text;
  };
  const Grouped grouped[] = {
      {0, "0"},          {999, "999"},
      {1000, "1,000"},   {1234567, "1,234,567"},
      {-1234, "-1,234"}, {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
  };
  for (const auto& c : grouped) EXPECT_EQ(groupedDigits(c.value), c.text);

  struct Names {
    std::vector<std::string> names;
    std::size_t count;
    std::string text;
  };
  const Names names[] = {
      {{}, 3, ""},
      {{"a"}, 3, "a"},
      {{"a", "b"}, 3, "a and b"},
      {{"a", "b", "c"}, 3, "a, b and c"},
      {{"a", "b", "c", "d"}, 2, "a, b and 2 more"},
  };
  for (const auto& c : names) EXPECT_EQ(namesWithMore(c.names, c.count), c.text);

  struct Decimal {
    int decimals;
    double value;
    std::string text;
  };
  const Decimal decimals[] = {{2, 1.5, "1.5"}, {2, 2.0, "2"}, {1, 0.04, "0"}, {0, 12.7, "13"}, {3, 1.2345, "1.234"}};
  for (const auto& c : decimals) EXPECT_EQ(decimalText(c.decimals, c.value), c.text);

  // 23:30 UTC on 6 March is already 7 March in Zurich and still 6 March in New York.
  const Date late =
      std::chrono::sys_days{std::chrono::year{2025} / 3 / 6} + std::chrono::hours{23} + std::chrono::minutes{30};
  EXPECT_EQ(isoDay(late, TimeZone{"Europe/Zurich"}), "2025-03-07");
  EXPECT_EQ(isoDay(late, TimeZone{"America/New_York"}), "2025-03-06");
  EXPECT_EQ(isoDay(Date{}, TimeZone{"UTC"}), "1970-01-01");
}

TEST(ResultWording, SizesPercentagesAndDurations) {
  struct Size {
    std::int64_t bytes;
    std::string text;
  };
  const Size sizes[] = {
      {-5, "0 bytes"},
      {0, "0 bytes"},
      {1, "1 byte"},
      {2, "2 bytes"},
      {999, "999 bytes"},
      {1'000, "1 KB"},
      {1'500, "2 KB"},
      {999'499, "999 KB"},
      {999'500, "1 MB"},
      {1'500'000, "1.5 MB"},
      {999'949'999, "999.9 MB"},
      {999'950'000, "1 GB"},
      {9'990'000'000, "9.99 GB"},
      {9'995'000'000, "10 GB"},
      {999'995'000'000, "1 TB"},
      {2'345'000'000'000, "2.35 TB"},
  };
  for (const auto& c : sizes) EXPECT_EQ(byteCount(c.bytes), c.text) << c.bytes;

  struct Percent {
    double fraction;
    std::string text;
  };
  const Percent percents[] = {{0.126, "13%"}, {1.7, "100%"}, {-0.2, "0%"}, {std::nan(""), "0%"}, {0.005, "1%"}};
  for (const auto& c : percents) EXPECT_EQ(percentText(c.fraction), c.text) << c.fraction;

  struct Duration {
    double seconds;
    std::string text;
  };
  const Duration durations[] = {
      {59, "0 minutes"},
      {60, "1 minute"},
      {3'599, "59 minutes"},
      {3'600, "1 hour"},
      {3'660, "1 hour 1 minute"},
      {7'320.9, "2 hours 2 minutes"},
      {86'400, "1 day"},
      {90'000, "1 day 1 hour"},
      {86'400 * 1500.0 + 7'200, "1,500 days 2 hours"},
      {-3, "0 minutes"},
      {std::nan(""), "0 minutes"},
  };
  for (const auto& c : durations) EXPECT_EQ(durationText(c.seconds), c.text) << c.seconds;
}

TEST(ResultWording, ErrorsBecomeToolFailures) {
  using Kind = ToolFailure::Kind;
  const auto systemError = [](int number) { return std::system_error(number, std::generic_category(), "rename"); };
  struct Case {
    std::function<ToolFailure()> failure;
    Kind kind;
    std::string message;
  };
  const Case cases[] = {
      {[] { return toolFailure(ToolFailure(Kind::declined, "The user said no."), "move a"); }, Kind::declined,
       "The user said no."},
      {[&] { return toolFailure(systemError(EACCES), "move report.pdf"); }, Kind::permission,
       "Could not move report.pdf: this Mac did not allow it. Permission denied. Tell the user which item needs "
       "permission."},
      {[&] { return toolFailure(systemError(EROFS), "move report.pdf"); }, Kind::permission,
       "Could not move report.pdf: this Mac did not allow it. Read-only file system. Tell the user which item needs "
       "permission."},
      {[&] { return toolFailure(systemError(ENOENT), "move report.pdf"); }, Kind::notFound,
       "Could not move report.pdf: the item is no longer there. List the folder again before retrying."},
      {[&] { return toolFailure(systemError(EEXIST), "copy a"); }, Kind::precondition,
       "Could not copy a: an item with that name is already there. Choose another name."},
      {[&] { return toolFailure(systemError(ENOSPC), "copy a"); }, Kind::precondition,
       "Could not copy a: the disk is full. Tell the user to free space first."},
      {[&] { return toolFailure(systemError(platform::renameRefusedError), "move Trip to Documents"); },
       Kind::precondition,
       "Could not move Trip to Documents: this disk cannot do it without the risk of replacing another item, and "
       "Ostrin never replaces one. Tell the user to do it in the file manager."},
      {[&] { return toolFailure(systemError(EIO), "copy a"); }, Kind::transient,
       "Could not copy a: Input/output error."},
      {[] {
         return toolFailure(
             std::filesystem::filesystem_error("copy", std::make_error_code(std::errc::permission_denied)), "copy a");
       },
       Kind::permission,
       "Could not copy a: this Mac did not allow it. Permission denied. Tell the user which item needs permission."},
      {[] { return toolFailure(std::runtime_error("The relay did not answer"), "search the web"); }, Kind::transient,
       "Could not search the web: The relay did not answer."},
  };
  for (const auto& c : cases) {
    const ToolFailure failure = c.failure();
    EXPECT_EQ(failure.kind, c.kind) << c.message;
    EXPECT_EQ(failure.message, c.message);
  }
}

}  // namespace
}  // namespace ostrin::tools
