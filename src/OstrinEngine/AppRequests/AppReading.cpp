#include "OstrinEngine/AppRequests/AppRequests.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Language/WordForms.hpp"

#include <algorithm>
#include <array>
#include <set>

namespace ostrin::engine {
namespace {

using Act = AppRequests::Act;
using Reading = AppRequests::Reading;

struct Verb {
  std::string_view phrase;
  Act act;
  bool isAppVerb;
};

constexpr std::array<std::string_view, 34> leadIns{
    "please ",  "can you ", "could you ", "would you ", "will you ",   "hey ostrin ", "hey ostrin, ",
    "ostrin, ", "ostrin ",  "i want to ", "i'd like to ", "go ahead and ", "just ",     "now ",
    "ok ",      "okay ",    "ok, ",       "okay, ",     "thanks, ",    "thanks ",     "thank you, ",
    "thank you ", "great, ", "great ",    "cool, ",     "cool ",       "perfect, ",   "perfect ",
    "alright, ", "alright ", "and ",      "also ",      "then ",       "and then "};

constexpr std::array<std::string_view, 7> tails{" please", " for me",        " right now", " now",
                                                " thanks", " at the moment", " currently"};

constexpr std::array<Verb, 24> verbTable{{{"open up", Act::open, true},    {"open", Act::open, true},
                                          {"opne", Act::open, true},       {"oepn", Act::open, true},
                                          {"opn", Act::open, true},        {"launch", Act::open, true},
                                          {"lauch", Act::open, true},      {"luanch", Act::open, true},
                                          {"fire up", Act::open, true},    {"bring up", Act::open, false},
                                          {"pull up", Act::open, false},   {"switch to", Act::open, true},
                                          {"start", Act::open, false},     {"run", Act::open, false},
                                          {"quit", Act::quit, true},       {"qiut", Act::quit, true},
                                          {"quite", Act::quit, true},      {"close", Act::quit, true},
                                          {"exit", Act::quit, true},       {"force quit", Act::quit, true},
                                          {"kill", Act::quit, false},      {"terminate", Act::quit, false},
                                          {"shut down", Act::quit, false}, {"shut", Act::quit, false}}};

const std::set<std::string_view>& notAppWords() {
  static const std::set<std::string_view> words{
      "my",       "your",      "our",   "his",      "her",     "their",   "this",     "that",    "these",
      "those",    "it",        "them",  "all",      "every",   "everything", "file",  "files",   "folder",
      "folders",  "document",  "documents", "pdf",  "pdfs",    "photo",   "photos",   "picture", "pictures",
      "tab",      "tabs",      "window", "windows", "page",    "link",    "website",  "site",    "url",
      "new",      "email",     "message", "note",   "downloads", "desktop", "trash",  "timer",   "alarm",
      "meeting",  "call",      "song",  "playlist", "video",   "movie",   "lid"};
  return words;
}

const std::set<std::string_view>& notBareWords() {
  static const std::set<std::string_view> words{
      "weather", "news",      "stocks",    "calendar", "reminders", "photos", "photo", "notes", "note",
      "mail",    "email",     "music",     "contacts", "messages",  "maps",   "home",  "clock", "books",
      "podcasts", "tv",       "journal",   "passwords", "shortcuts", "tips",  "files", "downloads"};
  return words;
}

// The one app whose name reads like a file name or a web address.
constexpr std::string_view meetingApp = "zoom.us";

const TextPattern& quitAllPattern() {
  static const TextPattern pattern(
      R"(^(?:quit|close|exit|shut down|shut|kill|force quit|close out(?: of)?)\s+(?:out\s+)?(?:of\s+)?(?:everything|every (?:open |running |other )?(?:app|application|program)|all|all (?:of )?(?:my |the |these |those )?(?:open |running |other |current )?(?:apps?|applications?|programs?)|(?:my|the) (?:open|running) (?:apps?|applications?|programs?)|whatever(?:'s| is) open)(?:\s+(?:that(?:'s| is| are)?\s+|i have\s+|i've got\s+)?(?:open|running)(?:\s+(?:now|right now))?)?(?:\s+on (?:my|this|the) (?:mac|computer|laptop))?(?:\s*,?\s+(?:except(?: for)?|but(?: not)?|apart from|other than|besides|save for|not|leave|leaving|keep|keeping)\s+(.+?)(?:\s+open)?)?$)");
  return pattern;
}

const std::array<TextPattern, 6>& listPatterns() {
  static const std::array<TextPattern, 6> patterns{
      TextPattern(R"(^(?:what|which)\s+(?:apps?|applications?|programs?)\s+(?:are|is|do\s+i\s+have|have\s+i\s+got|i\s+have|i've\s+got|are\s+currently)\s+(?:open|running|opened)(?:\s+(?:right\s+)?now|\s+at\s+the\s+moment|\s+currently|\s+on\s+(?:my|this)\s+mac)?$)"),
      TextPattern(R"(^(?:what's|what\s+is|whats)\s+(?:open|running)(?:\s+(?:right\s+)?now|\s+at\s+the\s+moment|\s+currently|\s+on\s+(?:my|this)\s+mac)?$)"),
      TextPattern(R"(^what\s+(?:have\s+i\s+got|do\s+i\s+have|have\s+i|am\s+i\s+running)\s+(?:open|running)?(?:\s+(?:right\s+)?now|\s+at\s+the\s+moment|\s+currently|\s+on\s+(?:my|this)\s+mac)?$)"),
      TextPattern(R"(^(?:list|show(?:\s+me)?)\s+(?:my\s+|the\s+|all\s+(?:the\s+|my\s+)?)?(?:open|running)\s+(?:apps?|applications?|programs?)$)"),
      TextPattern(R"(^(?:my\s+|the\s+)?(?:open|running)\s+(?:apps?|applications?|programs?)\??$)"),
      TextPattern(R"(^(?:what|which)\s+(?:apps?|applications?|programs?)\s+am\s+i\s+(?:running|using)(?:\s+(?:right\s+)?now|\s+at\s+the\s+moment|\s+currently|\s+on\s+(?:my|this)\s+mac)?$)"),
  };
  return patterns;
}

const std::array<TextPattern, 4>& installedPatterns() {
  static const std::array<TextPattern, 4> patterns{
      TextPattern(R"(^(?:what|which)\s+(?:apps|applications|programs)\s+(?:do\s+i\s+have|have\s+i\s+got|are)\s*(?:installed|on\s+(?:my|this)\s+(?:mac|computer))?$)"),
      TextPattern(R"(^(?:list|show(?:\s+me)?|see)\s+(?:all\s+)?(?:of\s+)?(?:my\s+|the\s+)?(?:installed\s+)?(?:apps|applications|programs)(?:\s+(?:installed|i\s+have))?(?:\s+on\s+(?:my|this)\s+(?:mac|computer))?$)"),
      TextPattern(R"(^(?:my\s+|the\s+|all\s+)?installed\s+(?:apps|applications|programs)$)"),
      TextPattern(R"(^how\s+many\s+(?:apps|applications|programs)\s+(?:do\s+i\s+have|are\s+installed|have\s+i\s+got)(?:\s+installed)?(?:\s+on\s+(?:my|this)\s+(?:mac|computer))?$)"),
  };
  return patterns;
}

const TextPattern& separatorPattern() {
  static const TextPattern pattern(R"(\s*,\s*(?:and\s+)?|\s+and\s+|\s*&\s*|\s*\+\s*)");
  return pattern;
}

const TextPattern& politenessPattern() {
  static const TextPattern pattern(R"(\s*,?\s*\bplease\b\s*,?\s*)");
  return pattern;
}

const TextPattern& fileEndingPattern() {
  static const TextPattern pattern(R"(\.[a-z]{2,4}\b)");
  return pattern;
}

std::vector<std::string> wordsOf(std::string_view text) {
  return letterWords(lowercased(text));
}

// The text's lines, split at every kind of line break.
std::vector<std::string> linesOf(std::string_view text) {
  std::vector<std::string> lines;
  const CharacterText characters{std::string(text)};
  std::string current;
  for (std::size_t i = 0; i < characters.count(); ++i) {
    const std::string_view c = characters.character(i);
    const bool breaks = c == "\n" || c == "\v" || c == "\f" || c == "\r" || c == "\r\n" || c == "\u0085" ||
                        c == "\u2028" || c == "\u2029";
    if (breaks) {
      lines.push_back(std::exchange(current, {}));
    } else {
      current += c;
    }
  }
  lines.push_back(std::move(current));
  return lines;
}

// Whether a line after the first says anything: a line wholly in double
// quotes counts without them.
bool hasFurtherLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line(trimmingSpacesAndLineBreaks(lines[i]));
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    if (!line.empty()) return true;
  }
  return false;
}

