#include "OstrinTools/Finding/ListFolderTool.hpp"

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Documents/TextDecoding.hpp"
#include "Platform/Files/FolderEntries.hpp"
#include "Platform/Files/ItemFacts.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace ostrin::tools {
namespace {

ToolSpec listSpec() {
  return ToolSpec("list_folder", "files", "List what is directly inside one folder, with sizes and dates.",
                  "Look in a folder",
                  {ToolParameter{"folder", "The folder to list, e.g. Downloads or Documents/Projects",
                                 ParameterRole::existingFolder, false, false, false, {}}},
                  {Effect::reads}, RiskTier::read, Provenance::personal, false);
}

// Reads again the entries that the listing left out for their names, for
// their kinds and sizes alone.
ListFolderTool::Unshown unshownIn(const std::string& folder) {
  ListFolderTool::Unshown unshown;
  const auto names = platform::folderEntries(folder);
  if (!names) return unshown;
  for (const auto& name : *names) {
    if (name.starts_with('.') || platform::isValidUTF8(name)) continue;
    struct stat facts {};
    // Followed, as the listing lists a link to a folder as the folder.
    const bool found = ::stat((folder + "/" + name).c_str(), &facts) == 0;
    if (found && S_ISDIR(facts.st_mode)) {
      ++unshown.folders;
      continue;
    }
    ++unshown.files;
    if (found && S_ISREG(facts.st_mode)) unshown.bytes += facts.st_size;
  }
  return unshown;
}

double secondsOf(Date date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count();
}

}  // namespace

ListFolderTool::ListFolderTool(CloudFiles cloud) : ListFolderTool(std::move(cloud), currentTimeZone) {}

ListFolderTool::ListFolderTool(CloudFiles cloud, std::function<TimeZone()> zone)
    : spec_(listSpec()), cloud_(std::move(cloud)), zone_(std::move(zone)) {}

ListFolderTool::~ListFolderTool() = default;

PathDoor::Item ListFolderTool::folder(const ToolCall& call, const ToolContext& context) const {
  const PathDoor door(context.scope);
  const Arguments arguments(call, spec_);
  const auto text = arguments.text("folder");
  if (!text) {
    throw ToolFailure(ToolFailure::Kind::invalid, spec_.name + " needs folder. " + arguments.describeParameter("folder"));
  }
  PathDoor::Item item = door.existingItem(*text, PathDoor::Want::folder);
  if (cloud_.isPlaceholder(ScopePlaces::resolvedPath(item.path).value_or(item.path))) {
    throw ToolFailure(ToolFailure::Kind::precondition,
                      door.shownPath(item.path) +
                          " is in iCloud and not on this Mac. Listing them would make the Mac download them, and "
                          "Ostrin never downloads anything without it showing in the network ledger, so nothing was "
                          "done. Tell the user to download them first in Finder (Download Now), then ask again.");
  }
  return item;
}

std::vector<Change> ListFolderTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  offload(stop, [&] { return folder(call, context); });
  return {};
}

ToolResult ListFolderTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] { return list(call, context); });
}

ToolResult ListFolderTool::list(const ToolCall& call, const ToolContext& context) const {
  const PathDoor::Item item = folder(call, context);
  const PathDoor door(context.scope);
  const std::string real = ScopePlaces::resolvedPath(item.path).value_or(item.path);
  std::int64_t unnamed = 0;
  const auto entries = platform::folderItems(real, false, &unnamed);
  if (!entries) {
    throw toolFailure(std::system_error(errno != 0 ? errno : EIO, std::generic_category()),
                      "list " + door.shownPath(item.path));
  }
  std::vector<FileFacts> facts;
  for (const auto& entry : *entries) {
    if (entry.path == door.holding || !entry.facts) continue;
    facts.push_back(FileFacts::from(*entry.facts));
  }
  ordered(facts);
  return listing(facts, door.shownPath(item.path), door, unnamed > 0 ? unshownIn(real) : Unshown{});
}

