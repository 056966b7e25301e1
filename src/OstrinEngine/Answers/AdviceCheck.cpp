#include "OstrinEngine/Answers/Advice.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/uchar.h>

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

// Matched as whole words, in this order.
const std::vector<std::string>& knownSiteNames() {
  static const std::vector<std::string> names{
      "hacker news", "reddit", "stack overflow", "stackoverflow", "youtube", "udemy", "coursera", "codecademy",
      "leetcode", "hackerrank", "freecodecamp", "free code camp", "khan academy", "edx", "w3schools", "github",
      "kodeco", "ray wenderlich", "raywenderlich", "hacking with swift", "100 days of swift", "100 days of swiftui",
      "swift by sundell", "cs193p", "stanford", "linkedin learning", "lynda", "skillshare", "pluralsight",
      "team treehouse", "udacity", "duolingo", "babbel", "rosetta stone", "memrise", "busuu", "masterclass",
      "datacamp", "kaggle", "codewars", "exercism", "sololearn", "quizlet", "anki", "chatgpt", "openai", "google",
      "bing", "wikipedia", "tripadvisor", "airbnb", "booking com", "expedia", "yelp", "lonely planet", "rick steves",
      "strava", "nike run club", "couch to 5k", "myfitnesspal", "fitbit", "goodreads", "blinkist", "spotify",
      "netflix", "ebay", "etsy", "trello", "todoist", "evernote", "asana", "discord", "twitter", "facebook",
      "instagram", "tiktok", "pinterest", "quora", "hashnode", "edabit", "codepen", "replit", "scrimba",
      "frontend masters", "egghead", "laracasts", "automate the boring stuff", "the odin project", "odin project",
      "cs50", "harvard", "mit opencourseware", "futurelearn", "chess com", "lichess", "chessable", "fiverr",
      "upwork", "glassdoor", "canva", "figma", "grammarly"};
  return names;
}

constexpr std::string_view webAddressPattern =
    R"re(\b(?:[a-z0-9-]+\.)+(?:com|org|net|io|dev|co|app|edu|gov|ai|me|tv|uk|info|ly)\b)re";
constexpr std::string_view namedResourcePattern =
    R"re((?i:\b(?:platforms?|sites?|websites?|apps?|applications?|courses?|books?|channels?|tutorials?|resources?|tools?|services?|communities|community|forums?|podcasts?|programs?|programmes?|games?|classes|class|guides?|videos?|series)\s+(?:like|such\s+as|including|called|named|e\.g\.,?)\s+)([A-Z0-9][\w'’.+&-]*(?:\s+[\w'’.+&-]+){0,4}))re";

const std::set<std::string, std::less<>>& nameStopWords() {
  static const std::set<std::string, std::less<>> words{"of", "with", "the", "for", "to", "in", "on", "by", "a"};
  return words;
}

constexpr std::u32string_view listMarkers = U"-\u2022*0123456789.) ";

std::string padded(std::string_view text) {
  return " " + text::joined(RequestWords::words(text), " ") + " ";
}

bool isPunctuationOrSpace(char32_t c) {
  const auto point = static_cast<UChar32>(c);
  return u_ispunct(point) || u_isUWhiteSpace(point);
}

// Without punctuation and white space at either end.
std::string trimmedName(std::string_view text) {
  const auto points = text::codePoints(text);
  std::size_t start = 0;
  std::size_t end = points.size();
  while (start < end && isPunctuationOrSpace(points[start])) ++start;
  while (end > start && isPunctuationOrSpace(points[end - 1])) --end;
  return text::utf8(std::u32string_view(points).substr(start, end - start));
}

struct Check {
  std::string asked;
  std::set<std::string, std::less<>> allowed;
  std::vector<std::string> found;

  bool isVettedOrAsked(std::string_view name) const {
    const std::string n = lowercased(trimmedName(name));
    if (asked.find(padded(n)) != std::string::npos) return true;
    return std::any_of(allowed.begin(), allowed.end(), [&](const std::string& entry) {
      return entry == n || entry.find(n) != std::string::npos || n.find(entry) != std::string::npos;
    });
  }

  void note(std::string_view name) {
    const std::string n = lowercased(trimmedName(name));
    if (!n.empty() && !isVettedOrAsked(n) && std::find(found.begin(), found.end(), n) == found.end()) found.push_back(n);
  }
};

bool startsCapitalised(std::string_view word) {
  const auto characters = text::characters(word);
  if (characters.empty()) return false;
  return text::isUppercase(characters.front()) || text::isNumeric(characters.front());
}

