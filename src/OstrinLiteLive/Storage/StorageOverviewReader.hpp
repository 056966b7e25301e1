#pragma once
// The storage overview every launch shows: how full the home folder's volume
// is, answered from an overview saved by an earlier run while it is young,
// with the volume figures read fresh. This copy has no storage scanner, so no
// scan can complete: a new overview holds the volume figures alone and says
// it is partial, and no category is ever sized. What the holding folder keeps
// is not read either: that reader is not part of this copy.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Files/StorageProviding.hpp"

#include <functional>
#include <optional>
#include <string>

namespace ostrin::live {

class StorageOverviewReader final : public StorageProviding {
 public:
  // How old a saved overview may be and still be answered.
  static constexpr std::chrono::seconds savedFor{21'600};

  // Without a saved file nothing is saved or read. now is the clock the
  // saved overview's age is read by.
  StorageOverviewReader(std::string home, bool cleaningEnabled,
                        std::optional<std::string> savedFile, std::function<Date()> now = nullptr);
  ~StorageOverviewReader() override;

  // A new overview; one not of everything is saved for the next launch.
  StorageOverview scan(bool everything, std::stop_token stop) override;
  // The saved overview while it is young, else a new one, saved.
  StorageOverview overview(std::stop_token stop) override;
  // The saved overview; never measures.
  std::optional<StorageOverview> latestOverview(std::stop_token stop) override;
  bool cleaningEnabled() const override;

 private:
  StorageOverview measure() const;
  void save(const StorageOverview& overview) const;
  std::optional<StorageOverview> savedOverview() const;

  std::string home_;
  bool cleaningEnabled_;
  std::optional<std::string> savedFile_;
  std::function<Date()> now_;
};

}  // namespace ostrin::live
