#include "OstrinLive/Switching/SwitchingStorage.hpp"

namespace ostrin::live {

SwitchingStorage::SwitchingStorage(std::shared_ptr<StorageProviding> first) : current_(std::move(first)) {}

SwitchingStorage::~SwitchingStorage() = default;

void SwitchingStorage::use(std::shared_ptr<StorageProviding> provider) {
  const std::lock_guard guard(lock_);
  current_ = std::move(provider);
}

std::shared_ptr<StorageProviding> SwitchingStorage::current() const {
  const std::lock_guard guard(lock_);
  return current_;
}

StorageOverview SwitchingStorage::scan(bool everything, std::stop_token stop) {
  return current()->scan(everything, std::move(stop));
}

StorageOverview SwitchingStorage::overview(std::stop_token stop) {
  return current()->overview(std::move(stop));
}

std::optional<StorageOverview> SwitchingStorage::latestOverview(std::stop_token stop) {
  return current()->latestOverview(std::move(stop));
}

bool SwitchingStorage::cleaningEnabled() const {
  // A plain answer, read while the lock is held.
  const std::lock_guard guard(lock_);
  return current_->cleaningEnabled();
}

std::optional<RecentlyDeletedInfo> SwitchingStorage::recentlyDeletedInfo(std::stop_token stop) {
  return current()->recentlyDeletedInfo(std::move(stop));
}

}  // namespace ostrin::live
