#include "OstrinTools/Catalog/ResultWording.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "Platform/Files/ExclusiveRename.hpp"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/utf8.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <system_error>

namespace ostrin::tools {
namespace {

bool startsWithLineBreak(std::string_view character) {
  const auto length = static_cast<std::int32_t>(character.size());
  std::int32_t at = 0;
  UChar32 c;
  U8_NEXT(character.data(), at, length, c);
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The reason of an error as a sentence of its own.
std::string asSentence(std::string reason) {
  if (!reason.empty() && !reason.ends_with('.')) reason += '.';
  return reason;
}

}  // namespace

std::string excerpt(std::string_view text, std::size_t count) {
  const CharacterText characters{std::string(text)};
  if (characters.count() <= count) return std::string(text);
  std::size_t cut = count;
  std::optional<std::size_t> lineBreak;
  std::optional<std::size_t> space;
  for (std::size_t at = count; at > 0; --at) {
    const std::string_view character = characters.character(at - 1);
    if (!lineBreak && startsWithLineBreak(character)) lineBreak = at - 1;
    if (!space && character == " ") space = at - 1;
    if (lineBreak && space) break;
  }
  if (lineBreak && count - *lineBreak <= 200) {
    cut = *lineBreak;
  } else if (space && count - *space <= 40) {
    cut = *space;
  }
  return std::string(characters.prefix(cut));
}

std::string groupedDigits(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string counted(std::int64_t count, std::string_view unit) {
  return groupedDigits(count) + " " + std::string(unit) + (count == 1 ? "" : "s");
}

std::string namesWithMore(const std::vector<std::string>& names, std::size_t count) {
  if (names.empty()) return {};
  const auto joined = [&](std::size_t end) {
    std::string out;
    for (std::size_t i = 0; i < end; ++i) out += (i > 0 ? ", " : "") + names[i];
    return out;
  };
  if (names.size() > count) {
    return joined(count) + " and " + groupedDigits(static_cast<std::int64_t>(names.size() - count)) + " more";
  }
  if (names.size() == 1) return names.front();
  return joined(names.size() - 1) + " and " + names.back();
}

std::string isoDay(Date date, const TimeZone& zone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar calendar(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier)), status);
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
  calendar.setTime(static_cast<UDate>(milliseconds), status);
  const auto field = [&](UCalendarDateFields name) {
    const std::int32_t value = calendar.get(name, status);
    return U_SUCCESS(status) ? value : 0;
  };
  const int year = field(UCAL_YEAR);
  const int month = field(UCAL_MONTH) + 1;
  const int day = field(UCAL_DATE);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

std::string decimalText(int decimals, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
  }
  return text;
}

std::string byteCount(std::int64_t bytes) {
  if (bytes < 0) bytes = 0;
  if (bytes == 1) return "1 byte";
  if (bytes < 1'000) return std::to_string(bytes) + " bytes";
  const auto value = static_cast<double>(bytes);
  if (bytes < 999'500) return std::to_string(std::llround(value / 1e3)) + " KB";
  if (bytes < 999'950'000) return decimalText(1, value / 1e6) + " MB";
  if (bytes < 999'995'000'000) return decimalText(bytes < 9'995'000'000 ? 2 : 1, value / 1e9) + " GB";
  return decimalText(2, value / 1e12) + " TB";
}

std::string percentText(double fraction) {
  if (std::isnan(fraction) || fraction < 0) fraction = 0;
  return std::to_string(std::llround(std::min(fraction, 1.0) * 100)) + "%";
}

std::string durationText(double seconds) {
  if (std::isnan(seconds) || seconds < 0) seconds = 0;
  constexpr double largest = 9'223'372'036'854'774'784.0;  // the largest double below 2^63
  const auto whole = static_cast<std::int64_t>(std::min(seconds, largest));
  if (whole < 3'600) return counted(whole / 60, "minute");
  if (whole < 86'400) {
    const std::int64_t minutes = whole % 3'600 / 60;
    return counted(whole / 3'600, "hour") + (minutes > 0 ? " " + counted(minutes, "minute") : "");
  }
  const std::int64_t hours = whole % 86'400 / 3'600;
  return counted(whole / 86'400, "day") + (hours > 0 ? " " + counted(hours, "hour") : "");
}

ToolFailure toolFailure(const std::exception& error, std::string_view action) {
  using Kind = ToolFailure::Kind;
  if (const auto* failure = dynamic_cast<const ToolFailure*>(&error)) return *failure;
  const std::string start = "Could not " + std::string(action);
  const auto* systemError = dynamic_cast<const std::system_error*>(&error);
  if (!systemError || (systemError->code().category() != std::generic_category() &&
                       systemError->code().category() != std::system_category())) {
    return ToolFailure(Kind::transient, start + ": " + asSentence(error.what()));
  }
  const std::string reason = asSentence(systemError->code().message());
  switch (systemError->code().value()) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ToolFailure(Kind::permission, start + ": this Mac did not allow it. " + reason +
                                               " Tell the user which item needs permission.");
    case ENOENT:
      return ToolFailure(Kind::notFound,
                         start + ": the item is no longer there. List the folder again before retrying.");
    case EEXIST:
      return ToolFailure(Kind::precondition, start + ": an item with that name is already there. Choose another name.");
    case ENOSPC:
    case EDQUOT:
      return ToolFailure(Kind::precondition, start + ": the disk is full. Tell the user to free space first.");
    case platform::renameRefusedError:
      return ToolFailure(Kind::precondition, start +
                                                 ": this disk cannot do it without the risk of replacing another item, "
                                                 "and Ostrin never replaces one. Tell the user to do it in the file "
                                                 "manager.");
    default: return ToolFailure(Kind::transient, start + ": " + reason);
  }
}

}  // namespace ostrin::tools
