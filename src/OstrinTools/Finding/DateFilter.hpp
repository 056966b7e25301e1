#pragma once
// The time condition of a file search: changed, added or opened since a
// moment, or none of them since a moment; read from a short phrase in the
// person's or the model's words ("today", "last 7 days", "older than 90
// days", "since 2026-10-01").

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Language/Locale.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace ostrin::tools {

struct FileFacts;

struct DateFilter {
  // Touched at or after the date.
  struct Since {
    Date date;
    bool operator==(const Since&) const = default;
  };
  // Not touched at or after the date.
  struct Before {
    Date date;
    bool operator==(const Before&) const = default;
  };

  std::variant<Since, Before> limit;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(limit);
  }
  Date date() const;

  // Reads the phrase against the moment now in the zone's calendar. Throws
  // ToolFailure (invalid) quoting the phrase and the forms that are understood.
  static DateFilter fromWords(std::string_view words, Date now, const TimeZone& zone);
  // "changed or opened since 2026-10-08" or "not changed or opened since …".
  std::string describe(const TimeZone& zone) const;
  // The first year-month-day word of a normalized phrase, as the start of
  // that day in the zone.
  static std::optional<Date> writtenDay(std::string_view phrase, const TimeZone& zone);
  // Seconds of "hour", "day", "week", "month" (30 days), "year" (365 days)
  // and their plurals.
  static std::optional<double> unitSeconds(std::string_view word);
  // The item's latest date passes; an item with no date passes neither case.
  bool matches(const FileFacts& item) const;

  bool operator==(const DateFilter&) const = default;
};

}  // namespace ostrin::tools

template <>
struct std::hash<ostrin::tools::DateFilter> {
  std::size_t operator()(const ostrin::tools::DateFilter& value) const noexcept;
};
