#include "OstrinEngine/Chores/TidyMonths.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Chores/ChoreSteps.hpp"
#include "OstrinEngine/Driver/Clarifying.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace ostrin::engine::chores {
namespace {

using namespace std::chrono_literals;

// Linux keeps a file's own attributes in the "user." namespace: a Mac's
// screen-capture mark arrives there when a screenshot is copied over.
constexpr const char* screenCaptureAttribute = "user.com.apple.metadata:kMDItemIsScreenCapture";

bool isSortedScreenshotName(std::string_view name) {
  return name.starts_with("Screenshot ") || name.starts_with("Screen Shot ") ||
         name.starts_with("Screen Recording ");
}

std::optional<Date> madeAt(const std::string& path) {
  struct statx facts {};
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &facts) != 0 || !(facts.stx_mask & STATX_BTIME)) {
    return std::nullopt;
  }
  return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(facts.stx_btime.tv_sec) +
                                                          std::chrono::nanoseconds(facts.stx_btime.tv_nsec)));
}

}  // namespace

namespace TidyMonths {

std::optional<std::string> read(std::string_view request, const Scope& scope) {
  static const TextPattern sortInto(
      R"(\b(?:sort|move|file|put|organi[sz]e|group|tidy)\b.*\bscreen\s?shots?\b.*\b(?:into|in)\s+(?:monthly\s+folders?|(?:a\s+)?folders?\s+(?:by|for\s+each|per)\s+month|a\s+folder\s+(?:for\s+each|per)\s+month)\b)");
  static const TextPattern sortBy(
      R"(\b(?:sort|organi[sz]e|group|arrange|file|put|move|split)\b.*\bscreen\s?shots?\b.*\b(?:by|per|into|in)\s+(?:the\s+)?(?:month|months|monthly)\b)");
  static const TextPattern bare(
      R"(^(?:my\s+|the\s+|all\s+)?(?:(?:desktop|downloads|documents)\s+)?screen\s?shots?\b.*\b(?:by|per|into|in)\s+(?:the\s+)?(?:month|months|monthly)\b)");
  static const TextPattern writtenPath(R"((?<=\s)/.+?(?=\s+into\s))");
  const std::string text = RequestWords::firstLine(request);
  const std::string lowered = lowercased(text);
  if (!sortInto.find(lowered) && !sortBy.find(lowered) && !bare.find(lowered)) return std::nullopt;
  if (RequestWords::hasCommandWord(request, {"delet*", "remov*", "trash*", "send", "email", "rename*"})) {
    return std::nullopt;
  }
  if (isRecurringRequest(request)) return std::nullopt;
  if (const auto match = writtenPath.find(text)) {
    const std::string path = ScopePlaces::standardized(match->text(text, 0));
    for (const auto& root : scope.roots) {
      const std::string standard = ScopePlaces::standardized(root);
      if (path == standard || path.starts_with(standard + "/")) return path;
    }
    return std::nullopt;
  }
  const auto words = RequestWords::words(lowered);
  std::vector<std::string> named;
  for (const auto& root : scope.roots) {
    if (!RequestWords::matches({lowercased(ScopePlaces::lastComponentOf(root))}, words).empty()) named.push_back(root);
  }
  if (named.size() > 1) return std::nullopt;
  if (named.empty()) {
    const auto desktop = std::find_if(scope.roots.begin(), scope.roots.end(), [](const std::string& root) {
      return ScopePlaces::lastComponentOf(root) == "Desktop";
    });
    if (desktop == scope.roots.end()) return std::nullopt;
    named.push_back(*desktop);
  }
  return ScopePlaces::standardized(named.front());
}

bool allInFolder(const std::vector<std::string>& paths, std::string_view folder) {
  const std::string standardFolder = ScopePlaces::normalized(folder);
  return std::all_of(paths.begin(), paths.end(), [&](const std::string& path) {
    const std::string standard = ScopePlaces::normalized(path);
    return standard != "/" && parentOf(standard) == standardFolder;
  });
}

bool isScreenshot(const std::string& path) {
  if (isSortedScreenshotName(nameOf(path))) return true;
  return ::getxattr(path.c_str(), screenCaptureAttribute, nullptr, 0) > 0;
}

std::optional<Date> screenshotDate(const std::string& path, const Calendar& calendar) {
  static const TextPattern dayInName(R"(\b(\d{4})-(\d{2})-(\d{2})\b)");
  const std::string name = nameOf(path);
  if (const auto match = dayInName.find(name)) {
    const int year = std::stoi(std::string(match->text(name, 1)));
    const int month = std::stoi(std::string(match->text(name, 2)));
    const int day = std::stoi(std::string(match->text(name, 3)));
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31) {
      if (const auto start = calendar.date(year, month, day)) return *start + 12h;
    }
  }
  return madeAt(path);
}

