#include "OstrinSpec/Files/AppLibraries.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinTools/MacWords/PicturePaths.hpp"
#include "OstrinTools/MacWords/SettingsRequestWords.hpp"
#include "OstrinTools/MacWords/SettingsRequests.hpp"
#include "Platform/Files/FolderPackages.hpp"

#include <array>
#include <functional>

namespace ostrin::tools {
namespace {

// How deep the look-ups walk below each place.
constexpr int newestPictureDepth = 2;
constexpr int namedPictureDepth = 3;
constexpr int folderDepth = 2;

constexpr std::array<std::string_view, 4> folderWords{"desktop", "documents", "downloads", "pictures"};

// Every item down to the depth (1 for the folder's own), hidden items, the
// insides of packages and app libraries and whatever lies deeper left out. A
// folder that cannot be listed counts as empty. The visitor stops the walk
// by answering true.
bool walkFolder(const std::string& folder, int depth, int limit,
                const std::function<bool(const platform::FolderItem&, int)>& visit) {
  const auto items = platform::folderItems(folder);
  if (!items) return false;
  for (const auto& item : *items) {
    if (AppLibraries::isLibraryPackage(item.name)) continue;
    if (visit(item, depth)) return true;
    const bool folderToEnter = item.facts && item.facts->isDirectory && !item.facts->isPackage &&
                               !item.facts->isSymbolicLink && !platform::isPackageName(item.name);
    if (folderToEnter && depth < limit && walkFolder(item.path, depth + 1, limit, visit)) return true;
  }
  return false;
}

bool placeIs(const std::string& place, std::string_view word) {
  return lowercased(ScopePlaces::lastComponentOf(place)) == word;
}

std::string withoutPrefixesOnce(std::string text, std::initializer_list<std::string_view> prefixes) {
  for (const auto prefix : prefixes) {
    if (text.starts_with(prefix)) text.erase(0, prefix.size());
  }
  return text;
}

}  // namespace

std::optional<std::string> SettingsRequests::latestPicture(std::string_view words) const {
  static const TextPattern latest(
      R"re(^(?:my |the )?(?:latest|newest|most recent|last|recent) (screenshot|screen shot|photo|picture|image|pic|download)s?$)re");
  const std::string text = lowercased(words);
  const auto match = latest.matchWhole(text);
  if (!match) return std::nullopt;
  const std::string kind(match->text(text, 1));
  std::optional<std::string> held;
  Date heldDate;
  for (const auto& place : places_) {
    if (kind == "download" && ScopePlaces::lastComponentOf(place) != "Downloads") continue;
    walkFolder(place, 1, newestPictureDepth, [&](const platform::FolderItem& item, int) {
      if (!isPicturePath(item.name)) return false;
      const bool shot = item.name.starts_with("Screenshot ") || item.name.starts_with("Screen Shot ");
      if (kind.starts_with("screen") && !shot) return false;
      if ((kind == "photo" || kind == "pic") && shot) return false;
      const Date date = item.facts && item.facts->changed ? *item.facts->changed : Date::min();
      if (!held || date > heldDate) {
        held = item.path;
        heldDate = date;
      }
      return false;
    });
  }
  return held;
}

std::vector<std::string> SettingsRequests::picturesNamed(std::string_view name) const {
  const std::string wanted = normalizedName(name);
  std::vector<std::string> found;
  for (const auto& place : places_) {
    walkFolder(place, 1, namedPictureDepth, [&](const platform::FolderItem& item, int) {
      if (!isPicturePath(item.name)) return false;
      const auto extension = platform::filenameExtension(item.name);
      const std::string bare = item.name.substr(0, item.name.size() - extension.size() - 1);
      if (normalizedName(item.name) == wanted || normalizedName(bare) == wanted) found.push_back(item.path);
      return false;
    });
  }
  return found;
}

std::string SettingsRequests::placesInWords() const {
  std::vector<std::string> names;
  for (const auto& place : places_) names.push_back(ScopePlaces::lastComponentOf(place));
  return replacingAll(orList(names), " or ", " and ");
}

std::optional<std::string> SettingsRequests::newFolderTarget(std::string_view words) const {
  static const TextPattern called(R"re(^(?:new )?folder (?:called|named) (.+?) (on|in|inside) )re");
  static const TextPattern nameThenPlace(
      R"re(^(.+?) folder (?:on|in|inside|within) (?:my |the )?(desktop|documents|downloads|pictures)(?: folder)?$)re");
  static const TextPattern placeThenName(R"re(^(?:my |the )?(desktop|documents|downloads|pictures)(?:'s|’s)? (.+?) folder$)re");
  static const TextPattern pathLike(R"re(^(desktop|documents|downloads|pictures)/(.+?)/?$)re");
  static const TextPattern nameOnPlace(R"re(^(.+?) (?:on|in|inside) (?:my |the )?(desktop|documents|downloads|pictures)$)re");
  static const TextPattern folderWord(R"re(\s+folder$)re");

  std::string text(trimmingSpacesAndLineBreaks(lowercased(words)));
  text = withoutPrefixesOnce(std::move(text), {"a new ", "an new ", "a ", "an ", "the ", "my ", "new "});
  text = called.replacingAll(text, "$1 folder $2 ");
  std::string name;
  std::string word;
  if (const auto match = nameThenPlace.matchWhole(text)) {
    name = match->text(text, 1);
    word = match->text(text, 2);
  } else if (const auto match = placeThenName.matchWhole(text)) {
    word = match->text(text, 1);
    name = match->text(text, 2);
  } else if (const auto match = pathLike.matchWhole(text)) {
    word = match->text(text, 1);
    name = match->text(text, 2);
  } else if (const auto match = nameOnPlace.matchWhole(text)) {
    name = match->text(text, 1);
    word = match->text(text, 2);
  } else {
    return std::nullopt;
  }
  name = std::string(trimmingSpacesAndLineBreaks(name));
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  const std::string* base = nullptr;
  for (const auto& place : places_) {
    if (placeIs(place, word)) {
      base = &place;
      break;
    }
  }
  if (!base) return std::nullopt;
  name = folderWord.replacingAll(name, "");
  std::string folder;
  std::size_t start = 0;
  while (start < name.size()) {
    auto end = name.find(' ', start);
    if (end == std::string::npos) end = name.size();
    if (end > start) {
      std::string piece = name.substr(start, end - start);
      piece[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(piece[0])));
      folder += (folder.empty() ? "" : " ") + piece;
    }
    start = end + 1;
  }
  // "." and ".." would name the place itself or the folder above it, not a
  // new folder.
  if (folder.empty() || folder == "." || folder == "..") return std::nullopt;
  return *base + (base->ends_with('/') ? "" : "/") + folder;
}

