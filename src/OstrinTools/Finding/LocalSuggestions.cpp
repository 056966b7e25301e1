#include "OstrinTools/Finding/LocalSuggestions.hpp"

#include "OstrinTools/Finding/FileKind.hpp"
#include "OstrinTools/Finding/FileQuery.hpp"
#include "OstrinTools/Finding/FileSearch.hpp"
#include "OstrinTools/Changes/FileWork.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Files/VolumeCapacity.hpp"

#include <chrono>
#include <filesystem>
#include <utility>

namespace ostrin::tools {
namespace {

constexpr std::int64_t secondsPerDay = 86'400;
constexpr std::int64_t installerDays = 14;

DateFilter notTouchedForDays(Date now, std::int64_t days) {
  return DateFilter{DateFilter::Before{now - std::chrono::seconds(days * secondsPerDay)}};
}

}  // namespace

LocalSuggestions::LocalSuggestions(Scope scope, std::function<Date()> now)
    : scope(std::move(scope)), now(std::move(now)) {}

std::vector<SuggestionCard> LocalSuggestions::suggestions(std::stop_token stop) {
  const Date moment = now();
  const Scope copied = scope;
  if (stop.stop_requested()) return {};
  try {
    return offload(stop, [&] { return cards(copied, moment); });
  } catch (...) {
    // A card list is an offer, never a failure the person has to read.
    return {};
  }
}

std::optional<LocalSuggestions::Total> LocalSuggestions::totalMetric(const std::vector<FileHit>& hits,
                                                                     bool isComplete) {
  if (hits.empty()) return std::nullopt;
  std::int64_t total = 0;
  for (const auto& hit : hits) total += hit.facts.size;
  const std::string sum = byteCount(total);
  return Total{isComplete ? sum : "Over " + sum, static_cast<std::int64_t>(hits.size()), isComplete};
}

std::string LocalSuggestions::countText(std::string_view noun, std::int64_t count, bool isComplete) {
  std::string text = groupedDigits(count) + " " + std::string(noun);
  if (count != 1) text += "s";
  return isComplete ? text : "More than " + text;
}

std::vector<SuggestionCard> LocalSuggestions::cards(const Scope& scope, Date now) {
  const PathDoor door(scope);
  const FileSearch search = FileSearch::standard(door.holding, 5000, 3.0, 4.0);
  std::vector<SuggestionCard> made;

  std::optional<std::string> downloads;
  for (const auto& root : door.roots) {
    if (std::filesystem::path(root).filename() == "Downloads") {
      downloads = root;
      break;
    }
  }
  if (downloads) {
    FileQuery query;
    query.activity = notTouchedForDays(now, staleDays);
    query.filesOnly = true;
    query.isShallow = true;
    const auto found = search.run(query, {*downloads}, true);
    if (const auto total = totalMetric(found.hits, found.isComplete)) {
      const std::string shown = door.shownPath(*downloads);
      made.push_back(
          {"forgotten-downloads", "Forgotten downloads", total->metric,
           countText("file", total->count, total->isComplete) + " directly in " + shown + " not opened in 90 days",
           "arrow.down.circle", "Delete the files directly inside " + shown + " that have not been opened in 90 days"});
    }
  }

  {
    FileQuery query;
    query.minimumBytes = largeBytes;
    query.filesOnly = true;
    const auto found = search.run(query, door.roots, true);
    if (const auto total = totalMetric(found.hits, found.isComplete)) {
      made.push_back({"large-files", "Large files", total->metric,
                      countText("file", total->count, total->isComplete) + " over " + byteCount(largeBytes) + " in " +
                          door.describeRoots(),
                      "scalemass", "Find files larger than " + byteCount(largeBytes)});
    }
  }

  {
    FileQuery query;
    query.kind = FileKind::screenshot();
    query.activity = notTouchedForDays(now, screenshotDays);
    query.filesOnly = true;
    const auto found = search.run(query, door.roots, true);
    if (const auto total = totalMetric(found.hits, found.isComplete)) {
      made.push_back({"old-screenshots", "Old screenshots", total->metric,
                      countText("screenshot", total->count, total->isComplete) + " older than 30 days",
                      "camera.viewfinder", "Delete the screenshots older than 30 days"});
    }
  }

  {
    FileQuery query;
    query.kind = FileKind::installer();
    query.activity = notTouchedForDays(now, installerDays);
    query.filesOnly = true;
    const auto found = search.run(query, door.roots, true);
    if (const auto total = totalMetric(found.hits, found.isComplete)) {
      made.push_back({"old-installers", "Old installers", total->metric,
                      countText("installer", total->count, total->isComplete) + " (.dmg, .pkg) older than 2 weeks",
                      "shippingbox", "Delete the installers older than 2 weeks"});
    }
  }

  if (const auto capacity = platform::volumeCapacity(scope.home); capacity && capacity->total > 0) {
    made.push_back({"free-space", "Free space", byteCount(capacity->available),
                    "free of " + byteCount(capacity->total) + " on this Mac", "internaldrive",
                    "How much disk space is free on this Mac?"});
  }
  return made;
}

}  // namespace ostrin::tools
