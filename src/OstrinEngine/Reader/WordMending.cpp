#include "OstrinEngine/Reader/WordMending.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "Platform/Language/EnglishWords.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace ostrin::engine {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;
using WordSet = std::set<std::string, std::less<>>;

const Table& shorthandWords() {
  static const Table table{
      {"w/", "with"},        {"w/o", "without"},    {"tmrw", "tomorrow"}, {"tmr", "tomorrow"},
      {"tmw", "tomorrow"},   {"tomo", "tomorrow"},  {"2moro", "tomorrow"}, {"2day", "today"},
      {"tonite", "tonight"}, {"fri", "Friday"},     {"pls", "please"},    {"plz", "please"},
      {"u", "you"},          {"ur", "your"},        {"r", "are"},         {"msg", "message"},
      {"mins", "minutes"},   {"hrs", "hours"},      {"hr", "hour"},       {"fotos", "photos"},
      {"thurs", "Thursday"}, {"thur", "Thursday"},  {"tues", "Tuesday"},  {"weds", "Wednesday"},
      {"cal", "calendar"},   {"appt", "appointment"}, {"mtg", "meeting"}, {"docs", "documents"},
      {"dl", "downloads"},   {"foto", "photo"},
  };
  return table;
}

const Table& weekdayShorthands() {
  static const Table table{{"mon", "Monday"},   {"tue", "Tuesday"},  {"wed", "Wednesday"},
                           {"thu", "Thursday"}, {"sat", "Saturday"}, {"sun", "Sunday"}};
  return table;
}

const WordSet& dayTimeWords() {
  static const WordSet words{"at", "morning", "afternoon", "evening", "night", "am", "pm", "noon", "lunch"};
  return words;
}

const Table& apostropheWords() {
  static const Table table{
      {"wheres", "where's"}, {"whats", "what's"},   {"hows", "how's"},   {"whos", "who's"},   {"thats", "that's"},
      {"theres", "there's"}, {"dont", "don't"},     {"doesnt", "doesn't"}, {"cant", "can't"}, {"isnt", "isn't"},
      {"ive", "I've"},       {"im", "I'm"},         {"didnt", "didn't"},
  };
  return table;
}

const WordSet& knownWords() {
  static const WordSet words{
      "desktop", "documents", "downloads", "download", "downloaded", "folder", "folders", "trash", "screenshots",
      "screenshot", "files", "file", "photos", "photo", "pictures", "picture", "images", "image", "videos", "video",
      "movies", "music", "songs", "spreadsheet", "spreadsheets", "presentation", "presentations", "document",
      "installer", "installers", "archives", "archive", "invoices", "invoice", "receipts", "receipt", "contract",
      "contracts", "resume", "duplicates", "duplicate", "move", "copy", "copies", "delete", "remove", "rename",
      "organise", "organize", "tidy", "sort", "clean", "create", "make", "find", "search", "show", "where", "what",
      "which", "many", "biggest", "largest", "newest", "latest", "oldest", "recent", "every", "whenever", "into",
      "inside", "called", "named", "their", "there", "them", "those", "these", "open", "quit", "close", "launch",
      "turn", "volume", "wifi", "dark", "light", "mode", "dock", "restart", "shutdown", "screen", "lock",
      "brightness", "bluetooth", "wallpaper", "hidden", "extensions", "battery", "memory", "space", "storage",
      "disk", "slow", "processor", "settings", "awake", "sleep", "mute", "louder", "quieter", "smaller", "bigger",
      "overheating", "temperature", "brighter", "dimmer", "screensaver", "appearance", "magnification", "browser",
      "email", "emails", "reply", "draft", "note", "notes", "calendar", "remind", "reminder", "reminders",
      "meeting", "meetings", "schedule", "today", "tomorrow", "yesterday", "week", "weekend", "month", "monday",
      "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday", "morning", "afternoon", "evening",
      "tonight", "minutes", "hours", "last", "next", "selfie", "selfies", "album", "albums", "yellow", "orange",
      "purple", "green", "black", "white", "brown", "silver", "golden", "january", "february", "april", "june",
      "july", "august", "september", "october", "november", "december", "holiday", "holidays", "vacation",
      "airdrop", "please", "could", "would", "should", "have", "work", "worked", "working", "weather", "hello",
      "thanks",
  };
  return words;
}