std::string trimmedOf(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

std::vector<std::string> splitNames(std::string_view text, const std::vector<std::string_view>& prefixes,
                                    const std::vector<std::string_view>& suffixes) {
  const std::string marked = separatorPattern().replacingAll(text, "|");
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= marked.size()) {
    auto end = marked.find('|', start);
    if (end == std::string::npos) end = marked.size();
    std::string piece(trimmingSpaces(std::string_view(marked).substr(start, end - start)));
    start = end + 1;
    for (const auto prefix : prefixes) {
      if (piece.starts_with(prefix)) piece = piece.substr(prefix.size());
    }
    for (const auto suffix : suffixes) {
      if (piece.ends_with(suffix) && piece.size() > suffix.size()) piece.resize(piece.size() - suffix.size());
    }
    if (!piece.empty()) names.push_back(std::move(piece));
  }
  return names;
}

bool namesFit(const std::vector<std::string>& names, std::size_t most, std::size_t mostWords) {
  if (names.empty() || names.size() > most) return false;
  return std::all_of(names.begin(), names.end(), [&](const auto& name) { return wordsOf(name).size() <= mostWords; });
}

// A file name or a web address, unless it is an app's own name.
bool readsAsFileName(const std::string& text) {
  return fileEndingPattern().find(text) && !text.ends_with(".app") && text != meetingApp;
}

