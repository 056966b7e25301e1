#pragma once
// The storage service the application keeps for its whole life while the
// live system behind it is rebuilt: every call goes to the service in use
// when it is made, so a scan begun before a switch finishes on the service
// it began on.

#include "OstrinSpec/Files/StorageProviding.hpp"

#include <memory>
#include <mutex>

namespace ostrin::live {

class SwitchingStorage final : public StorageProviding {
 public:
  explicit SwitchingStorage(std::shared_ptr<StorageProviding> first);
  ~SwitchingStorage() override;

  void use(std::shared_ptr<StorageProviding> provider);

  StorageOverview scan(bool everything, std::stop_token stop) override;
  StorageOverview overview(std::stop_token stop) override;
  std::optional<StorageOverview> latestOverview(std::stop_token stop) override;
  bool cleaningEnabled() const override;
  std::optional<RecentlyDeletedInfo> recentlyDeletedInfo(std::stop_token stop) override;

 private:
  std::shared_ptr<StorageProviding> current() const;

  mutable std::mutex lock_;
  std::shared_ptr<StorageProviding> current_;
};

}  // namespace ostrin::live