// Each known word cut into its characters once.
const std::vector<std::pair<std::string, std::vector<std::string>>>& knownCharacters() {
  static const auto all = [] {
    std::vector<std::pair<std::string, std::vector<std::string>>> result;
    for (const auto& word : knownWords()) result.emplace_back(word, text::characters(word));
    return result;
  }();
  return all;
}

constexpr std::u32string_view coreMarks = U"?!,.;:\"\u201C\u201D()'\u2018\u2019";
constexpr std::u32string_view nextMarks = U"?!,.;:";
constexpr std::string_view stemSuffixes[] = {"s", "es", "ed", "ing", "er"};

std::size_t distance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty()) return b.size();
  if (b.empty()) return a.size();
  std::vector<std::vector<std::size_t>> cell(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) cell[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) cell[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      cell[i][j] = std::min({cell[i - 1][j] + 1, cell[i][j - 1] + 1, cell[i - 1][j - 1] + cost});
      if (i >= 2 && j >= 2 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        cell[i][j] = std::min(cell[i][j], cell[i - 2][j - 2] + 1);
      }
    }
  }
  return cell[a.size()][b.size()];
}

bool adjacentSwap(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.empty() || b.empty() || a.size() != b.size()) return false;
  std::vector<std::size_t> differ;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) differ.push_back(i);
  }
  return differ.size() == 2 && differ[1] == differ[0] + 1 && a[differ[0]] == b[differ[1]] &&
         a[differ[1]] == b[differ[0]];
}

// The token with the first occurrence of `core` replaced.
std::string replacingFirst(std::string_view token, std::string_view core, std::string_view with) {
  std::string result(token);
  if (const auto at = result.find(core); at != std::string::npos) result.replace(at, core.size(), with);
  return result;
}

bool mayBeMended(std::string_view core, bool first) {
  const auto all = text::characters(core);
  if (all.empty()) return false;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const bool apostrophe = all[i] == "'" || all[i] == "\u2019";
    if (!apostrophe && !text::isLetter(all[i])) return false;
    if (i > 0 && text::isUppercase(all[i])) return false;
  }
  return first || !text::isUppercase(all.front());
}

bool timeFollows(std::string_view next) {
  if (next.empty()) return false;
  const auto all = text::characters(next);
  return text::isNumeric(all.front()) || dayTimeWords().contains(next);
}

}  // namespace

std::size_t wordDistance(std::string_view a, std::string_view b) {
  return distance(text::characters(a), text::characters(b));
}

bool isAdjacentSwap(std::string_view a, std::string_view b) {
  return adjacentSwap(text::characters(a), text::characters(b));
}

std::optional<std::string> nearestKnownWord(std::string_view word) {
  const auto typed = text::characters(word);
  const std::size_t n = typed.size();
  if (n == 0) return std::nullopt;
  struct Accepted {
    const std::string* word;
    const std::vector<std::string>* characters;
    std::size_t distance;
  };
  std::vector<Accepted> accepted;
  for (const auto& [known, characters] : knownCharacters()) {
    const std::size_t length = characters.size();
    if ((length > n ? length - n : n - length) > 2) continue;
    const bool sameFirst = characters.front() == typed.front();
    const bool swappedFirst = n >= 2 && length >= 2 && characters[0] == typed[1] && characters[1] == typed[0];
    if (!sameFirst && !swappedFirst) continue;
    const std::size_t d = distance(typed, characters);
    bool accept = false;
    if (n < 5) {
      accept = d == 0 || (d == 1 && (adjacentSwap(typed, characters) || length == n + 1));
    } else if (n < 8) {
      accept = d <= 1;
    } else {
      accept = d <= 2;
    }
    if (accept) accepted.push_back({&known, &characters, d});
  }
  if (accepted.empty()) return std::nullopt;
  const std::size_t least =
      std::min_element(accepted.begin(), accepted.end(), [](const auto& x, const auto& y) { return x.distance < y.distance; })
          ->distance;
  std::vector<Accepted> closest;
  for (const auto& candidate : accepted) {
    if (candidate.distance == least) closest.push_back(candidate);
  }
  if (closest.size() == 1) return *closest.front().word;
  const auto single = [&](auto keep) -> std::optional<std::string> {
    std::vector<const std::string*> kept;
    for (const auto& candidate : closest) {
      if (keep(candidate)) kept.push_back(candidate.word);
    }
    if (kept.size() == 1) return *kept.front();
    return std::nullopt;
  };
  if (auto swapped = single([&](const Accepted& c) { return adjacentSwap(typed, *c.characters); })) return swapped;
  return single([&](const Accepted& c) { return c.characters->back() == typed.back(); });
}

