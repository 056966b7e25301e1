#include "OstrinEngine/Chores/TidyByKind.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Chores/ChoreSteps.hpp"
#include "OstrinEngine/Chores/TidyReading.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinEngine/Judgement/Approval.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

namespace ostrin::engine::chores {
namespace {

using namespace std::chrono_literals;

Tidy::Kind byExtension(std::string folder, std::string plural, std::string singular,
                       std::set<std::string, std::less<>> extensions) {
  return {std::move(folder), std::move(plural), std::move(singular),
          [extensions = std::move(extensions)](std::string_view name) {
            return extensions.contains(lowercased(platform::filenameExtension(name)));
          }};
}

bool isLooseIn(const Item& entry, const std::string& folder) {
  const std::string name = nameOf(entry.path);
  return !entry.isFolder && parentOf(entry.path) == folder && !name.starts_with(".");
}

// The first kind that holds the name; none for a file of no kind.
const Tidy::Kind* kindOf(std::string_view name) {
  for (const auto& kind : Tidy::kinds()) {
    if (kind.holds(name)) return &kind;
  }
  return nullptr;
}

bool isKeptKind(const Tidy::Kind& kind, const std::string& folder) {
  return lowercased(kind.folder) == lowercased(nameOf(folder));
}

// The loose files by kind, each kind in table order, each file once.
std::vector<Tidy::Group> groupsByKind(const std::vector<Item>& listing, const std::string& folder) {
  std::vector<Tidy::Group> groups;
  for (const auto& kind : Tidy::kinds()) groups.push_back(Tidy::Group{&kind, {}});
  for (const auto& entry : listing) {
    if (!isLooseIn(entry, folder)) continue;
    const Tidy::Kind* kind = kindOf(nameOf(entry.path));
    if (!kind) continue;
    groups[static_cast<std::size_t>(kind - Tidy::kinds().data())].files.emplace_back(entry.path, entry.bytes);
  }
  for (auto& group : groups) std::sort(group.files.begin(), group.files.end());
  std::erase_if(groups, [](const Tidy::Group& group) { return group.files.empty(); });
  return groups;
}

std::string tidyCount(std::size_t count, const Tidy::Kind& kind) {
  return count == 1 ? "one " + kind.singular : std::to_string(count) + " " + kind.plural;
}

struct TidyMoved {
  const Tidy::Kind* kind;
  std::string folderName;
  std::size_t count;
};

JSONValue tidyPathList(const std::vector<std::pair<std::string, std::int64_t>>& files) {
  JSONValue::Array list;
  for (const auto& file : files) list.emplace_back(file.first);
  return JSONValue(std::move(list));
}

std::string tidyAnswer(const std::vector<TidyMoved>& moved, const std::vector<std::string>& unsorted,
                       const std::string& folderName, const std::string& keptNote,
                       const std::optional<std::string>& problem) {
  std::vector<std::string> summaries;
  std::size_t files = 0;
  for (const auto& group : moved) {
    summaries.push_back(tidyCount(group.count, *group.kind) + " to " + group.folderName);
    files += group.count;
  }
  std::string joined;
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    if (i > 0) joined += i + 1 == summaries.size() ? " and " : ", ";
    joined += summaries[i];
  }
  const std::string place = folderName == "Desktop"          ? "Desktop"
                            : folderName.ends_with("folder") ? folderName
                                                             : folderName + " folder";
  std::string answer = (unsorted.empty() ? "Your " + place + " is tidy" : std::string("Put away")) + ": " + joined + ".";
  if (!unsorted.empty()) {
    const std::size_t c = unsorted.size();
    std::string names;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, c); ++i) names += (i > 0 ? ", " : "") + nameOf(unsorted[i]);
    if (c >= 4) names += " and " + std::to_string(c - 3) + " more";
    answer += " " + names + " " + (c == 1 ? "stays" : "stay") + " where " + (c == 1 ? "it is" : "they are") +
              ": Ostrin has no folder for " + (c == 1 ? "its" : "their") + " kind.";
  }
  answer += keptNote;
  answer += std::string(" Nothing was deleted, and Undo puts ") + (files == 1 ? "the file" : "every file") + " back.";
  if (problem) answer += " Something is not as it should be: " + *problem + ".";
  return answer;
}

