#include "OstrinSpec/Files/StorageOverview.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>

namespace ostrin {

std::uint64_t StorageCategoryInfo::freeableBytes() const {
  if (safety != StorageSafety::regenerable || byItsOwnTool) return 0;
  return std::min(bytes, readyBytes);
}

std::uint64_t StorageOverview::freeableBytes() const {
  std::uint64_t total = 0;
  for (const auto& category : categories) total += category.freeableBytes();
  return total;
}

std::uint64_t StorageOverview::remainderBytes() const {
  std::uint64_t rebuildable = 0;
  for (const auto& category : categories) {
    if (category.safety == StorageSafety::regenerable) rebuildable += category.bytes;
  }
  const std::uint64_t freeable = freeableBytes();
  return rebuildable > freeable ? rebuildable - freeable : 0;
}

void encode(Encoder& encoder, const StorageCategoryInfo& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("id", value.id);
    o.field("title", value.title);
    o.field("explanation", value.explanation);
    o.field("safety", value.safety);
    o.field("bytes", value.bytes);
    o.field("itemCount", value.itemCount);
    o.field("readyBytes", value.readyBytes);
    o.field("note", value.note);
    o.field("folder", value.folder);
    o.field("byItsOwnTool", value.byItsOwnTool);
    o.field("restNote", value.restNote);
  });
}

void decode(const Decoder& decoder, StorageCategoryInfo& value) {
  const auto o = decoder.object();
  value.id = o.get<std::string>("id");
  value.title = o.get<std::string>("title");
  value.explanation = o.get<std::string>("explanation");
  value.safety = o.get<StorageSafety>("safety");
  value.bytes = o.get<std::uint64_t>("bytes");
  value.itemCount = o.get<std::int64_t>("itemCount");
  value.readyBytes = o.get<std::uint64_t>("readyBytes");
  value.note = o.get<std::optional<std::string>>("note");
  value.folder = o.get<std::optional<std::string>>("folder");
  value.byItsOwnTool = o.getOr<bool>("byItsOwnTool", false);
  value.restNote = o.get<std::optional<std::string>>("restNote");
}

void encode(Encoder& encoder, const StorageOverview& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("volumeTotal", value.volumeTotal);
    o.field("volumeAvailable", value.volumeAvailable);
    o.field("purgeable", value.purgeable);
    o.field("categories", value.categories);
    o.field("unseenBytes", value.unseenBytes);
    o.field("hasFullDiskAccess", value.hasFullDiskAccess);
    o.field("scannedAt", value.scannedAt);
    o.field("isPartial", value.isPartial);
  });
}

void decode(const Decoder& decoder, StorageOverview& value) {
  const auto o = decoder.object();
  value.volumeTotal = o.get<std::uint64_t>("volumeTotal");
  value.volumeAvailable = o.get<std::uint64_t>("volumeAvailable");
  value.purgeable = o.get<std::uint64_t>("purgeable");
  value.categories = o.get<std::vector<StorageCategoryInfo>>("categories");
  value.unseenBytes = o.get<std::uint64_t>("unseenBytes");
  value.hasFullDiskAccess = o.get<bool>("hasFullDiskAccess");
  value.scannedAt = o.get<Date>("scannedAt");
  value.isPartial = o.get<bool>("isPartial");
}

void encode(Encoder& encoder, const RecentlyDeletedInfo& value) {
  encoder.object([&](ObjectEncoder& o) {
    o.field("items", value.items);
    o.field("bytes", value.bytes);
    o.field("oldest", value.oldest);
    o.field("keptDays", value.keptDays);
  });
}

void decode(const Decoder& decoder, RecentlyDeletedInfo& value) {
  const auto o = decoder.object();
  value.items = o.get<std::int64_t>("items");
  value.bytes = o.get<std::uint64_t>("bytes");
  value.oldest = o.get<std::optional<Date>>("oldest");
  value.keptDays = o.get<std::int64_t>("keptDays");
}

}  // namespace ostrin

std::size_t std::hash<ostrin::StorageCategoryInfo>::operator()(
    const ostrin::StorageCategoryInfo& value) const noexcept {
  return ostrin::hashFields(value.id, value.title, value.explanation, static_cast<int>(value.safety), value.bytes,
                            value.itemCount, value.readyBytes, value.note, value.folder, value.byItsOwnTool,
                            value.restNote);
}

std::size_t std::hash<ostrin::StorageOverview>::operator()(const ostrin::StorageOverview& value) const noexcept {
  return ostrin::hashFields(value.volumeTotal, value.volumeAvailable, value.purgeable, value.categories,
                            value.unseenBytes, value.hasFullDiskAccess, value.scannedAt, value.isPartial);
}

std::size_t std::hash<ostrin::RecentlyDeletedInfo>::operator()(
    const ostrin::RecentlyDeletedInfo& value) const noexcept {
  return ostrin::hashFields(value.items, value.bytes, value.oldest, value.keptDays);
}
