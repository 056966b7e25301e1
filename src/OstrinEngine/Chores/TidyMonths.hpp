#pragma once
// Monthly screenshot folders: the loose screenshots of one of the person's
// folders (the Desktop unless the request names another) sorted into one
// folder per month inside its "Screenshots" folder ("Screenshots/2024-03
// March"), the month read from the date in the name, else from when the file
// was made. One plan of folders and moves, at most one approval, nothing
// deleted or renamed, and the run's undo putting every screenshot back.

#include "OstrinEngine/Driver/Item.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin {
struct Calendar;
}

namespace ostrin::engine {

class RunDriver;
struct Route;

namespace chores {

namespace TidyMonths {

// The standardized path of the folder whose screenshots the request sorts
// by month; none when it asks for something else or more, stands for a
// routine, or names a place outside the allowed folders or two of them.
std::optional<std::string> read(std::string_view request, const Scope& scope);

// Every path, standardized, lies directly in the folder; true for no paths.
bool allInFolder(const std::vector<std::string>& paths, std::string_view folder);

// The name says the system made it as a screenshot or screen recording, or
// the file carries the screen-capture mark.
bool isScreenshot(const std::string& path);

// Noon of the day the name gives, else the moment the file was made; none
// when neither can be read.
std::optional<Date> screenshotDate(const std::string& path, const Calendar& calendar);

// "Screenshots/2024-03 March", the month named in the calendar's locale.
std::string monthFolderName(Date date, const Calendar& calendar);

// One month folder, relative to the sorted folder, and its screenshots by path.
struct MonthGroup {
  std::string key;
  std::vector<std::pair<std::string, std::int64_t>> screenshots;

  bool operator==(const MonthGroup&) const = default;
};

// The screenshots lying directly in the folder (and, when none are chosen,
// in its Screenshots folder), of the chosen paths only when some are,
// grouped by month in key order.
std::vector<MonthGroup> monthGroups(const std::vector<Item>& listing, const std::string& folder,
                                    const std::vector<std::string>& chosen, const Calendar& calendar);

}  // namespace TidyMonths

// Sorts the screenshots the typed request names into monthly folders; none
// when the request is not such a sort. Throws the run's stops; a Halt is
// said and becomes the outcome.
std::optional<Outcome> runTidyMonths(RunDriver& driver, const Route& route);

}  // namespace chores
}  // namespace ostrin::engine
