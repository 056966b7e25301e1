#pragma once
// The update feed: an RSS document whose items each describe one version,
// with the download in an "enclosure" and the version facts in "sparkle:"
// elements and attributes; and the version rules the whole updater uses.
// Nothing here touches the network or the disk.

#include "OstrinSpec/Updates/UpdateRecords.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

struct UpdateFeed {
  UpdateFeed() = delete;

  // The items in document order; none when the document is not well-formed
  // XML. Items without a build, an https-or-other address or a signature are
  // left out.
  static std::optional<std::vector<UpdateItem>> parse(std::string_view document);

  // The newest item that is newer than the running build and that this
  // system can run; the earliest among equals. An item that names a minimum
  // system is never offered when the system's version is unknown.
  static std::optional<UpdateItem> offer(const std::vector<UpdateItem>& items, std::string_view build,
                                         const std::optional<std::array<std::int64_t, 3>>& system);

  // "2.1b4" gives 2 and 1; a piece without leading digits gives 0.
  static std::vector<std::int64_t> versionParts(std::string_view version);
  static bool isNewer(std::string_view version, std::string_view than);
  static bool systemMeets(const std::array<std::int64_t, 3>& system, std::string_view minimum);
};

}  // namespace ostrin::egress
