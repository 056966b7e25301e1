#include "OstrinTools/Finding/FindFilesTool.hpp"

#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/ListFolderTool.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Finding/Spotlight.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace ostrin::tools {
namespace {

constexpr std::size_t mostWords = 8;
constexpr std::size_t listed = 40;

ToolSpec findSpec() {
  const auto optional = [](std::string name, ParameterRole role, std::string phrase) {
    return ToolParameter{std::move(name), std::move(phrase), role, true, false, false, {}};
  };
  return ToolSpec(
      "find_files", "files", "Find files and folders by words in their name or text, by kind, by date or by size.",
      "Find files",
      {optional("words", ParameterRole::query, "Words to look for in file names and inside documents, e.g. Q3 revenue"),
       optional("kind", ParameterRole::text,
                "Kind of item: pdf, image, video, audio, document, spreadsheet, presentation, text, archive, "
                "installer, screenshot, app, folder; or a file extension such as csv"),
       optional("folder", ParameterRole::existingFolder,
                "Folder to search, with its subfolders, e.g. Downloads. Leave out to search every allowed folder"),
       optional("top_level_only", ParameterRole::flag,
                "true to look only at what is directly inside the folder, not in its subfolders"),
       optional("changed", ParameterRole::text,
                "When it was last changed or opened, e.g. today, last 7 days, older than 90 days"),
       optional("larger_than_mb", ParameterRole::number, "Smallest size to include, in megabytes, e.g. 100")},
      {Effect::reads}, RiskTier::read, Provenance::personal, false);
}

bool isTrimmed(char c) {
  return c == '"' || c == '\'' || c == '`' || c == ',' || c == ';';
}

// The pieces of the words between white space, trimmed of quotes and
// separators.
std::vector<std::string> tokensOf(const std::string& words) {
  std::vector<std::string> tokens;
  std::string current;
  const auto finish = [&] {
    std::size_t start = 0;
    std::size_t end = current.size();
    while (start < end && isTrimmed(current[start])) ++start;
    while (end > start && isTrimmed(current[end - 1])) --end;
    if (end > start) tokens.push_back(current.substr(start, end - start));
    current.clear();
  };
  for (const char c : words) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      finish();
    } else {
      current += c;
    }
  }
  finish();
  return tokens;
}