std::string monthFolderName(Date date, const Calendar& calendar) {
  const auto yearMonth = calendar.yearMonth(date).value_or(Calendar::YearMonth{});
  char prefix[40];
  std::snprintf(prefix, sizeof prefix, "Screenshots/%04d-%02d ", yearMonth.year, yearMonth.month);
  UErrorCode status = U_ZERO_ERROR;
  icu::SimpleDateFormat format(icu::UnicodeString("LLLL"), icu::Locale(calendar.locale.identifier.c_str()), status);
  std::string month;
  if (U_SUCCESS(status)) {
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.zone.identifier)));
    icu::UnicodeString text;
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    format.format(static_cast<UDate>(milliseconds), text);
    text.toUTF8String(month);
  }
  return prefix + month;
}

std::vector<MonthGroup> monthGroups(const std::vector<Item>& listing, const std::string& folder,
                                    const std::vector<std::string>& chosen, const Calendar& calendar) {
  std::set<std::string> chosenSet;
  for (const auto& path : chosen) chosenSet.insert(ScopePlaces::standardized(path));
  std::set<std::string> swept{folder};
  if (chosenSet.empty()) swept.insert(folder + "/Screenshots");
  std::map<std::string, std::vector<std::pair<std::string, std::int64_t>>> byKey;
  for (const auto& entry : listing) {
    if (entry.isFolder || !swept.contains(parentOf(entry.path))) continue;
    if (nameOf(entry.path).starts_with(".") || !isScreenshot(entry.path)) continue;
    if (!chosenSet.empty() && !chosenSet.contains(entry.path)) continue;
    const auto date = screenshotDate(entry.path, calendar);
    if (!date) continue;
    byKey[monthFolderName(*date, calendar)].emplace_back(entry.path, entry.bytes);
  }
  std::vector<MonthGroup> groups;
  for (auto& [key, screenshots] : byKey) {
    std::sort(screenshots.begin(), screenshots.end());
    groups.push_back({key, std::move(screenshots)});
  }
  return groups;
}

}  // namespace TidyMonths

