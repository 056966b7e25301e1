#include "OstrinLiteLive/Storage/StorageOverviewReader.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "Platform/Files/FileReplacing.hpp"
#include "Platform/Files/FileText.hpp"
#include "Platform/Files/VolumeCapacity.hpp"

#include <filesystem>

namespace ostrin::live {
namespace {

// The volume's figures over an overview's; kept as they are when the volume
// cannot be read. Linux keeps no space the system may free by itself.
void refreshVolume(StorageOverview& overview, const std::string& home) {
  const auto capacity = platform::volumeCapacity(home);
  if (!capacity) return;
  overview.volumeTotal = static_cast<std::uint64_t>(std::max<std::int64_t>(capacity->total, 0));
  overview.volumeAvailable = static_cast<std::uint64_t>(std::max<std::int64_t>(capacity->available, 0));
  overview.purgeable = 0;
}

}  // namespace

StorageOverviewReader::StorageOverviewReader(std::string home, bool cleaningEnabled,
                                             std::optional<std::string> savedFile, std::function<Date()> now)
    : home_(std::move(home)),
      cleaningEnabled_(cleaningEnabled),
      savedFile_(std::move(savedFile)),
      now_(std::move(now)) {
  if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

StorageOverviewReader::~StorageOverviewReader() = default;

StorageOverview StorageOverviewReader::measure() const {
  StorageOverview overview;
  refreshVolume(overview, home_);
  overview.scannedAt = now_();
  overview.isPartial = true;
  return overview;
}

void StorageOverviewReader::save(const StorageOverview& overview) const {
  if (!savedFile_) return;
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(*savedFile_).parent_path(), ignored);
  try {
    platform::replaceFileWhole(*savedFile_, encodedText(overview));
  } catch (const std::exception&) {
    // An overview not saved is measured again by the next launch.
  }
}

std::optional<StorageOverview> StorageOverviewReader::savedOverview() const {
  if (!savedFile_) return std::nullopt;
  const auto text = platform::fileText(*savedFile_);
  if (!text) return std::nullopt;
  StorageOverview saved;
  try {
    saved = decoded<StorageOverview>(JSONValue::parse(*text));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (saved.scannedAt <= now_() - savedFor) return std::nullopt;
  refreshVolume(saved, home_);
  return saved;
}

StorageOverview StorageOverviewReader::scan(bool everything, std::stop_token) {
  StorageOverview overview = measure();
  if (!everything) save(overview);
  return overview;
}

StorageOverview StorageOverviewReader::overview(std::stop_token stop) {
  if (auto saved = savedOverview()) return *saved;
  return scan(false, std::move(stop));
}

std::optional<StorageOverview> StorageOverviewReader::latestOverview(std::stop_token) {
  return savedOverview();
}

bool StorageOverviewReader::cleaningEnabled() const {
  return cleaningEnabled_;
}

}  // namespace ostrin::live
