#include "OstrinTools/Finding/FolderWalk.hpp"

#include "OstrinSpec/Files/AppLibraries.hpp"
#include "OstrinTools/Catalog/AsciiText.hpp"
#include "Platform/Files/DatalessFiles.hpp"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <utility>

namespace ostrin::tools {
namespace {

bool isPlainASCII(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The name in canonically composed form, so that names compare by their
// Unicode scalar values whichever form the disk holds them in.
std::string composed(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return name;
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<std::int32_t>(name.size())));
  if (normalizer->isNormalized(unicode, status) && U_SUCCESS(status)) return name;
  status = U_ZERO_ERROR;
  std::string out;
  normalizer->normalize(unicode, status).toUTF8String(out);
  return U_SUCCESS(status) ? out : name;
}

}  // namespace

const std::set<std::string, std::less<>>& FolderWalk::skippedFolderNames() {
  static const std::set<std::string, std::less<>> names{"node_modules", "DerivedData",      "Pods",
                                                        "site-packages", "__pycache__",     "bower_components",
                                                        "build",         "venv"};
  return names;
}

const std::set<std::string, std::less<>>& FolderWalk::packageExtensions() {
  static const std::set<std::string, std::less<>> extensions{
      "app",           "appex",        "bundle",    "framework",  "kext",        "plugin",  "lproj",
      "photoslibrary", "musiclibrary", "tvlibrary", "xcodeproj",  "xcworkspace", "xcassets"};
  return extensions;
}

bool FolderWalk::walk(const std::vector<std::string>& roots,
                      const std::function<bool(const platform::FolderItem&)>& visit, std::int64_t* unnamed) const {
  std::vector<std::string> level = roots;
  std::int64_t count = 0;
  while (!level.empty()) {
    std::vector<std::string> next;
    for (const auto& folder : level) {
      auto items = platform::folderItems(folder, false, unnamed);
      if (!items) continue;
      // Only a name outside ASCII can differ from its composed form, so only
      // such names are composed (and kept for the sort); the rest sort as
      // they stand.
      std::vector<std::string> composedNames;
      std::vector<std::pair<std::string_view, platform::FolderItem*>> sorted;
      sorted.reserve(items->size());
      for (auto& item : *items) {
        if (isPlainASCII(item.name)) {
          sorted.emplace_back(item.name, &item);
          continue;
        }
        // Reserved whole at once, so that no name moves under the views.
        if (composedNames.capacity() == 0) composedNames.reserve(items->size());
        composedNames.push_back(composed(item.name));
        sorted.emplace_back(composedNames.back(), &item);
      }
      std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [key, item] : sorted) {
        if (excluded && item->path == *excluded) continue;
        if (AppLibraries::isLibraryPackage(item->name)) continue;
        ++count;
        if (count > entryLimit) return false;
        if (count % 256 == 0 && Clock::now() > deadline) return false;
        if (!visit(*item)) return false;
        const auto& facts = item->facts;
        if (!facts || !facts->isDirectory || facts->isPackage) continue;
        if (skippedFolderNames().contains(item->name)) continue;
        if (platform::isDataless(item->path)) continue;
        next.push_back(item->path);
      }
    }
    level = std::move(next);
  }
  return true;
}

bool FolderWalk::isSkipped(std::string_view path, std::string_view root) {
  const bool rootIsSlash = root == "/";
  if (!path.starts_with(root)) return true;
  std::string_view rest = path.substr(root.size());
  if (!rootIsSlash) {
    if (!rest.starts_with('/')) return true;
    rest.remove_prefix(1);
  }
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= rest.size()) {
    const std::size_t slash = std::min(rest.find('/', start), rest.size());
    if (slash > start) pieces.push_back(rest.substr(start, slash - start));
    start = slash + 1;
  }
  if (pieces.empty()) return rootIsSlash;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string_view piece = pieces[i];
    if (piece.starts_with('.')) return true;
    if (i + 1 == pieces.size()) return false;
    if (skippedFolderNames().contains(piece)) return true;
    const auto dot = piece.find_last_of('.');
    if (dot != std::string_view::npos && packageExtensions().contains(lowercasedASCII(piece.substr(dot + 1))))
      return true;
  }
  return false;
}

}  // namespace ostrin::tools