std::string mendWord(std::string_view word, const platform::EnglishWords* english) {
  const std::string lower = lowercased(word);
  const auto all = text::characters(word);
  const bool capital = !all.empty() && text::isUppercase(all.front());
  if (const auto proper = apostropheWords().find(lower); proper != apostropheWords().end()) {
    return capital ? text::withCapitalFirst(proper->second) : proper->second;
  }
  const auto lowerCharacters = text::characters(lower);
  if (lowerCharacters.size() < 4) return std::string(word);
  if (knownWords().contains(lower)) return std::string(word);
  if (!std::all_of(lowerCharacters.begin(), lowerCharacters.end(), [](const auto& c) { return text::isLetter(c); })) {
    return std::string(word);
  }
  for (const auto suffix : stemSuffixes) {
    if (lower.ends_with(suffix) && knownWords().contains(std::string_view(lower).substr(0, lower.size() - suffix.size()))) {
      return std::string(word);
    }
  }
  const auto candidate = nearestKnownWord(lower);
  if (!candidate) return std::string(word);
  if (english == nullptr || english->contains(lower)) return std::string(word);
  return capital ? text::withCapitalFirst(*candidate) : *candidate;
}

std::string mendWords(std::string_view line) {
  return mendWords(line, platform::EnglishWords::system());
}

std::string mendWords(std::string_view line, const platform::EnglishWords* english) {
  auto tokens = text::split(line, " ");
  std::vector<std::string> mended;
  mended.reserve(tokens.size());
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    const std::string core(text::trimmed(token, coreMarks));
    const std::string key = lowercased(core);
    const std::string next =
        i + 1 < tokens.size() ? lowercased(text::trimmed(tokens[i + 1], nextMarks)) : std::string();
    if (const auto shorthand = shorthandWords().find(key); shorthand != shorthandWords().end()) {
      mended.push_back(replacingFirst(token, core, shorthand->second));
    } else if (const auto weekday = weekdayShorthands().find(key);
               weekday != weekdayShorthands().end() && timeFollows(next)) {
      mended.push_back(replacingFirst(token, core, weekday->second));
    } else if (mayBeMended(core, i == 0)) {
      mended.push_back(replacingFirst(token, core, mendWord(core, english)));
    } else {
      mended.push_back(token);
    }
  }
  return text::joined(mended, " ");
}

const std::set<std::string, std::less<>>& commandWords() {
  static const WordSet words{
      "move", "copy", "rename", "put", "send", "email", "open", "delete", "remove", "share", "upload", "convert",
      "add", "set", "change", "turn", "switch", "save", "export", "attach", "zip", "compress", "sort", "tidy",
      "organise", "organize", "clean", "make", "create", "back", "backup", "duplicate", "find", "show", "list",
      "where", "what", "which", "how", "who", "why", "when", "is", "are", "can", "could", "would", "will",
      "please", "do", "does", "remind", "schedule", "write", "draft", "reply", "forward", "mv", "cp", "rm", "go",
      "take", "get", "give", "bring", "listen", "talk", "drag", "drop", "pin", "play", "launch", "quit", "close",
  };
  return words;
}

const std::set<std::string, std::less<>>& fileWords() {
  static const WordSet words{
      "pdf", "apk", "dmg", "zip", "xlsx", "docx", "pptx", "key", "png", "jpg", "jpeg", "mp4", "mov",
      "mp3", "csv", "txt", "md", "screenshot", "photo", "picture", "image", "video", "movie", "document",
      "doc", "spreadsheet", "presentation", "deck", "installer", "archive", "invoice", "receipt", "file",
      "folder", "download", "keynote", "powerpoint", "excel", "blend",
  };
  return words;
}

}  // namespace ostrin::engine
