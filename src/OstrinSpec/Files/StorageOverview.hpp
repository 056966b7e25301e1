#pragma once
// The measured storage of the Mac as every page and answer sees it: the
// volume's totals, one entry per category with its safety class, and what the
// holding folder keeps. The freeable and remainder totals are worked out here
// so that every screen and answer states the same numbers.

#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Coding/RawValues.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

// How far a storage category may be freed.
enum class StorageSafety {
  // Rebuilds itself after it is deleted, so it may go as a whole.
  regenerable,
  // Nothing rebuilds it: the person picks items, which are set aside to the
  // holding folder and can be put back.
  reviewItems,
  // The person's own files: only their size is shown.
  yours,
  // Looked after by the system: never touched.
  protected_,
};

template <>
struct RawValues<StorageSafety> {
  static constexpr std::array<std::string_view, 4> texts{"regenerable", "reviewItems", "yours", "protected"};
};

struct StorageCategoryInfo {
  // The rule name; the category's identity.
  std::string id;
  std::string title;
  // What the category is and why it is safe or not.
  std::string explanation;
  StorageSafety safety = StorageSafety::regenerable;
  std::uint64_t bytes = 0;
  std::int64_t itemCount = 0;
  // Bytes of it that are ready to be freed now.
  std::uint64_t readyBytes = 0;
  // A status line, for example that part of it could not be read.
  std::optional<std::string> note;
  // A folder to show for the category.
  std::optional<std::string> folder;
  // Only the owning app's own tool may delete it, so it is never freed here.
  bool byItsOwnTool = false;
  // A line about the part that is not ready to be freed.
  std::optional<std::string> restNote;

  // The bytes that can be freed now: only a rebuildable category that is not
  // left to its own tool, and never more than it takes.
  std::uint64_t freeableBytes() const;

  bool operator==(const StorageCategoryInfo&) const = default;
};

struct StorageOverview {
  std::uint64_t volumeTotal = 0;
  std::uint64_t volumeAvailable = 0;
  // Space the system can free by itself.
  std::uint64_t purgeable = 0;
  std::vector<StorageCategoryInfo> categories;
  // Used space that no category accounts for.
  std::uint64_t unseenBytes = 0;
  bool hasFullDiskAccess = false;
  Date scannedAt;
  // The scan did not complete.
  bool isPartial = false;

  // Freeable bytes across all categories.
  std::uint64_t freeableBytes() const;
  // Bytes of rebuildable categories that cannot be freed now.
  std::uint64_t remainderBytes() const;

  bool operator==(const StorageOverview&) const = default;
};

// What the holding folder of set-aside items keeps.
struct RecentlyDeletedInfo {
  // Days set-aside items are kept.
  static constexpr std::int64_t standardKeptDays = 30;

  std::int64_t items = 0;
  std::uint64_t bytes = 0;
  // When the oldest of them was set aside.
  std::optional<Date> oldest;
  std::int64_t keptDays = standardKeptDays;

  bool operator==(const RecentlyDeletedInfo&) const = default;
};

class Encoder;
class Decoder;
void encode(Encoder& encoder, const StorageCategoryInfo& value);
void decode(const Decoder& decoder, StorageCategoryInfo& value);
void encode(Encoder& encoder, const StorageOverview& value);
void decode(const Decoder& decoder, StorageOverview& value);
void encode(Encoder& encoder, const RecentlyDeletedInfo& value);
void decode(const Decoder& decoder, RecentlyDeletedInfo& value);

}  // namespace ostrin

template <>
struct std::hash<ostrin::StorageCategoryInfo> {
  std::size_t operator()(const ostrin::StorageCategoryInfo& value) const noexcept;
};
template <>
struct std::hash<ostrin::StorageOverview> {
  std::size_t operator()(const ostrin::StorageOverview& value) const noexcept;
};
template <>
struct std::hash<ostrin::RecentlyDeletedInfo> {
  std::size_t operator()(const ostrin::RecentlyDeletedInfo& value) const noexcept;
};
