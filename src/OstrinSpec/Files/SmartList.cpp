#include "OstrinSpec/Files/SmartList.hpp"

namespace ostrin {

std::string_view title(SmartList list) {
  switch (list) {
    case SmartList::recents: return "Recents";
    case SmartList::largeFiles: return "Large Files";
    case SmartList::screenshots: return "Screenshots";
    case SmartList::duplicates: return "Duplicates";
    case SmartList::forgottenDownloads: return "Forgotten Downloads";
    case SmartList::oldScreenshots: return "Old Screenshots";
    case SmartList::oldInstallers: return "Old Installers";
    case SmartList::bigOldVideos: return "Big Old Videos";
    case SmartList::unusedApps: return "Unused Apps";
  }
  return {};
}

std::string_view symbol(SmartList list) {
  switch (list) {
    case SmartList::recents: return "clock";
    case SmartList::largeFiles: return "externaldrive";
    case SmartList::screenshots: return "camera.viewfinder";
    case SmartList::duplicates: return "plus.square.on.square";
    case SmartList::forgottenDownloads: return "arrow.down.circle";
    case SmartList::oldScreenshots: return "camera.viewfinder";
    case SmartList::oldInstallers: return "shippingbox";
    case SmartList::bigOldVideos: return "film.stack";
    case SmartList::unusedApps: return "hourglass";
  }
  return {};
}

std::string_view description(SmartList list) {
  switch (list) {
    case SmartList::recents: return "Files you opened in the last 30 days.";
    case SmartList::largeFiles: return "Files larger than 100 MB.";
    case SmartList::screenshots: return "Every screenshot on this Mac.";
    case SmartList::duplicates: return "Files with exactly the same contents, compared byte for byte, 50 KB or larger.";
    case SmartList::forgottenDownloads:
      return "Loose files in Downloads you have not opened or changed in 3 months. Folders inside Downloads are left "
             "alone.";
    case SmartList::oldScreenshots: return "Screenshots older than 30 days.";
    case SmartList::oldInstallers: return "Disk images and installer packages older than 2 weeks.";
    case SmartList::bigOldVideos: return "Videos larger than 100 MB that you have not opened in 6 months.";
    case SmartList::unusedApps: return "Apps you have not opened in 6 months.";
  }
  return {};
}

}  // namespace ostrin