void ListFolderTool::ordered(std::vector<FileFacts>& facts) {
  std::vector<std::pair<std::string, FileFacts>> keyed;
  keyed.reserve(facts.size());
  for (auto& fact : facts) keyed.emplace_back(Arguments::foldedName(fact.name), std::move(fact));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.second.isFolder != b.second.isFolder) return a.second.isFolder;
    return a.first < b.first;
  });
  facts.clear();
  for (auto& [key, fact] : keyed) facts.push_back(std::move(fact));
}

ToolResult ListFolderTool::listing(const std::vector<FileFacts>& facts, const std::string& shownFolder,
                                   const PathDoor& door, const Unshown& unshown) const {
  ToolResult result;
  const std::int64_t unshownCount = unshown.files + unshown.folders;
  if (facts.empty() && unshownCount == 0) {
    result.digest = shownFolder + " is empty.";
    result.data = JSONValue::object({{"total", 0}, {"items", JSONValue::Array{}}});
    result.count = 0;
    return result;
  }
  const TimeZone zone = zone_();
  const auto total = static_cast<std::int64_t>(facts.size()) + unshownCount;
  std::int64_t files = 0;
  std::int64_t bytes = 0;
  const FileFacts* largest = nullptr;
  const FileFacts* latest = nullptr;
  for (const auto& fact : facts) {
    if (fact.isFolder) continue;
    ++files;
    bytes += fact.size;
    if (!largest || fact.size > largest->size) largest = &fact;
    if (fact.changed && (!latest || *fact.changed > *latest->changed)) latest = &fact;
  }
  const std::int64_t shownFiles = files;
  files += unshown.files;
  bytes += unshown.bytes;
  std::string digest = shownFolder + " holds " + counted(total, "item") + ": " + counted(files, "file") + " (" +
                       byteCount(bytes) + " in all) and " + counted(total - files, "folder") + ".";
  if (shownFiles >= 2) {
    digest += " Largest file: " + largest->name + " (" + byteCount(largest->size) + ").";
    if (latest) digest += " Most recently changed: " + latest->name + " (" + isoDay(*latest->changed, zone) + ").";
  }
  const std::size_t listed = std::min(facts.size(), listLimit);
  if (listed < facts.size()) digest += " The first " + std::to_string(listed) + " are listed.";
  if (unshownCount > 0) {
    const bool one = unshownCount == 1;
    digest += " " + counted(unshownCount, "item") + (one ? " with a name that is" : " with names that are") +
              " not valid text " + (one ? "is" : "are") + " not shown.";
  }

  std::string detail;
  JSONValue::Array items;
  FilesFound card;
  for (std::size_t i = 0; i < listed; ++i) {
    const FileFacts& fact = facts[i];
    const std::string shown = door.shownPath(fact.path);
    if (i > 0) detail += "\n";
    detail += fact.line(shown, zone);
    items.push_back(JSONValue::object({{"path", fact.path},
                                       {"shown", shown},
                                       {"name", fact.name},
                                       {"folder", fact.isFolder},
                                       {"bytes", fact.size},
                                       {"changed", fact.changed ? JSONValue(secondsOf(*fact.changed)) : JSONValue()}}));
    card.files.push_back(FilesFound::File{
        fact.path, fact.isFolder ? std::nullopt : std::optional<std::uint64_t>(std::max<std::int64_t>(fact.size, 0)),
        fact.changed, fact.isFolder});
  }
  card.total = total;
  result.digest = digest;
  result.detail = detail;
  result.data = JSONValue::object({{"total", total},
                                   {"files", files},
                                   {"folders", total - files},
                                   {"bytes", bytes},
                                   {"items", std::move(items)}});
  result.count = total;
  result.rich = RichResult{RichResult::Files{std::move(card)}};
  return result;
}

}  // namespace ostrin::tools