std::optional<Date> modifiedAt(const std::string& path) {
  struct stat facts {};
  if (::stat(path.c_str(), &facts) != 0) return std::nullopt;
  return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(facts.st_mtim.tv_sec) +
                                                          std::chrono::nanoseconds(facts.st_mtim.tv_nsec)));
}

}  // namespace

namespace Tidy {

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> table{
      {"Screenshots", "screenshots", "screenshot",
       [](std::string_view name) {
         return name.starts_with("Screenshot ") || name.starts_with("Screen Shot ") ||
                name.starts_with("Screen Recording ");
       }},
      byExtension("Images", "images", "image",
                  {"jpg", "jpeg", "png", "heic", "heif", "gif", "webp", "tif", "tiff", "bmp", "svg", "raw", "dng"}),
      byExtension("Documents", "documents", "document",
                  {"pdf", "doc", "docx", "pages", "rtf", "rtfd", "txt", "md", "markdown", "odt", "epub",
                   "textclipping", "webloc", "html", "htm"}),
      byExtension("Spreadsheets", "spreadsheets", "spreadsheet", {"xls", "xlsx", "numbers", "csv", "tsv", "ods"}),
      byExtension("Presentations", "presentations", "presentation", {"key", "ppt", "pptx", "odp"}),
      byExtension("Installers", "installers", "installer",
                  {"dmg", "pkg", "mpkg", "iso", "apk", "ipa", "xip", "exe", "msi"}),
      byExtension("Archives", "archives", "archive", {"zip", "rar", "7z", "tar", "gz", "tgz", "bz2", "xz"}),
      byExtension("Videos", "videos", "video", {"mov", "mp4", "m4v", "avi", "mkv", "webm"}),
      byExtension("Audio", "audio files", "audio file", {"mp3", "m4a", "wav", "aif", "aiff", "flac", "ogg", "aac"}),
      byExtension("Code", "code files", "code file",
                  {"swift", "py", "js", "ts", "tsx", "jsx", "java", "kt", "dart", "go", "rs", "c", "h",
                   "cpp", "m", "rb", "php", "sh", "json", "yaml", "yml", "xml", "css", "sql", "ipynb"}),
      byExtension("Fonts", "fonts", "font", {"ttf", "otf", "woff", "woff2"}),
      byExtension("Designs", "designs", "design", {"fig", "sketch", "psd", "ai", "xd", "afdesign", "afphoto", "indd"}),
      byExtension("3D Models", "3D models", "3D model",
                  {"blend", "fbx", "obj", "stl", "usdz", "usd", "glb", "gltf", "3ds", "max", "c4d", "ma", "mb",
                   "dae", "ply"}),
      byExtension("Emails", "emails", "email", {"eml", "emlx", "msg", "mbox"})};
  return table;
}