std::optional<std::string> SettingsRequests::existingFolder(std::string_view words) const {
  static const TextPattern nameInPlace(
      R"re(^(.+?) (?:on|in|inside) (?:my |the )?(desktop|documents|downloads|pictures)(?: folder)?$)re");
  std::string text(trimmingSpacesAndLineBreaks(words));
  text = withoutPrefixesOnce(std::move(text), {"a folder called ", "the folder called ", "a folder named ",
                                               "the folder named ", "folder ", "the "});
  if (const auto candidate = newFolderTarget(text)) {
    const auto facts = platform::itemFacts(*candidate);
    if (facts && facts->isDirectory) return candidate;
  }
  std::vector<std::string> searched;
  if (const auto match = nameInPlace.matchWhole(text)) {
    const std::string word(match->text(text, 2));
    for (const auto& place : places_) {
      if (placeIs(place, word)) searched.push_back(place);
    }
    text = std::string(match->text(text, 1));
  } else {
    searched = places_;
  }
  for (const auto prefix : {"a new ", "a ", "an ", "my ", "new "}) {
    if (lowercased(text).starts_with(prefix)) text.erase(0, std::string_view(prefix).size());
  }
  if (lowercased(text).ends_with(" folder")) text.erase(text.size() - 7);
  for (const auto& place : places_) {
    if (lowercased(ScopePlaces::lastComponentOf(place)) == lowercased(text)) return place;
  }
  const std::string wanted = normalizedName(text);
  std::optional<std::string> found;
  for (const auto& place : searched) {
    walkFolder(place, 1, folderDepth, [&](const platform::FolderItem& item, int) {
      if (!item.facts || !item.facts->isDirectory || normalizedName(item.name) != wanted) return false;
      found = item.path;
      return true;
    });
    if (found) return found;
  }
  return std::nullopt;
}

}  // namespace ostrin::tools
