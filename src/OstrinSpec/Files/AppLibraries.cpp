#include "OstrinSpec/Files/AppLibraries.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <set>

namespace ostrin::AppLibraries {
namespace {

const std::set<std::string, std::less<>>& libraryExtensions() {
  static const std::set<std::string, std::less<>> set{"photoslibrary", "photolibrary", "migratedphotolibrary",
                                                      "aplibrary",     "musiclibrary", "tvlibrary",
                                                      "imovielibrary", "fcpbundle"};
  return set;
}

// Packages known by their whole name, lowercased, to the bundle identifier of their app.
const std::map<std::string, std::string, std::less<>>& libraryOwners() {
  static const std::map<std::string, std::string, std::less<>> owners{{"photo booth library", "com.apple.PhotoBooth"}};
  return owners;
}

const std::set<std::string, std::less<>>& libraryNames() {
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> keys;
    for (const auto& [name, app] : libraryOwners()) keys.insert(name);
    return keys;
  }();
  return names;
}

// The length in UTF-8 bytes of every name in libraryNames, a cheap test
// before lowercasing.
constexpr std::size_t libraryNameBytes = 19;

// A byte string lowercased in ASCII only: raw entry names need not be UTF-8.
std::string asciiLowercased(std::string_view bytes) {
  std::string lower(bytes);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// An entry name whose dot and extension are longer than this is no package.
constexpr std::size_t longestEntryExtension = 24;

}  // namespace

bool isLibraryPackage(std::string_view name) {
  if (name.size() == libraryNameBytes && libraryNames().contains(lowercased(name))) return true;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  return libraryExtensions().contains(lowercased(name.substr(dot + 1)));
}

bool isLibraryPackageEntry(std::string_view rawName) {
  if (rawName.size() == libraryNameBytes && libraryNames().contains(asciiLowercased(rawName))) return true;
  const std::size_t dot = rawName.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || rawName.size() - dot > longestEntryExtension) return false;
  return libraryExtensions().contains(asciiLowercased(rawName.substr(dot + 1)));
}

bool isInsideLibraryPackage(std::string_view path) {
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    if (slash > start && isLibraryPackage(path.substr(start, slash - start))) return true;
    start = slash + 1;
  }
  return false;
}

std::optional<std::string> owner(std::string_view name) {
  const auto found = libraryOwners().find(lowercased(name));
  if (found == libraryOwners().end()) return std::nullopt;
  return found->second;
}

}  // namespace ostrin::AppLibraries
