#include "OstrinTools/Finding/CloudFiles.hpp"

#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "Platform/Files/DatalessFiles.hpp"
#include "Platform/Files/FolderEntries.hpp"

#include <sys/stat.h>

#include <vector>

namespace ostrin::tools {

CloudFiles CloudFiles::standard() {
  return CloudFiles{isPlaceholderOnDisk, 20000, mayHoldPlaceholdersOnDisk};
}

bool CloudFiles::isPlaceholderOnDisk(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  return platform::isDataless(path);
}

bool CloudFiles::mayHoldPlaceholdersOnDisk(const std::string& path) {
  if (path.find("/Library/Mobile Documents/") != std::string::npos ||
      path.find("/Library/CloudStorage/") != std::string::npos)
    return true;
  return isPlaceholderOnDisk(path);
}

CloudFiles::Found CloudFiles::findPlaceholder(const std::string& path, bool isFolder, bool isLink) const {
  if (isPlaceholder(path)) return {Found::Kind::found, path};
  if (!isFolder || isLink) return {};
  std::int64_t count = 0;
  std::vector<std::string> folders{path};
  while (!folders.empty()) {
    const std::string folder = std::move(folders.back());
    folders.pop_back();
    for (const auto& name : platform::folderEntries(folder).value_or(std::vector<std::string>())) {
      const std::string inside = folder + "/" + name;
      if (++count > walkLimit) {
        return mayHoldPlaceholders(path) ? Found{Found::Kind::tooMany, {}} : Found{};
      }
      if (isPlaceholder(inside)) return {Found::Kind::found, inside};
      struct stat info {};
      if (::lstat(inside.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) folders.push_back(inside);
    }
  }
  return {};
}

void CloudFiles::refusePlaceholders(const std::string& path, bool isFolder, bool isLink, const PathDoor& door,
                                    std::string_view verb) const {
  const Found found = findPlaceholder(path, isFolder, isLink);
  const std::string shown = door.shownPath(path);
  const std::string verbText(verb);
  switch (found.kind) {
    case Found::Kind::none: return;
    case Found::Kind::tooMany:
      throw ToolFailure(ToolFailure::Kind::precondition,
                        shown + " holds more than " + groupedDigits(walkLimit) +
                            " items, more than Ostrin checks in one go for items that are in iCloud and not on this "
                            "Mac. " + verbText +
                            " one of those would make the Mac download it with nothing in the network ledger, so "
                            "nothing was done. Do it in parts: name the folders inside " + shown + " one at a time.");
    case Found::Kind::found: {
      if (found.path == path) {
        const std::string them = isFolder ? "them" : "it";
        throw ToolFailure(ToolFailure::Kind::precondition,
                          shown + " is in iCloud and not on this Mac. " + verbText + " " + them +
                              " would make the Mac download " + them +
                              ", and Ostrin never downloads anything without it showing in the network ledger, so "
                              "nothing was done. Tell the user to download " + them +
                              " first in Finder (Download Now), then ask again.");
      }
      throw ToolFailure(ToolFailure::Kind::precondition,
                        shown + " holds items that are in iCloud and not on this Mac (" + door.shownPath(found.path) +
                            " is one). " + verbText +
                            " them would make the Mac download them, and Ostrin never downloads anything without it "
                            "showing in the network ledger, so nothing was done. Tell the user to download them first "
                            "in Finder (Download Now), then ask again.");
    }
  }
}

}  // namespace ostrin::tools
