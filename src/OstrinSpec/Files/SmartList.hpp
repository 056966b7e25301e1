#pragma once
// The nine fixed views of the person's files that the home page offers, with
// the title, icon and description the person sees. Which files belong to a
// list is the library service's work; the descriptions state its rules.

#include "OstrinSpec/Coding/RawValues.hpp"

#include <string_view>

namespace ostrin {

// Listed in this order wherever all lists are listed.
enum class SmartList {
  recents,
  largeFiles,
  screenshots,
  duplicates,
  forgottenDownloads,
  oldScreenshots,
  oldInstallers,
  bigOldVideos,
  unusedApps,
};

template <>
struct RawValues<SmartList> {
  static constexpr std::array<std::string_view, 9> texts{"recents",       "largeFiles",         "screenshots",
                                                         "duplicates",    "forgottenDownloads", "oldScreenshots",
                                                         "oldInstallers", "bigOldVideos",       "unusedApps"};
};

std::string_view title(SmartList list);
// The name of the list's icon in the symbol set.
std::string_view symbol(SmartList list);
std::string_view description(SmartList list);

}  // namespace ostrin
