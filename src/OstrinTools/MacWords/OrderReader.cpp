#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinTools/MacWords/MacWords.hpp"
#include "OstrinTools/MacWords/PhraseMatching.hpp"
#include "Platform/Language/TimeZoneSetting.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace ostrin::tools::MacWords {
namespace {

constexpr std::array<std::string_view, 37> blockedPaneWords{
    "file",     "files",   "folder",   "folders",  "app",     "document", "documents", "photo",   "photos",
    "picture",  "pictures", "image",   "images",   "pdf",     "email",    "emails",    "mail",    "draft",
    "note",     "notes",   "message",  "messages", "calendar", "event",   "meeting",   "reminder", "receipt",
    "receipts", "report",  "invoice",  "invoices", "expense", "expenses", "spreadsheet", "table", "routine",
    "every"};

constexpr std::array<std::pair<std::string_view, MacSetting>, 8> topicWords{{
    {"volume", MacSetting::volume},
    {"sound", MacSetting::volume},
    {"dock", MacSetting::dockHides},
    {"wallpaper", MacSetting::wallpaper},
    {"background", MacSetting::wallpaper},
    {"screenshot", MacSetting::screenshotFolder},
    {"screenshots", MacSetting::screenshotFolder},
    {"browser", MacSetting::defaultBrowser},
}};

bool amongWords(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

Calendar currentCalendar() {
  return Calendar{TimeZone{platform::currentTimeZoneIdentifier()}, Locale{"en_US"}};
}

std::optional<MacOrder> order(std::string_view clause, bool carries) {
  static const TextPattern trash(
      R"re((?:empty|clear|clean out|clean|empty out) (?:out )?(?:the |my )?(?:trash|bin|recycle bin|trash can|rubbish bin)(?: can)?(?: now)?|delete everything in (?:the |my )?(?:trash|bin)|empty trash|(?:the |my )?(?:trash|bin) empty(?: it)?(?: now)?)re");
  if (auto found = awakeOrder(clause, std::chrono::system_clock::now(), currentCalendar())) return found;
  if (auto found = powerOrder(clause)) return found;
  if (wholly(trash, clause)) return MacOrder::EmptyTrash{};
  if (auto found = screenOrder(clause)) return found;
  if (auto found = appearanceOrder(clause)) return found;
  if (auto found = soundOrder(clause)) return found;
  if (auto found = wifiOrder(clause)) return found;
  if (auto found = dockOrder(clause)) return found;
  if (auto found = finderOrder(clause)) return found;
  if (auto found = screenshotOrder(clause)) return found;
  if (auto found = wallpaperOrder(clause, carries)) return found;
  if (auto found = browserOrder(clause)) return found;
  return paneLikeOrder(clause);
}

std::optional<MacOrder> paneLikeOrder(std::string_view clause) {
  static const TextPattern settingVerb(
      R"re(^(?:turn|switch|set|change|make|enable|disable|open|show|adjust|increase|decrease|raise|lower|reduce|put|go to|mute|unmute|use|activate|deactivate|start|stop|connect|disconnect|add|allow|give|fix|customi[sz]e|new|reset)\b)re");
  static const TextPattern onOff(R"re(^(?:the |my )?[a-z][a-z ]{1,30} (?:on|off)$)re");
  static const TextPattern fileName(R"re(\.[a-z0-9]{2,5}\b)re");
  static const std::vector<RequestWords::SplitPhrases> rowPhrases = [] {
    std::vector<RequestWords::SplitPhrases> phrases;
    for (const auto& row : paneTable()) phrases.emplace_back(row.words);
    return phrases;
  }();

  if (!holds(settingVerb, clause) && !holds(onOff, clause) && !clause.ends_with(" settings") &&
      !clause.ends_with(" preferences")) {
    return std::nullopt;
  }
  if (holds(fileName, clause)) return std::nullopt;
  const auto words = RequestWords::words(clause);
  for (const auto blocked : blockedPaneWords) {
    if (amongWords(words, blocked)) return std::nullopt;
  }
  const bool explicitly = clause.starts_with("open ") || clause.starts_with("show ") || clause.starts_with("go to ");
  if (explicitly && !amongWords(words, "settings") && !amongWords(words, "preferences") && !amongWords(words, "pane")) {
    return std::nullopt;
  }
  const auto& table = paneTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (RequestWords::matches(rowPhrases[i], words).empty()) continue;
    return paneOrder(table[i].pane, table[i].there, explicitly ? std::nullopt : table[i].why);
  }
  return std::nullopt;
}

std::optional<MacSetting> topicSetting(std::string_view clause) {
  const auto words = RequestWords::words(clause);
  for (const auto& [word, setting] : topicWords) {
    if (amongWords(words, word)) return setting;
  }
  return std::nullopt;
}

std::optional<std::string> topicNoun(std::string_view clause) {
  static const TextPattern finder(R"re(\bfinder\b)re");
  static const TextPattern dock(R"re(\bdock\b)re");
  static const TextPattern shots(R"re(\bscreen ?shots?\b)re");
  static const TextPattern sound(R"re(\b(?:sound|audio|volume)\b)re");
  if (holds(finder, clause)) return "finder";
  if (holds(dock, clause)) return "the dock";
  if (holds(shots, clause)) return "screenshots";
  if (holds(sound, clause)) return "the sound";
  return std::nullopt;
}

}  // namespace ostrin::tools::MacWords