std::optional<Outcome> runTidyMonths(RunDriver& driver, const Route& route) {
  if (driver.attachment) return std::nullopt;
  const auto folder = TidyMonths::read(driver.typed, driver.parts.scope);
  if (!folder) return std::nullopt;
  const std::vector<std::string>& chosen = driver.namedFiles();
  if (!TidyMonths::allInFolder(chosen, *folder)) return std::nullopt;
  const auto makeFolder = driver.parts.tool("make_folder");
  const auto moveFiles = driver.parts.tool("move_files");
  if (!makeFolder || !moveFiles) return std::nullopt;

  const World& world = *driver.parts.world;
  const auto listing = world.listFolder(driver.parts.scope, World::inventoryLimit);
  const Calendar calendar{LookUp::currentTimeZone(), driver.parts.locale};
  const auto groups = TidyMonths::monthGroups(listing.items, *folder, chosen, calendar);
  const std::string folderName = nameOf(*folder);
  driver.enterPhase(Phase::plan, Lane::planner);
  if (groups.empty()) {
    driver.say("There are no loose screenshots in " + folderName + " to sort.");
    return Outcome::answered;
  }

  const auto limit = static_cast<std::size_t>(std::max<std::int64_t>(1, driver.parts.limits.itemsPerStep));
  std::vector<ChoreStep> steps;
  std::set<std::string> made;
  std::size_t sorted = 0;
  bool fromScreenshotsFolder = false;
  for (const auto& group : groups) {
    const std::string month = *folder + "/" + group.key;
    const std::string screenshots = parentOf(month);
    for (const auto& path : {screenshots, month}) {
      if (world.exists(path) || made.contains(path)) continue;
      made.insert(path);
      std::optional<std::vector<Change>> expected;
      if (path == month && made.contains(screenshots)) {
        expected = std::vector<Change>{Change{UUID::random(), Change::Kind::created, month, std::nullopt,
                                              "Create the folder " + shortPath(driver, month), std::nullopt,
                                              std::nullopt, std::nullopt}};
      }
      steps.push_back({Compiled{makeFolder, ToolCall{"make_folder", {{"path", JSONValue(path)}}}, 0, std::move(expected)},
                       "Make the folder " + nameOf(path)});
    }
    const std::string shownMonth = shortPath(driver, month);
    const std::string monthName = nameOf(month);
    for (std::size_t start = 0; start < group.screenshots.size(); start += limit) {
      const std::vector<std::pair<std::string, std::int64_t>> run(
          group.screenshots.begin() + static_cast<std::ptrdiff_t>(start),
          group.screenshots.begin() + static_cast<std::ptrdiff_t>(std::min(group.screenshots.size(), start + limit)));
      std::optional<std::vector<Change>> expected;
      if (made.contains(month)) {
        expected.emplace();
        for (const auto& [path, bytes] : run) {
          const std::string name = nameOf(path);
          expected->push_back(Change{UUID::random(), Change::Kind::moved, month + "/" + name, path,
                                     "Move " + name + " to " + shownMonth,
                                     static_cast<std::uint64_t>(std::max<std::int64_t>(0, bytes)), std::nullopt,
                                     std::nullopt});
        }
      }
      JSONValue::Array paths;
      for (const auto& item : run) paths.emplace_back(item.first);
      const std::string count = run.size() == 1 ? "1 screenshot" : std::to_string(run.size()) + " screenshots";
      steps.push_back({Compiled{moveFiles,
                                ToolCall{"move_files", {{"paths", JSONValue(std::move(paths))}, {"to_folder", JSONValue(month)}}},
                                0, std::move(expected)},
                       "Move " + count + " into " + monthName});
    }
    sorted += group.screenshots.size();
    for (const auto& [path, bytes] : group.screenshots) {
      if (parentOf(path) != *folder) fromScreenshotsFolder = true;
    }
  }

  try {
    proposeChorePlan(driver, "Sort the screenshots in " + folderName + " into a folder for each month", steps);
    Route plain = route;
    plain.cautious = false;
    const auto problem = runChoreSteps(driver, steps, plain, {});
    const std::string place = "in " + folderName + (fromScreenshotsFolder ? " and its Screenshots folder" : "");
    const std::string target =
        groups.size() == 1 ? nameOf(groups.front().key) : std::to_string(groups.size()) + " monthly folders";
    std::string answer = "Sorted " + (sorted == 1 ? std::string("1 screenshot") : std::to_string(sorted) + " screenshots") +
                         " " + place + " into " + target + ", in Screenshots. " +
                         (sorted == 1 ? "Undo puts it back." : "Undo puts every one back.");
    if (problem) answer += " Something is not as it should be: " + *problem + ".";
    driver.say(answer);
    return problem ? Outcome::partial : Outcome::completed;
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }
}

}  // namespace ostrin::engine::chores
