#include "OstrinTools/Apps/AppLookup.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinTools/Apps/AppMatching.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"

#include <algorithm>

namespace ostrin::tools {
namespace {

std::string trimmedText(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// The distinct names, sorted by plain character order.
std::vector<std::string> sortedNames(const std::vector<MacApp>& apps) {
  std::vector<std::string> names;
  for (const auto& app : apps) names.push_back(app.name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace

MacApp appNamed(std::string_view name, const std::vector<MacApp>& candidates, std::string_view tail) {
  std::string cleaned = trimmedText(name);
  if (lowercased(cleaned).ends_with(".app")) cleaned.resize(cleaned.size() - 4);
  if (cleaned.find('/') != std::string::npos) {
    while (cleaned.size() > 1 && cleaned.ends_with('/')) cleaned.pop_back();
    cleaned = cleaned.substr(cleaned.rfind('/') + 1);
  }
  const std::string key = Arguments::foldedName(cleaned);
  if (key.empty()) {
    throw ToolFailure(ToolFailure::Kind::invalid, "No app was named. Give the app's name, such as Safari.");
  }
  const std::string quoted = "\"" + cleaned + "\"";

  std::vector<MacApp> exact;
  for (const auto& app : candidates) {
    if (Arguments::foldedName(app.name) == key || (app.bundleIdentifier && lowercased(*app.bundleIdentifier) == key)) {
      exact.push_back(app);
    }
  }
  if (!exact.empty()) return *AppRequests::preferred(exact);

  const auto keyWords = AppRequests::spaceWords(key);
  std::vector<MacApp> byWords;
  for (const auto& app : candidates) {
    const auto appWords = AppRequests::spaceWords(Arguments::foldedName(app.name));
    if (std::all_of(keyWords.begin(), keyWords.end(), [&](const auto& word) {
          return std::find(appWords.begin(), appWords.end(), word) != appWords.end();
        })) {
      byWords.push_back(app);
    }
  }
  if (AppRequests::distinctByName(byWords).size() == 1) return *AppRequests::preferred(byWords);
  if (!byWords.empty()) {
    throw ToolFailure(ToolFailure::Kind::invalid, quoted + " could mean several apps: " +
                                                      namesWithMore(sortedNames(byWords), 8) +
                                                      ". Give the full name of one.");
  }

  std::vector<MacApp> near;
  for (const auto& app : candidates) {
    const std::string folded = Arguments::foldedName(app.name);
    if (folded.find(key) != std::string::npos || key.find(folded) != std::string::npos) near.push_back(app);
  }
  std::string message = "No app named " + quoted + " was found. ";
  if (near.empty()) {
    message += tail;
  } else {
    message += "Did you mean " + namesWithMore(sortedNames(near), 6) + "?";
  }
  throw ToolFailure(ToolFailure::Kind::notFound, message);
}

std::string joinedNames(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

const std::set<std::string, std::less<>>& systemAppIdentifiers() {
  static const std::set<std::string, std::less<>> identifiers{
      "org.gnome.shell.desktop", "org.gnome.nautilus.desktop", "org.kde.plasmashell.desktop",
      "nemo.desktop",            "caja.desktop",               "thunar.desktop",
      "pcmanfm.desktop"};
  return identifiers;
}

}  // namespace ostrin::tools