bool startsUppercase(std::string_view word) {
  const auto characters = text::characters(word);
  return !characters.empty() && text::isUppercase(characters.front());
}

bool startsWithNumber(std::string_view word) {
  const auto characters = text::characters(word);
  return !characters.empty() && text::isNumeric(characters.front());
}

std::optional<std::string> lineWithoutNames(std::string_view line, const std::vector<std::string>& names) {
  const std::string lower = lowercased(line);
  const auto names_ = [&](std::string_view text) {
    return std::any_of(names.begin(), names.end(), [&](const auto& name) { return text.find(name) != std::string_view::npos; });
  };
  if (!names_(lower)) return std::string(line);
  std::vector<std::string> kept;
  for (const auto& sentence : splitSentences(line)) {
    if (!names_(lowercased(sentence))) kept.push_back(sentence);
  }
  const std::string joined(text::trimmedOfWhiteSpace(text::joined(kept, " ")));
  if (text::trimmed(joined, listMarkers).empty()) return std::nullopt;
  const auto points = text::codePoints(line);
  std::size_t markerEnd = 0;
  while (markerEnd < points.size() && listMarkers.find(points[markerEnd]) != std::u32string_view::npos) ++markerEnd;
  const std::string marker = text::utf8(std::u32string_view(points).substr(0, markerEnd));
  if (joined.starts_with(marker)) return joined;
  return marker + joined;
}

}  // namespace

std::vector<std::string> adviceResources(std::string_view answer, std::string_view request,
                                         const std::vector<Advice::Resource>& resources) {
  Check check;
  check.asked = padded(request);
  for (const auto& resource : resources) {
    check.allowed.insert(lowercased(resource.name));
    check.allowed.insert(resource.also.begin(), resource.also.end());
  }
  const std::string answerWords = padded(answer);
  for (const auto& name : knownSiteNames()) {
    if (answerWords.find(" " + name + " ") != std::string::npos) check.note(name);
  }
  const std::string lower = lowercased(answer);
  for (const auto& match : text::pattern(webAddressPattern).findAll(lower)) {
    const std::string address = trimmedName(match.text(lower, 0));
    if (!address.empty() && !check.isVettedOrAsked(address) &&
        std::find(check.found.begin(), check.found.end(), address) == check.found.end()) {
      check.found.push_back(address);
    }
  }
  for (const auto& match : text::pattern(namedResourcePattern).findAll(answer)) {
    check.note(leadingName(match.text(answer, 1)));
  }
  std::stable_sort(check.found.begin(), check.found.end(), [&](const std::string& a, const std::string& b) {
    return lower.find(a) < lower.find(b);
  });
  return check.found;
}

std::string leadingName(std::string_view phrase) {
  const auto words = text::pieces(phrase, " ");
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    const std::string core = trimmedName(word);
    const bool capitalised = startsCapitalised(core);
    bool keep = false;
    if (nameStopWords().contains(lowercased(core)) && i + 1 < words.size()) {
      const std::string& next = words[i + 1];
      keep = startsUppercase(next) ? capitalised || !kept.empty()
                                   : capitalised || (!kept.empty() && startsWithNumber(next));
    } else {
      keep = capitalised;
    }
    if (!keep) break;
    kept.push_back(core);
    if (!word.empty() && std::string_view(".,;:!?)").find(word.back()) != std::string_view::npos) break;
  }
  return text::joined(kept, " ");
}

std::vector<std::string> splitSentences(std::string_view line) {
  std::vector<std::string> sentences;
  std::string current;
  const auto characters = text::characters(line);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    current += characters[i];
    const bool mark = characters[i] == "." || characters[i] == "!" || characters[i] == "?";
    const bool ends = i + 1 == characters.size() || characters[i + 1] == " ";
    if (!mark || !ends) continue;
    if (current.ends_with("e.g.") || current.ends_with("i.e.") || current.ends_with("etc.")) continue;
    sentences.emplace_back(text::trimmedOfWhiteSpace(current));
    current.clear();
  }
  const std::string rest(text::trimmedOfWhiteSpace(current));
  if (!rest.empty()) sentences.push_back(rest);
  return sentences;
}

std::string dropSentencesNaming(const std::vector<std::string>& names, std::string_view answer) {
  std::vector<std::string> lines;
  for (const auto& line : text::split(answer, "\n")) {
    if (auto kept = lineWithoutNames(line, names)) lines.push_back(std::move(*kept));
  }
  return std::string(text::trimmedOfWhiteSpace(text::joined(lines, "\n")));
}

}  // namespace ostrin::engine
