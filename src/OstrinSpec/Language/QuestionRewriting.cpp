#include "OstrinSpec/Network/WorldQuestions.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

namespace ostrin::WorldQuestions {
namespace {

using WordSet = std::unordered_set<std::string_view>;

// clang-format off
const WordSet& personalWords() {
  static const WordSet set{
      "i", "me", "my", "mine", "myself", "we", "us", "our", "ours", "you", "your", "yours", "yourself", "ostrin",
      "im", "ive", "this", "these", "that", "those", "it", "here", "there"};
  return set;
}

const RequestWords::SplitPhrases& notWorldPhrases() {
  static const RequestWords::SplitPhrases phrases{{
      // Fresh news and prices; "current", "currently", "live" and "release*"
      // mark news elsewhere but do not keep a question from being about the world.
      "latest", "news", "today", "tonight", "yesterday", "tomorrow", "this week", "this weekend", "this month",
      "right now", "now", "price*", "cost*", "cheap*", "deal*", "sale", "review*", "score*", "stock*", "ticket*",
      "schedule*", "update*", "version*", "open now",
      // Weather.
      "weather", "wether", "wheather", "weahter", "forecast*", "temperature*", "rain", "raining", "rainy",
      "rainfall", "snow", "snowing", "snowy", "snowfall", "sunny", "cloudy", "umbrella", "humid", "humidity",
      "windy", "wind speed", "thunderstorm*", "storm", "storms", "sunrise", "sunset", "uv index", "heatwave",
      "heat wave", "how hot", "how cold", "how warm", "degrees outside",
      // Places nearby, the Mac and its data, opinions, small talk and arithmetic.
      "near", "nearby", "nearest", "closest", "address", "directions", "restaurant*", "cafe", "cafes", "café",
      "cafés", "coffee shop*", "bakery", "bakeries", "pharmac*", "hotel*", "supermarket*", "grocery store*",
      "petrol station*", "gas station*", "bar", "bars", "pub", "pubs", "bookshop*", "bookstore*", "book shop*",
      "book store*", "shops", "gyms", "cinemas", "florist*", "barber*", "hairdresser*", "pizzeria*", "takeaway*",
      "round here", "around here", "file", "files", "folder", "folders", "document", "documents", "pdf", "pdfs",
      "download", "downloads", "desktop", "screenshot*", "app", "apps", "application*", "mac", "macs", "macbook*",
      "imac*", "macos", "disk", "storage", "battery", "wifi", "wi fi", "bluetooth", "cpu", "ram", "uptime", "email*",
      "e mail*", "mail", "inbox", "calendar*", "meeting*", "reminder*", "note", "notes", "agenda", "contact*",
      "routine*", "trash", "password*", "setting*", "dark mode", "volume", "brightness", "wallpaper", "ip address",
      "time", "date", "day", "o clock", "best", "worst", "good", "better", "nice", "nicest", "easiest", "easy",
      "quickest", "quick", "fun", "cool", "recommend*", "favourite", "favorite", "should", "difference",
      "differences", "vs", "versus", "compare*", "pros and cons", "way to", "ways to", "tips", "idea", "ideas",
      "name for", "joke", "poem", "story", "up", "going on", "happening", "wrong", "the matter", "the point",
      "the plan", "next", "percent", "plus", "minus", "times", "divided", "squared", "square root", "multiplied"}};
  return phrases;
}

// Words of commands, times, things on the Mac and writing tasks: a phrase
// holding one is no bare subject.
const WordSet& commandWords() {
  static const WordSet set{
      "open", "close", "quit", "delete", "move", "copy", "find", "show", "list", "make", "set", "turn", "switch",
      "tidy", "sort", "clean", "today", "tomorrow", "yesterday", "tonight", "now", "week", "month", "mode", "dark",
      "light", "volume", "mute", "screen", "dock", "trash", "bin", "space", "free", "count", "recent", "latest",
      "newest", "biggest", "largest", "oldest", "pls", "please", "thanks", "hi", "hello", "hey", "bored", "help",
      "test", "ok", "okay", "yes", "no", "lol", "night", "morning", "agenda", "schedule", "note", "notes", "remind",
      "reminder", "routine", "routines", "photos", "photo", "videos", "video", "music", "song", "songs", "pictures",
      "images", "zip", "zips", "apk", "apks", "dmg", "installers", "invoices", "receipts", "duplicates", "keep",
      "awake", "sleep", "lock", "restart", "shutdown", "wallpaper", "browser", "default", "extensions", "hidden",
      "finder", "health", "memory", "slow", "work", "worked", "changes", "changed", "usage", "size", "safari",
      "chrome", "xcode", "slack", "spotify", "cursor", "notion", "monday", "tuesday", "wednesday", "thursday",
      "friday", "saturday", "sunday", "tue", "tues", "thu", "thur", "thurs", "fri", "pm", "noon", "midnight",
      "weekend", "weekday", "weekdays", "evening", "afternoon", "letter", "poem", "haiku", "story", "essay",
      "speech", "toast", "caption", "bio", "message", "card", "draft", "email", "joke", "questions", "summary",
      "inbox"};
  return set;
}

// A bare phrase does not begin with one of these.
const WordSet& questionStarters() {
  static const WordSet set{
      "what", "who", "whos", "where", "wheres", "when", "why", "how", "which", "is", "are", "was", "were", "do",
      "does", "did", "can", "could", "would", "will", "should", "tell", "give", "explain", "define", "describe",
      "search", "look", "google", "summarize", "summarise", "compare"};
  return set;
}
// clang-format on

const std::array<TextPattern, 6>& leadingFillers() {
  static const std::array<TextPattern, 6> patterns{
      TextPattern(R"re(^(?i:hey|hi|ok|okay|so|um|quick question)\s*,?\s+)re"),
      TextPattern(R"re(^(?i:please)\s*,?\s+)re"),
      TextPattern(R"re(^(?i:ostrin)\s*[,:]?\s+)re"),
      TextPattern(
          R"re(^(?i:can|could|would|will)\s+you\s+(?i:please\s+)?(?=(?i:tell|look|search|find|check|give|explain|describe)\b))re"),
      TextPattern(R"re(^(?i:i\s+(?:want|need|would\s+like|'d\s+like)\s+to\s+know)\s+)re"),
      TextPattern(R"re(^(?i:i\s+wonder)\s+)re"),
  };
  return patterns;
}

const TextPattern& indirectQuestion() {
  static const TextPattern pattern(
      R"re(^(?:do\s+you\s+know|do\s+you\s+happen\s+to\s+know|tell\s+me|can\s+you\s+tell\s+me|could\s+you\s+tell\s+me|any\s+idea|i\s+wonder|explain(?:\s+to\s+me)?|describe|explain\s+to\s+me)\s+(who|what|where|how\s+(?:tall|big|high|long|deep|heavy|large|wide|fast|old|far\s+away))\s+(.+?)\s+(is|was|are|were)$)re");
  return pattern;
}

// Only letters, digits, spaces, apostrophes, hyphens and full stops.
const TextPattern& barePhrase() {
  static const TextPattern pattern(R"re(^[\p{L}\p{N} '\-.]+$)re");
  return pattern;
}

// A bare phrase's shape and the question it stands for: `before`, the first
// capture, `between` and the second capture when there is one, then `after`.
struct BareForm {
  TextPattern pattern;
  std::string_view before;
  std::string_view between;
  std::string_view after;
};

const std::array<BareForm, 7>& bareForms() {
  static const std::array<BareForm, 7> forms{
      BareForm{TextPattern(R"re(^(.+?)(?:'s)?\s+age$)re"), "how old is ", "", ""},
      BareForm{TextPattern(R"re(^(.+?)(?:'s)?\s+height$)re"), "how tall is ", "", ""},
      BareForm{TextPattern(R"re(^(.+?)(?:'s)?\s+population$)re"), "how many people live in ", "", ""},
      BareForm{TextPattern(R"re(^(?:the\s+)?(.+?)\s+winner$)re"), "who won the ", "", ""},
      BareForm{TextPattern(R"re(^(.+?)(?:'s)?\s+history$)re"), "tell me about ", "", ""},
      BareForm{TextPattern(R"re(^(.+?)\s+explained$)re"), "how does ", "", " work"},
      BareForm{
          TextPattern(
              R"re(^(?:the\s+)?(capital|capital city|population|president|prime minister|ceo|founder|currency|language|official language|leader|king|queen|mayor|area|national anthem|flag)\s+of\s+(?:the\s+)?(.+)$)re"),
          "what is the ", " of ", ""},
  };
  return forms;
}

// The piece of the text as typed at a group's positions in the lowercased text, trimmed.
std::string_view typedPiece(const CharacterText& typed, const CharacterText& lowered, const TextPattern::Match& match,
                            std::size_t group) {
  const auto& range = match.group(group);
  if (!range) return {};
  return trimmingSpaces(typed.pieceAt(lowered, range->start, range->end));
}

}  // namespace

std::string dropLeadingFillers(std::string_view text) {
  std::string rest(text);
  bool removedAny = true;
  while (removedAny) {
    removedAny = false;
    for (const TextPattern& filler : leadingFillers()) {
      const auto match = filler.find(rest);
      if (!match) continue;
      const TextPattern::Range whole = *match->group(0);
      // A match that would leave nothing stays.
      if (whole.start < whole.end && whole.end < rest.size()) {
        rest.erase(whole.start, whole.end - whole.start);
        removedAny = true;
      }
    }
  }
  return std::string(trimmingSpaces(rest));
}

std::string unwrapIndirect(std::string_view text) {
  const CharacterText lowered(lowercased(text));
  const auto match = indirectQuestion().matchWhole(lowered.text());
  if (!match) return std::string(text);
  const CharacterText typed{std::string(text)};
  std::string direct(match->text(lowered.text(), 1));
  direct += ' ';
  direct += match->text(lowered.text(), 3);
  direct += ' ';
  direct += typedPiece(typed, lowered, *match, 2);
  return direct;
}

std::string expandBarePhrase(std::string_view text) {
  const CharacterText lowered(lowercased(text));
  const std::vector<std::string> words = RequestWords::words(lowered.text());
  if (words.size() < 2 || words.size() > 5) return std::string(text);
  if (lowered.text().find('?') != std::string::npos || !barePhrase().matchWhole(lowered.text())) {
    return std::string(text);
  }
  const bool hasCommandWord =
      std::any_of(words.begin(), words.end(), [](const std::string& word) { return commandWords().contains(word); });
  if (hasPersonalWord(words) || hasNotWorldPhrase(words) || hasCommandWord ||
      questionStarters().contains(words.front())) {
    return std::string(text);
  }
  const CharacterText typed{std::string(text)};
  for (const BareForm& form : bareForms()) {
    const auto match = form.pattern.matchWhole(lowered.text());
    if (!match) continue;
    std::string question(form.before);
    question += typedPiece(typed, lowered, *match, 1);
    if (match->groups.size() > 2) {
      question += form.between;
      question += typedPiece(typed, lowered, *match, 2);
    }
    question += form.after;
    return question;
  }
  if (words.size() <= 3) return "tell me about " + std::string(text);
  return std::string(text);
}

bool hasPersonalWord(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& word) { return personalWords().contains(word); });
}

bool hasNotWorldPhrase(const std::vector<std::string>& words) {
  return !RequestWords::matches(notWorldPhrases(), words).empty();
}

}  // namespace ostrin::WorldQuestions