std::optional<Reading> readQuitAll(const std::string& text) {
  const auto match = quitAllPattern().matchWhole(text);
  if (!match) return std::nullopt;
  Reading reading{Act::quitAll, {}, true, false, {}};
  if (match->group(1)) {
    // "but keep Safari open": the keep or leave word opens the kept part and
    // is not part of a name.
    reading.except = splitNames(match->text(text, 1),
                                {"keep ", "keeping ", "leave ", "leaving ", "the ", "a ", "an ", "my "},
                                {" app", " application", " open"});
    if (!namesFit(reading.except, 6, 4)) return std::nullopt;
  }
  return reading;
}

template <std::size_t count>
std::optional<Reading> readByPatterns(const std::string& text, const std::array<TextPattern, count>& patterns,
                                      Act act) {
  for (const auto& pattern : patterns) {
    if (pattern.find(text)) return Reading{act, {}, true, false, {}};
  }
  return std::nullopt;
}

std::optional<Reading> readBareNames(const std::string& text) {
  const auto words = wordsOf(text);
  if (words.empty() || words.size() > 6) return std::nullopt;
  if (text.find_first_of("?/") != std::string::npos || text.find("http") != std::string::npos) return std::nullopt;
  if (words.size() == 1 && notBareWords().contains(words.front())) return std::nullopt;
  if (readsAsFileName(text)) return std::nullopt;
  auto names = splitNames(text, {"the ", "a ", "an "}, {" app", " application"});
  if (!namesFit(names, 4, 3)) return std::nullopt;
  return Reading{Act::open, std::move(names), false, true, {}};
}