std::optional<DateInterval> timeWindow(std::string_view text, Date now, const Calendar& calendar) {
  static const TextPattern today(R"(\btoday(?:'s)?\b)");
  static const TextPattern yesterday(R"(\byesterday(?:'s)?\b)");
  struct Period {
    TextPattern pattern;
    Calendar::Unit unit;
    int offset;
  };
  static const Period periods[] = {{TextPattern(R"(\bthis week(?:'s)?\b)"), Calendar::Unit::week, 0},
                                   {TextPattern(R"(\blast week(?:'s)?\b)"), Calendar::Unit::week, -1},
                                   {TextPattern(R"(\bthis month(?:'s)?\b)"), Calendar::Unit::month, 0},
                                   {TextPattern(R"(\blast month(?:'s)?\b)"), Calendar::Unit::month, -1}};
  const std::string low = replacingAll(lowercased(RequestWords::firstLine(text)), "\u2019", "'");
  const auto startOfDay = calendar.startOfDay(now);
  if (!startOfDay) return std::nullopt;
  if (today.find(low)) return DateInterval{*startOfDay, now + 60s};
  if (yesterday.find(low)) {
    if (const auto dayBefore = calendar.adding(Calendar::Unit::day, -1, *startOfDay)) {
      return DateInterval{*dayBefore, *startOfDay};
    }
  }
  for (const auto& period : periods) {
    if (!period.pattern.find(low)) continue;
    const auto moved = calendar.adding(period.unit, period.offset, now);
    if (!moved) continue;
    const auto interval = calendar.interval(period.unit, *moved);
    if (!interval) continue;
    return DateInterval{interval->start, period.offset == 0 ? now + 60s : interval->end};
  }
  return std::nullopt;
}

bool isInWindow(const Item& entry, const DateInterval& window) {
  if (entry.isFolder) return true;
  const auto modified = modifiedAt(entry.path);
  return modified && *modified >= window.start && *modified < window.end;
}

std::vector<Group> looseGroups(const std::vector<Item>& listing, const std::string& folder) {
  auto groups = groupsByKind(listing, folder);
  std::erase_if(groups, [&](const Group& group) { return isKeptKind(*group.kind, folder); });
  return groups;
}

std::optional<Group> keptKind(const std::vector<Item>& listing, const std::string& folder) {
  for (auto& group : groupsByKind(listing, folder)) {
    if (isKeptKind(*group.kind, folder)) return std::move(group);
  }
  return std::nullopt;
}

std::string keptNote(const Group& kept, const std::string& folderName) {
  const std::size_t k = kept.files.size();
  std::vector<std::string> items;
  for (std::size_t i = 0; i < std::min<std::size_t>(3, k); ++i) items.push_back(nameOf(kept.files[i].first));
  if (k > 3) items.push_back(std::to_string(k - 3) + " more");
  std::string joined = items.front();
  for (std::size_t i = 1; i < items.size(); ++i) joined += (i + 1 == items.size() ? " and " : ", ") + items[i];
  return " " + joined + " " + (k == 1 ? "stays" : "stay") + " where " + (k == 1 ? "it is" : "they are") + ": " +
         kept.kind->plural + " belong in " + folderName + ".";
}

std::vector<std::string> unsortedFiles(const std::vector<Item>& listing, const std::string& folder) {
  std::vector<std::string> unsorted;
  for (const auto& entry : listing) {
    if (isLooseIn(entry, folder) && !kindOf(nameOf(entry.path))) unsorted.push_back(entry.path);
  }
  std::sort(unsorted.begin(), unsorted.end());
  return unsorted;
}

}  // namespace Tidy