bool looksLikeExtension(const std::string& token) {
  std::string_view rest = token;
  if (rest.starts_with("*.")) {
    rest.remove_prefix(2);
  } else if (rest.starts_with('.')) {
    rest.remove_prefix(1);
  } else {
    return false;
  }
  return !rest.empty() && rest.size() <= 12 && std::all_of(rest.begin(), rest.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

int reasonRank(FileHit::Reason reason) {
  switch (reason) {
    case FileHit::Reason::name: return 0;
    case FileHit::Reason::text: return 1;
    case FileHit::Reason::attributes: return 2;
  }
  return 2;
}

}  // namespace

FindFilesTool::FindFilesTool(std::function<Date()> now, CloudFiles cloud)
    : FindFilesTool(std::move(now), std::move(cloud), currentTimeZone, Spotlight::gather, Spotlight::isIndexed) {}

FindFilesTool::FindFilesTool(std::function<Date()> now, CloudFiles cloud, std::function<TimeZone()> zone,
                             FileSearch::Index index, std::function<bool(const std::string&)> isIndexed)
    : spec_(findSpec()),
      now_(std::move(now)),
      cloud_(std::move(cloud)),
      zone_(std::move(zone)),
      index_(std::move(index)),
      isIndexed_(std::move(isIndexed)) {}

FindFilesTool::~FindFilesTool() = default;

FindFilesTool::Request FindFilesTool::request(const ToolCall& call, const ToolContext& context) const {
  const Arguments arguments(call, spec_);
  PathDoor door(context.scope);
  FileQuery query;
  std::vector<std::string> asked;
  std::optional<std::string> kindWord = arguments.text("kind");
  if (const auto words = arguments.text("words")) {
    std::vector<std::string> tokens = tokensOf(*words);
    if (!kindWord) {
      const auto extension = std::find_if(tokens.begin(), tokens.end(), looksLikeExtension);
      if (extension != tokens.end()) {
        kindWord = *extension;
        tokens.erase(extension);
      }
    }
    for (std::size_t i = 0; i < tokens.size() && i < mostWords; ++i) query.words.push_back(Arguments::foldedName(tokens[i]));
    if (!tokens.empty()) {
      std::string joined;
      for (const auto& token : tokens) joined += (joined.empty() ? "" : " ") + token;
      asked.push_back("\"" + joined + "\"");
    }
  }
  if (kindWord) {
    query.kind = FileKind::fromWord(*kindWord);
    asked.push_back("kind " + query.kind->label);
  }
  if (const auto changed = arguments.text("changed")) {
    const TimeZone zone = zone_();
    query.activity = DateFilter::fromWords(*changed, now_(), zone);
    asked.push_back(query.activity->describe(zone));
  }
  if (const auto megabytes = arguments.number("larger_than_mb")) {
    if (!(*megabytes >= 0 && *megabytes < 1'000'000'000)) {
      throw ToolFailure(ToolFailure::Kind::invalid, "find_files: larger_than_mb must be a size in megabytes, such as 100.");
    }
    query.minimumBytes = static_cast<std::int64_t>(std::floor(*megabytes * 1'000'000));
    asked.push_back("larger than " + byteCount(*query.minimumBytes));
  }
  if (query.isEmpty()) {
    throw ToolFailure(ToolFailure::Kind::invalid,
                      "find_files needs something to look for: give words, kind, changed or larger_than_mb. To see "
                      "everything in one folder, use list_folder.");
  }
  std::vector<std::string> folders = door.roots;
  std::string place = door.describeRoots();
  if (const auto folder = arguments.text("folder")) {
    const PathDoor::Item item = door.existingItem(*folder, PathDoor::Want::folder);
    folders = {ScopePlaces::resolvedPath(item.path).value_or(item.path)};
    place = door.shownPath(item.path);
  }
  if (arguments.flag("top_level_only").value_or(false)) {
    query.isShallow = true;
    place = "the top level of " + place;
  }
  std::string askedText;
  for (const auto& piece : asked) askedText += (askedText.empty() ? "" : ", ") + piece;
  return Request{std::move(door), std::move(query), std::move(folders), std::move(askedText), std::move(place)};
}

std::vector<Change> FindFilesTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  offload(stop, [&] { return request(call, context); });
  return {};
}

ToolResult FindFilesTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  return offload(stop, [&] {
    const Request asked = request(call, context);
    const PathDoor& door = asked.door;
    FileSearch search{door.holding,
                      2000,
                      3.0,
                      4.0,
                      cloud_,
                      index_,
                      isIndexed_,
                      [&door](std::string_view path) { return door.isPrivatePlace(path); },
                      [&door](std::string_view folder) { return PathDoor::mayHoldPrivatePlacesIn(folder, door.home); }};
    FileSearch::Found found = search.run(asked.query, asked.folders, true);
    return result(std::move(found.hits), found.isComplete, found.usedDisk, found.leftInCloud, found.unnamed, asked);
  });
}

bool FindFilesTool::comesBefore(const FileHit& a, const FileHit& b, bool bySize) {
  if (reasonRank(a.reason) != reasonRank(b.reason)) return reasonRank(a.reason) < reasonRank(b.reason);
  if (bySize && a.facts.size != b.facts.size) return a.facts.size > b.facts.size;
  const Date earliest = Date::min();
  const Date aChanged = a.facts.changed.value_or(earliest);
  const Date bChanged = b.facts.changed.value_or(earliest);
  if (aChanged != bChanged) return aChanged > bChanged;
  return a.facts.path < b.facts.path;
}

