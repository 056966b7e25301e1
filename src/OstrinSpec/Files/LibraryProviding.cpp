#include "OstrinSpec/Files/LibraryProviding.hpp"

#include <algorithm>

namespace ostrin {
namespace {

// The most files the shared listings ask the service for.
constexpr std::int64_t listingRequest = 2000;

std::vector<FileItem> firstOf(std::vector<FileItem> items, std::int64_t limit) {
  const auto kept = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
  if (items.size() > kept) items.resize(kept);
  return items;
}

}  // namespace

LibraryProviding::~LibraryProviding() = default;

std::optional<LibrarySummary> LibraryProviding::keptSummary() {
  return std::nullopt;
}

DuplicateLook LibraryProviding::refreshDuplicates(std::int64_t limit, bool, std::stop_token stop) {
  return DuplicateLook{duplicates(limit, std::move(stop)), true};
}

SearchResult LibraryProviding::searchReading(const std::string& words, std::optional<std::int64_t>,
                                             std::stop_token stop) {
  return search(words, std::move(stop));
}

AsyncStream<LibraryProviding::Tick> LibraryProviding::changes() {
  auto [stream, continuation] = AsyncStream<Tick>::make();
  const std::lock_guard guard(silentLock_);
  silent_.push_back(std::move(continuation));
  return std::move(stream);
}

std::vector<FileItem> LibraryProviding::smartListItemsInFolder(SmartList list, std::string folder, std::int64_t limit,
                                                               std::stop_token stop) {
  if (!folder.ends_with('/')) folder += '/';
  std::vector<FileItem> direct;
  for (auto& item : smartListItems(list, std::max(limit, listingRequest), std::move(stop))) {
    if (!item.path.starts_with(folder)) continue;
    if (std::string_view(item.path).substr(folder.size()).find('/') != std::string_view::npos) continue;
    direct.push_back(std::move(item));
  }
  return firstOf(std::move(direct), limit);
}

std::vector<FileItem> LibraryProviding::newestInFolder(const std::string& folder, std::int64_t limit,
                                                       std::stop_token stop) {
  std::vector<FileItem> items = periodItems(folder, listingRequest, std::move(stop));
  std::stable_sort(items.begin(), items.end(), FileItem::newestAddedFirst);
  return firstOf(std::move(items), limit);
}

std::vector<FileItem> LibraryProviding::searchItems(const std::string& words, std::int64_t limit,
                                                    std::stop_token stop) {
  return firstOf(search(words, std::move(stop)).items, limit);
}

}  // namespace ostrin
