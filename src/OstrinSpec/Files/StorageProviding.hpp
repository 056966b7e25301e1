#pragma once
// The storage service as the pages and the engine reach it. Implementations
// measure the Mac's storage and keep their own report; every call blocks the
// calling task until the service answers, and none of them fails. A stop
// request asks a service to answer with what it has (a scan cut short is
// marked partial).

#include "OstrinSpec/Files/StorageOverview.hpp"

#include <optional>
#include <stop_token>
#include <utility>

namespace ostrin {

class StorageProviding {
 public:
  virtual ~StorageProviding();

  // Measures the storage now. With everything set the scan also sizes the
  // person's own folders and the system.
  virtual StorageOverview scan(bool everything, std::stop_token stop) = 0;
  // An overview, reusing a recent enough report where the service can.
  virtual StorageOverview overview(std::stop_token stop) = 0;
  // The overview of the latest report without measuring; a service without
  // one of its own answers with overview().
  virtual std::optional<StorageOverview> latestOverview(std::stop_token stop);
  // Whether this edition frees space.
  virtual bool cleaningEnabled() const = 0;
  // What the holding folder keeps; none for a service without one.
  virtual std::optional<RecentlyDeletedInfo> recentlyDeletedInfo(std::stop_token stop);

  StorageOverview scanDefault(std::stop_token stop) { return scan(false, std::move(stop)); }
};

}  // namespace ostrin
