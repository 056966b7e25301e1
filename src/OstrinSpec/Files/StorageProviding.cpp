#include "OstrinSpec/Files/StorageProviding.hpp"

namespace ostrin {

StorageProviding::~StorageProviding() = default;

std::optional<StorageOverview> StorageProviding::latestOverview(std::stop_token stop) {
  return overview(std::move(stop));
}

std::optional<RecentlyDeletedInfo> StorageProviding::recentlyDeletedInfo(std::stop_token) {
  return std::nullopt;
}

}  // namespace ostrin