std::optional<Outcome> runTidy(RunDriver& driver, const Route& route, const std::optional<std::string>& given) {
  if (!driver.namedFiles().empty() || driver.attachment) return std::nullopt;
  const std::optional<std::string> folder = given ? given : Tidy::isTidyRequest(driver.typed, driver.parts.scope);
  if (!folder) return std::nullopt;
  const auto makeFolder = driver.parts.tool("make_folder");
  const auto moveFiles = driver.parts.tool("move_files");
  if (!makeFolder || !moveFiles) return std::nullopt;

  const World& world = *driver.parts.world;
  std::vector<Item> listing = world.folderEntries(*folder);
  const Calendar calendar{LookUp::currentTimeZone(), driver.parts.locale};
  if (const auto window = Tidy::timeWindow(driver.typed, driver.referenceDate(), calendar)) {
    std::erase_if(listing, [&](const Item& entry) { return !Tidy::isInWindow(entry, *window); });
  }
  const auto groups = Tidy::looseGroups(listing, *folder);
  std::set<std::string> subfolders;
  for (const auto& entry : listing) {
    if (entry.isFolder) subfolders.insert(entry.path);
  }
  const std::string folderName = nameOf(*folder);
  const auto kept = Tidy::keptKind(listing, *folder);
  const std::string keptNote = kept ? Tidy::keptNote(*kept, folderName) : "";
  driver.enterPhase(Phase::plan, Lane::planner);
  if (groups.empty()) {
    driver.say("Your " + folderName + " has no loose files to put away: it is tidy already." + keptNote);
    return Outcome::answered;
  }

  const auto limit = static_cast<std::size_t>(std::max<std::int64_t>(1, driver.parts.limits.itemsPerStep));
  std::vector<ChoreStep> steps;
  std::vector<TidyMoved> moved;
  std::set<std::string> planned;
  for (const auto& group : groups) {
    std::string kindFolder = *folder + "/" + group.kind->folder;
    for (int n = 2; world.exists(kindFolder) && !subfolders.contains(kindFolder); ++n) {
      kindFolder = *folder + "/" + group.kind->folder + " " + std::to_string(n);
    }
    const std::string kindName = nameOf(kindFolder);
    const bool isNew = !world.exists(kindFolder);
    if (isNew) {
      steps.push_back({Compiled{makeFolder, ToolCall{"make_folder", {{"path", JSONValue(kindFolder)}}}, 0, std::nullopt},
                       "Make the folder " + kindName});
    }
    const std::string shownFolder = shortPath(driver, kindFolder);
    for (std::size_t start = 0; start < group.files.size(); start += limit) {
      const std::vector<std::pair<std::string, std::int64_t>> run(
          group.files.begin() + static_cast<std::ptrdiff_t>(start),
          group.files.begin() + static_cast<std::ptrdiff_t>(std::min(group.files.size(), start + limit)));
      std::optional<std::vector<Change>> expected;
      if (isNew) {
        expected.emplace();
        for (const auto& [path, bytes] : run) {
          const std::string name = nameOf(path);
          expected->push_back(Change{UUID::random(), Change::Kind::moved, kindFolder + "/" + name, path,
                                     "Move " + name + " to " + shownFolder,
                                     static_cast<std::uint64_t>(std::max<std::int64_t>(0, bytes)), std::nullopt,
                                     std::nullopt});
        }
      }
      const std::string count = run.size() == 1 ? "1 " + group.kind->singular
                                                : std::to_string(run.size()) + " " + group.kind->plural;
      steps.push_back({Compiled{moveFiles,
                                ToolCall{"move_files", {{"paths", tidyPathList(run)}, {"to_folder", JSONValue(kindFolder)}}},
                                0, std::move(expected)},
                       "Move " + count + " into " + kindName});
    }
    moved.push_back({group.kind, kindName, group.files.size()});
    planned.insert(kindFolder);
  }

  try {
    proposeChorePlan(driver,
                     "Put the loose files on your " + folderName + " into folders by kind, inside your " + folderName,
                     steps);
    const auto problem = runChoreSteps(driver, steps, route, planned);
    driver.say(tidyAnswer(moved, Tidy::unsortedFiles(listing, *folder), folderName, keptNote, problem));
    return problem ? Outcome::partial : Outcome::completed;
  } catch (const Halt& halt) {
    driver.say(halt.text);
    return halt.outcome;
  }
}

FolderTidy::~FolderTidy() = default;

std::optional<engine::Tidy::TrailingTidy> FolderTidy::trailingTidy(std::string_view text, const Scope& scope) const {
  return chores::Tidy::tidyTail(text, scope);
}

std::optional<Outcome> FolderTidy::runTidy(RunDriver& driver, const Route& route,
                                           const std::optional<std::string>& folder) {
  return chores::runTidy(driver, route, folder);
}

}  // namespace ostrin::engine::chores