JSONValue FindFilesTool::record(const FileHit& hit, const PathDoor& door) {
  const auto& facts = hit.facts;
  return JSONValue::object(
      {{"path", facts.path},
       {"shown", door.shownPath(facts.path)},
       {"name", facts.name},
       {"folder", facts.isFolder},
       {"bytes", facts.size},
       {"changed", facts.changed ? JSONValue(std::chrono::duration<double>(facts.changed->time_since_epoch()).count())
                                 : JSONValue()},
       {"match", std::string(toString(hit.reason))}});
}

ToolResult FindFilesTool::result(std::vector<FileHit> hits, bool isComplete, bool usedDisk, std::int64_t leftInCloud,
                                 std::int64_t unnamed, const Request& request) const {
  const bool bySize = request.query.minimumBytes.has_value();
  // Only the listed hits are shown in order (the count and the total size
  // take them all in any order), so only they are sorted. The order ends on
  // the path, which no two hits share, so it is the order a full sort gives.
  const std::size_t shownCount = std::min(hits.size(), listed);
  std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(shownCount), hits.end(),
                    [&](const FileHit& a, const FileHit& b) { return comesBefore(a, b, bySize); });
  const auto n = static_cast<std::int64_t>(hits.size());
  std::string notes;
  if (leftInCloud > 0) {
    const bool one = leftInCloud == 1;
    notes = " " + groupedDigits(leftInCloud) + " " + (one ? "file" : "files") + " in iCloud " + (one ? "is" : "are") +
                " not on this Mac, so " + (one ? "its" : "their") + " text was not searched.";
  }
  if (unnamed > 0) {
    const bool one = unnamed == 1;
    notes += " " + groupedDigits(unnamed) + (one ? " item with a name that is" : " items with names that are") +
             " not valid text " + (one ? "was" : "were") + " not searched.";
  }
  const std::string source = usedDisk ? "disk" : "spotlight";
  ToolResult result;
  if (hits.empty()) {
    result.digest = "No items match " + request.asked + " in " + request.place + "." +
                    (isComplete ? "" : " The search ran out of time before it had looked everywhere, so this is not certain.") +
                    notes;
    result.data = JSONValue::object(
        {{"total", 0}, {"complete", isComplete}, {"source", source}, {"items", JSONValue::Array{}}});
    result.count = 0;
    return result;
  }
  const TimeZone zone = zone_();
  std::int64_t totalBytes = 0;
  for (const auto& hit : hits) totalBytes += hit.facts.size;
  std::string digest = "Found ";
  if (!isComplete) digest += "at least ";
  digest += groupedDigits(n) + " " + (n == 1 ? "item" : "items") + " matching " + request.asked + " in " + request.place;
  if (totalBytes > 0) digest += ", " + byteCount(totalBytes) + " in all";
  if (shownCount < hits.size()) digest += "; the first " + std::to_string(shownCount) + " are listed";
  digest += isComplete ? "." : ". The search stopped at its limit, so there are more: narrow it with words, a folder or a date.";
  digest += notes;

  std::string detail;
  JSONValue::Array items;
  FilesFound card;
  for (std::size_t i = 0; i < shownCount; ++i) {
    const FileHit& hit = hits[i];
    if (i > 0) detail += "\n";
    detail += hit.facts.line(request.door.shownPath(hit.facts.path), zone);
    if (hit.reason == FileHit::Reason::text) detail += ", the words are in its text";
    items.push_back(record(hit, request.door));
    card.files.push_back(FilesFound::File{
        hit.facts.path,
        hit.facts.isFolder ? std::nullopt : std::optional<std::uint64_t>(std::max<std::int64_t>(hit.facts.size, 0)),
        hit.facts.changed, hit.facts.isFolder});
  }
  card.total = n;
  result.digest = digest;
  result.detail = detail;
  result.data = JSONValue::object({{"total", n},
                                   {"complete", isComplete},
                                   {"bytes", totalBytes},
                                   {"source", source},
                                   {"items", std::move(items)}});
  result.count = n;
  result.rich = RichResult{RichResult::Files{std::move(card)}};
  return result;
}

}  // namespace ostrin::tools
