#include "OstrinSpec/Language/AppNames.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace ostrin::AppNames {
namespace {

// Each lowercased app name to the spoken names that stand for it.
const std::unordered_map<std::string, std::vector<std::string>>& spokenNames() {
  static const std::unordered_map<std::string, std::vector<std::string>> names = [] {
    std::unordered_map<std::string, std::vector<std::string>> byApp;
    for (const auto& [spoken, apps] : aliases()) {
      for (const std::string& app : apps) byApp[lowercased(app)].push_back(spoken);
    }
    return byApp;
  }();
  return names;
}

using Characters = std::vector<std::string>;

// Composed first, so that canonically equivalent characters compare equal as bytes.
Characters charactersOf(std::string_view text) {
  const CharacterText characters(composed(text));
  Characters list;
  list.reserve(characters.count());
  for (std::size_t i = 0; i < characters.count(); ++i) list.emplace_back(characters.character(i));
  return list;
}

// Optimal string alignment: insertions, deletions, substitutions and swaps of
// neighbours, no substring edited twice; 3 when the lengths differ by more than 2.
int alignmentDistance(const Characters& a, const Characters& b) {
  const std::size_t n = a.size();
  const std::size_t m = b.size();
  if ((n > m ? n - m : m - n) > 2) return 3;
  // Three rows of the table are enough: a swap looks back two rows.
  std::vector<int> twoUp(m + 1);
  std::vector<int> up(m + 1);
  std::vector<int> row(m + 1);
  for (std::size_t j = 0; j <= m; ++j) up[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= m; ++j) {
      const int substitution = up[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({up[j] + 1, row[j - 1] + 1, substitution});
      if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], twoUp[j - 2] + 1);
    }
    std::swap(twoUp, up);
    std::swap(up, row);
  }
  return up[m];
}

}  // namespace

const std::map<std::string, std::vector<std::string>, std::less<>>& aliases() {
  static const std::map<std::string, std::vector<std::string>, std::less<>> table{
      {"chrome", {"Google Chrome"}},
      {"google chrome", {"Google Chrome"}},
      {"vscode", {"Visual Studio Code"}},
      {"vs code", {"Visual Studio Code"}},
      {"code", {"Visual Studio Code"}},
      {"visual studio", {"Visual Studio Code"}},
      {"word", {"Microsoft Word"}},
      {"excel", {"Microsoft Excel"}},
      {"powerpoint", {"Microsoft PowerPoint"}},
      {"outlook", {"Microsoft Outlook"}},
      {"teams", {"Microsoft Teams", "Microsoft Teams (work or school)"}},
      {"onenote", {"Microsoft OneNote"}},
      {"zoom", {"zoom.us"}},
      {"settings", {"System Settings"}},
      {"system preferences", {"System Settings"}},
      {"preferences", {"System Settings"}},
      {"prefs", {"System Settings"}},
      {"app store", {"App Store"}},
      {"appstore", {"App Store"}},
      {"itunes", {"Music"}},
      {"apple music", {"Music"}},
      {"imessage", {"Messages"}},
      {"imessages", {"Messages"}},
      {"texts", {"Messages"}},
      {"facetime", {"FaceTime"}},
      {"photoshop", {"Adobe Photoshop 2026", "Adobe Photoshop 2025", "Adobe Photoshop"}},
      {"illustrator", {"Adobe Illustrator 2026", "Adobe Illustrator 2025", "Adobe Illustrator"}},
      {"acrobat", {"Adobe Acrobat", "Adobe Acrobat Reader"}},
      {"firefox", {"Firefox"}},
      {"edge", {"Microsoft Edge"}},
      {"whatsapp", {"WhatsApp"}},
      {"calculator", {"Calculator"}},
      {"calc", {"Calculator"}},
      {"terminal", {"Terminal"}},
      {"activity monitor", {"Activity Monitor"}},
      {"task manager", {"Activity Monitor"}},
      {"finder", {"Finder"}},
      {"chatgpt", {"ChatGPT"}},
      {"claude", {"Claude"}},
      {"notion", {"Notion"}},
      {"obsidian", {"Obsidian"}},
      {"spotify", {"Spotify"}},
  };
  return table;
}

bool matches(std::string_view appName, std::string_view request) {
  std::string name = lowercased(appName);
  if (name.ends_with(".app")) name.resize(name.size() - 4);
  std::vector<std::string> significant;
  std::vector<Characters> significantCharacters;
  for (std::string& word : RequestWords::words(name)) {
    Characters characters = charactersOf(word);
    if (word == "app" || characters.size() < 3) continue;
    significant.push_back(std::move(word));
    significantCharacters.push_back(std::move(characters));
  }
  const std::vector<std::string> requestWords = RequestWords::words(request);

  for (const std::string& word : significant) {
    if (std::find(requestWords.begin(), requestWords.end(), word) != requestWords.end()) return true;
  }

  if (const auto spoken = spokenNames().find(name); spoken != spokenNames().end()) {
    std::string padded = " ";
    for (const std::string& word : requestWords) padded += word + " ";
    for (const std::string& alias : spoken->second) {
      if (padded.find(" " + alias + " ") != std::string::npos) return true;
    }
  }

  Characters compact;
  for (const Characters& characters : significantCharacters)
    compact.insert(compact.end(), characters.begin(), characters.end());
  const int allowance = compact.size() < 8 ? 1 : 2;
  for (const std::string& word : requestWords) {
    const Characters characters = charactersOf(word);
    if (characters.size() < 4) continue;
    if (alignmentDistance(characters, compact) <= allowance) return true;
    for (const Characters& part : significantCharacters) {
      if (part.size() > 3 && alignmentDistance(characters, part) <= 1) return true;
    }
  }
  return false;
}

int distance(std::string_view first, std::string_view second) {
  return alignmentDistance(charactersOf(first), charactersOf(second));
}

}  // namespace ostrin::AppNames
