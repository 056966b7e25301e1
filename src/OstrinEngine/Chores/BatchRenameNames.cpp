#include "OstrinEngine/Chores/BatchRename.hpp"

#include "OstrinEngine/Chores/ChoreSteps.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>

#include <cstdio>
#include <map>
#include <memory>

namespace ostrin::engine::chores::BatchRename {
namespace {

using namespace std::chrono_literals;

std::string renameExtension(const std::string& name) { return std::string(platform::filenameExtension(name)); }

std::string renameStem(const std::string& name) {
  const std::string extension = renameExtension(name);
  return extension.empty() ? name : name.substr(0, name.size() - extension.size() - 1);
}

UDate renameMilliseconds(Date date) {
  return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

icu::TimeZone* renameZone(const Calendar& calendar) {
  return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.zone.identifier));
}

// The medium time of day, with the marks a file name cannot hold in a Finder
// listing changed: "3.04.05 PM".
class TimeOfDay {
 public:
  explicit TimeOfDay(const Calendar& calendar)
      : format_(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium,
                                                    icu::Locale(calendar.locale.identifier.c_str()))) {
    if (format_) format_->adoptTimeZone(renameZone(calendar));
  }
  std::string text(Date date) const {
    if (!format_) return "";
    icu::UnicodeString written;
    format_->format(renameMilliseconds(date), written);
    std::string utf8;
    written.toUTF8String(utf8);
    return replacingAll(replacingAll(utf8, ":", "."), "\u202F", " ");
  }

 private:
  std::unique_ptr<icu::DateFormat> format_;
};

}  // namespace

std::optional<std::string> newName(const std::string& name, const Naming& naming, std::size_t position) {
  const std::string extension = renameExtension(name);
  if (const auto* prefix = naming.as<Naming::Prefix>()) {
    if (lowercased(name).starts_with(lowercased(prefix->text))) return std::nullopt;
    const char last = prefix->text.empty() ? ' ' : prefix->text.back();
    return prefix->text + (last == ' ' || last == '-' || last == '_' ? "" : " ") + name;
  }
  if (const auto* suffix = naming.as<Naming::Suffix>()) {
    const std::string stem = renameStem(name);
    if (lowercased(stem).ends_with(lowercased(suffix->text))) return std::nullopt;
    return stem + " " + suffix->text + (extension.empty() ? "" : "." + extension);
  }
  if (const auto* names = naming.as<Naming::Names>()) {
    if (position >= names->names.size()) return std::nullopt;
    const std::string& given = names->names[position];
    if (!renameExtension(given).empty() || extension.empty()) return given;
    return given + "." + extension;
  }
  return std::nullopt;
}

std::optional<Date> dateOf(const SelectedFile& file, const Calendar& calendar) {
  static const TextPattern written(
      R"((\d{4})-(\d{2})-(\d{2})(?:\s+at\s+(\d{1,2})\.(\d{2})\.(\d{2})(?:\s*([AaPp][Mm]))?)?)");
  const std::string stem = renameStem(file.name);
  if (const auto match = written.find(stem)) {
    const auto number = [&](std::size_t group) { return std::stoi(std::string(match->text(stem, group))); };
    if (const auto day = calendar.date(number(1), number(2), number(3))) {
      Date date = *day;
      if (match->group(4) && match->group(5) && match->group(6)) {
        int hour = number(4);
        const std::string half = lowercased(match->text(stem, 7));
        if (half == "pm" && hour < 12) {
          hour += 12;
        } else if (half == "am" && hour == 12) {
          hour = 0;
        }
        date += std::chrono::hours(hour) + std::chrono::minutes(number(5)) + std::chrono::seconds(number(6));
      }
      return date;
    }
  }
  if (file.changed) return file.changed;
  return file.added;
}

std::string dayText(Date date, const Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  icu::GregorianCalendar gregorian(renameZone(calendar), icu::Locale(calendar.locale.identifier.c_str()), status);
  gregorian.setTime(renameMilliseconds(date), status);
  const int year = gregorian.get(UCAL_EXTENDED_YEAR, status);
  const int month = gregorian.get(UCAL_MONTH, status) + 1;
  const int day = gregorian.get(UCAL_DATE, status);
  char text[32];
  if (U_FAILURE(status)) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", 0, 0, 0);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  }
  return text;
}

std::vector<std::optional<std::string>> datedNames(const std::vector<SelectedFile>& files, const Calendar& calendar) {
  std::vector<std::optional<Date>> dates;
  std::map<std::string, int> dayCounts;
  for (const auto& file : files) {
    dates.push_back(dateOf(file, calendar));
    if (dates.back()) ++dayCounts[dayText(*dates.back(), calendar)];
  }
  const TimeOfDay times(calendar);
  std::map<std::string, int> used;
  std::vector<std::optional<std::string>> names;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!dates[i]) {
      names.emplace_back();
      continue;
    }
    std::string base = dayText(*dates[i], calendar);
    if (dayCounts[base] >= 2) base += " at " + times.text(*dates[i]);
    const int count = ++used[lowercased(parentOf(files[i].path) + "/" + base)];
    if (count >= 2) base += " " + std::to_string(count);
    const std::string extension = renameExtension(files[i].name);
    const std::string name = base + (extension.empty() ? "" : "." + extension);
    names.push_back(name == files[i].name ? std::nullopt : std::optional(name));
  }
  return names;
}

bool addedOrder(const SelectedFile& left, const SelectedFile& right) {
  const Date distantPast = Date::min();
  return left.added.value_or(left.changed.value_or(distantPast)) <
         right.added.value_or(right.changed.value_or(distantPast));
}

bool dateOrder(const SelectedFile& left, const SelectedFile& right, const Calendar& calendar) {
  return dateOf(left, calendar).value_or(Date::min()) < dateOf(right, calendar).value_or(Date::min());
}

}  // namespace ostrin::engine::chores::BatchRename