std::optional<Reading> readVerb(const Verb& verb, const std::string& text) {
  const std::string rest = trimmedOf(std::string_view(text).substr(verb.phrase.size() + 1), " \t");
  const auto words = wordsOf(rest);
  if (words.empty()) return std::nullopt;
  const bool namesSettings = std::any_of(words.begin(), words.end(), [](const auto& w) {
    return w == "settings" || w == "preferences";
  });
  const bool isSettingsApp =
      words.size() == 1 ||
      (words.size() == 2 && words[0] == "system" && (words[1] == "settings" || words[1] == "preferences"));
  if (namesSettings && !isSettingsApp) return std::nullopt;
  if (words.size() > 9) return std::nullopt;
  if (std::any_of(words.begin(), words.end(), [](const auto& w) { return notAppWords().contains(w); })) {
    return std::nullopt;
  }
  if (rest.find('/') != std::string::npos || rest.find("http") != std::string::npos) return std::nullopt;
  if (readsAsFileName(rest)) return std::nullopt;
  auto names = splitNames(rest, {"the ", "a ", "an "}, {" app", " application", " apps"});
  if (!namesFit(names, 5, 4)) return std::nullopt;
  return Reading{verb.act, std::move(names), verb.isAppVerb, false, {}};
}

}  // namespace

std::optional<AppRequests::Reading> AppRequests::read(std::string_view request) {
  const auto lines = linesOf(request);
  if (hasFurtherLine(lines)) return std::nullopt;
  std::string text = lowercased(trimmingSpacesAndLineBreaks(lines.front()));
  text = replacingAll(text, "\u2019", "'");
  text = trimmedOf(text, " \t\r\n.?!");
  for (int pass = 0; pass < 4; ++pass) {
    for (const auto leadIn : leadIns) {
      if (text.starts_with(leadIn)) text = text.substr(leadIn.size());
    }
  }
  for (const auto tail : tails) {
    if (text.ends_with(tail)) text.resize(text.size() - tail.size());
  }
  text = politenessPattern().replacingAll(text, " ");
  text = trimmedOf(text, " ,");

  if (auto reading = readQuitAll(text)) return reading;
  if (auto reading = readByPatterns(text, listPatterns(), Act::list)) return reading;
  if (auto reading = readByPatterns(text, installedPatterns(), Act::installed)) return reading;
  std::vector<Verb> verbs(verbTable.begin(), verbTable.end());
  std::stable_sort(verbs.begin(), verbs.end(),
                   [](const Verb& a, const Verb& b) { return a.phrase.size() > b.phrase.size(); });
  for (const auto& verb : verbs) {
    if (text.size() > verb.phrase.size() && text.starts_with(verb.phrase) && text[verb.phrase.size()] == ' ') {
      return readVerb(verb, text);
    }
  }
  return readBareNames(text);
}

std::string AppRequests::displayName(std::string_view name, std::string_view request) {
  const std::string lowerRequest = lowercased(request);
  const std::string lowerName = lowercased(name);
  // Offsets carry over only when lowercasing kept every byte in place.
  if (lowerRequest.size() == request.size() && !lowerName.empty()) {
    if (const auto at = lowerRequest.find(lowerName); at != std::string::npos) {
      const std::string_view stretch = request.substr(at, lowerName.size());
      if (lowercased(stretch) != stretch) return std::string(stretch);
    }
  }
  std::string shown;
  std::size_t start = 0;
  while (start < name.size()) {
    auto end = name.find(' ', start);
    if (end == std::string_view::npos) end = name.size();
    if (end > start) {
      std::string piece(name.substr(start, end - start));
      if (piece.front() >= 'a' && piece.front() <= 'z') piece.front() = static_cast<char>(piece.front() - 'a' + 'A');
      shown += (shown.empty() ? "" : " ") + piece;
    }
    start = end + 1;
  }
  return shown;
}

}  // namespace ostrin::engine
