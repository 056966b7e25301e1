#include "OstrinSpec/Tools/SealedPlaces.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "Platform/Files/PrivatePlaces.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace ostrin::SealedPlaces {
namespace {

using Components = std::vector<std::string>;

Components lowercasedComponents(std::string_view place) {
  Components components;
  std::size_t start = 0;
  while (start <= place.size()) {
    const std::size_t slash = std::min(place.find('/', start), place.size());
    if (slash > start) components.push_back(lowercased(place.substr(start, slash - start)));
    start = slash + 1;
  }
  return components;
}

Components lowercasedAll(const Components& components) {
  Components out;
  out.reserve(components.size());
  for (const auto& component : components) out.push_back(lowercased(component));
  return out;
}

const std::vector<Components>& sealedComponents() {
  static const std::vector<Components> places = [] {
    std::vector<Components> out;
    for (const auto& place : sealed()) out.push_back(lowercasedComponents(place));
    for (const auto place : platform::privateHomePlaces()) out.push_back(lowercasedComponents(place));
    return out;
  }();
  return places;
}

const std::vector<Components>& openedComponents() {
  static const std::vector<Components> places = [] {
    std::vector<Components> out;
    for (const auto& place : opened()) out.push_back(lowercasedComponents(place));
    return out;
  }();
  return places;
}

bool componentMatches(const std::string& place, const std::string& given) {
  if (place.ends_with('*'))
    return std::string_view(given).starts_with(std::string_view(place).substr(0, place.size() - 1));
  return place == given;
}

}  // namespace

const std::vector<std::string>& sealed() {
  static const std::vector<std::string> places{".ssh",
                                               ".gnupg",
                                               ".aws",
                                               ".kube",
                                               ".docker",
                                               ".config",
                                               ".local",
                                               ".netrc",
                                               ".npmrc",
                                               "Library/Keychains",
                                               "Library/Preferences",
                                               "Library/Mail",
                                               "Library/Messages",
                                               "Library/Safari",
                                               "Library/Cookies",
                                               "Library/Photos",
                                               "Library/Accounts",
                                               "Library/Calendars",
                                               "Library/HomeKit",
                                               "Library/Shortcuts",
                                               "Library/Mobile Documents",
                                               "Library/CloudStorage",
                                               "Library/Group Containers",
                                               "Library/Containers/com.apple.*",
                                               "Library/Application Support/AddressBook",
                                               "Library/Application Support/CallHistoryDB",
                                               "Library/Application Support/com.apple.*",
                                               "Library/Application Support/MobileSync"};
  return places;
}

const std::vector<std::string>& opened() {
  static const std::vector<std::string> places{"Library/Mobile Documents", "Library/CloudStorage"};
  return places;
}

bool wildcardMatch(const std::vector<std::string>& components) {
  const Components given = lowercasedAll(components);
  return std::any_of(sealedComponents().begin(), sealedComponents().end(), [&](const Components& place) {
    const std::size_t common = std::min(place.size(), given.size());
    for (std::size_t i = 0; i < common; ++i) {
      if (!componentMatches(place[i], given[i])) return false;
    }
    return true;
  });
}

bool openedMatch(const std::vector<std::string>& components) {
  const Components given = lowercasedAll(components);
  return std::any_of(openedComponents().begin(), openedComponents().end(), [&](const Components& place) {
    return given.size() >= place.size() && std::equal(place.begin(), place.end(), given.begin());
  });
}

}  // namespace ostrin::SealedPlaces
