#include "OstrinSpec/Personal/PhotoReferences.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>

namespace ostrin::PhotoReferences {

bool isPhotoLink(std::string_view text) {
  return text.starts_with(photoPrefix) || text.starts_with(namedPrefix);
}

std::vector<std::string> lines(const std::vector<std::string>& ids, const std::string& name) {
  std::vector<std::string> result{std::string(namedPrefix) + name};
  for (const auto& id : ids) result.push_back(std::string(photoPrefix) + id);
  return result;
}

Parsed parse(std::string_view text) {
  Parsed parsed;
  for (const auto& line : RequestWords::listedLines(text)) {
    const std::string_view view = line;
    if (view.starts_with(photoPrefix)) {
      const std::string id(trimmingSpaces(view.substr(photoPrefix.size())));
      if (!id.empty() && std::find(parsed.ids.begin(), parsed.ids.end(), id) == parsed.ids.end()) {
        parsed.ids.push_back(id);
      }
    } else if (view.starts_with(namedPrefix)) {
      parsed.name = std::string(trimmingSpaces(view.substr(namedPrefix.size())));
    }
  }
  return parsed;
}

}  // namespace ostrin::PhotoReferences
