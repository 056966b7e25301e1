#include "OstrinEngine/Driver/Continuing.hpp"

#include "OstrinEngine/Answers/CodeAnswers.hpp"
#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <map>
#include <set>

namespace ostrin::engine {
namespace {

using Words = std::set<std::string, std::less<>>;
using List = std::vector<std::string>;

const Words& leadWords() {
  static const Words words{"now", "then", "ok",  "okay", "and", "please", "also", "can",
                           "could", "would", "will", "you", "pls", "just", "so"};
  return words;
}
const Words& appVerbs() {
  static const Words words{"quit", "close", "hide", "open", "launch", "reopen"};
  return words;
}
const Words& appPointers() {
  static const Words words{"it", "that", "this"};
  return words;
}
constexpr std::string_view appPhrases[] = {"the app", "that app", "it", "that", "this"};
const Words& itemPointers() {
  static const Words words{"it", "them", "those", "these", "both", "that", "this"};
  return words;
}
const std::map<std::string, std::size_t, std::less<>>& ordinalPositions() {
  static const std::map<std::string, std::size_t, std::less<>> positions{
      {"first", 0}, {"1st", 0}, {"second", 1}, {"2nd", 1}, {"third", 2}, {"3rd", 2}, {"fourth", 3}, {"fifth", 4}};
  return positions;
}
const Words& pictureExtensions() {
  static const Words words{"png", "jpg", "jpeg", "heic", "heif", "tiff", "tif", "gif", "webp", "bmp"};
  return words;
}
const Words& fileVerbs() {
  static const Words words{
      "open",   "copy",   "move",     "put",     "delete",  "remove",   "trash",  "rename", "send",     "email",
      "attach", "share",  "show",     "read",    "get",     "bin",      "ditch",  "toss",   "dump",     "chuck",
      "junk",   "erase",  "discard",  "clear",   "wipe",    "nuke",     "scrap",  "rm",     "mv",       "cp",
      "pop",    "stick",  "place",    "transfer", "shift",  "drop",     "backup", "back",   "archive",  "throw",
      "summarize", "summarise", "print", "duplicate", "zip", "compress", "organize", "organise", "sort", "group",
      "file",   "create", "make",     "gather",  "collect", "tidy",     "arrange", "store", "keep"};
  return words;
}
const Words& tidyVerbs() {
  static const Words words{"tidy", "organize", "organise", "clean", "sort", "declutter", "arrange", "empty"};
  return words;
}
const Words& namingVerbs() {
  static const Words words{"rename", "call", "name"};
  return words;
}
const Words& placeWords() {
  static const Words words{"desktop", "documents", "downloads", "folder", "folders", "trash", "icloud"};
  return words;
}
const std::map<std::string, std::string, std::less<>>& kindWords() {
  static const std::map<std::string, std::string, std::less<>> kinds{
      {"installer", "installer"},       {"installers", "installer"},     {"dmg", "installer"},
      {"pkg", "installer"},             {"pdf", "pdf"},                  {"pdfs", "pdf"},
      {"photo", "photo"},               {"photos", "photo"},             {"picture", "photo"},
      {"pictures", "photo"},            {"image", "photo"},              {"images", "photo"},
      {"video", "video"},               {"videos", "video"},             {"movie", "video"},
      {"movies", "video"},              {"song", "song"},                {"songs", "song"},
      {"spreadsheet", "spreadsheet"},   {"spreadsheets", "spreadsheet"}, {"presentation", "presentation"},
      {"presentations", "presentation"}, {"document", "document"},       {"documents", "document"},
      {"doc", "document"},              {"docs", "document"},            {"zip", "zip"},
      {"zips", "zip"},                  {"screenshot", "screenshot"},    {"screenshots", "screenshot"}};
  return kinds;
}
const std::map<std::string, Words, std::less<>>& extensionsOfKinds() {
  static const std::map<std::string, Words, std::less<>> extensions{
      {"installer", {"dmg", "pkg", "mpkg"}},
      {"pdf", {"pdf"}},
      {"photo", {"jpg", "jpeg", "png", "heic", "gif", "webp", "tiff"}},
      {"video", {"mov", "mp4", "m4v", "avi", "mkv"}},
      {"song", {"mp3", "m4a", "wav", "aiff", "flac"}},
      {"spreadsheet", {"xlsx", "xls", "numbers", "csv"}},
      {"presentation", {"key", "pptx", "ppt"}},
      {"document", {"doc", "docx", "pages", "rtf", "txt", "md", "pdf"}},
      {"zip", {"zip"}}};
  return extensions;
}
const Words& fileNouns() {
  static const Words words{"pdf",    "pdfs",    "photo",        "photos",        "picture",     "pictures",
                           "image",  "images",  "screenshot",   "screenshots",   "document",    "documents",
                           "doc",    "docs",    "file",         "files",         "installer",   "installers",
                           "video",  "videos",  "movie",        "movies",        "song",        "songs",
                           "spreadsheet", "spreadsheets", "presentation", "presentations", "note", "notes",
                           "receipt", "receipts", "invoice",    "invoices",      "cv",          "resume",
                           "lease",  "contract", "contracts",   "report",        "reports",     "zip",
                           "dmg",    "pkg",     "txt"};
  return words;
}
const Words& questionWords() {
  static const Words words{"what", "who", "where", "when", "how", "why", "which", "is",
                           "was",  "are", "were",  "does", "did", "do",  "can",   "tell"};
  return words;
}
const Words& personPointers() {
  static const Words words{"he", "she", "him", "her", "his", "it", "its", "they", "them", "their"};
  return words;
}
const Words& herSubjectWords() {
  static const Words words{"in", "on", "at", "to", "for", "from", "with", "about", "and", "or", "now", "today"};
  return words;
}
const std::map<std::string, std::string, std::less<>>& shortFollowUps() {
  static const std::map<std::string, std::string, std::less<>> frames{
      {"age", "how old is {}"},          {"how old", "how old is {}"},
      {"height", "how tall is {}"},      {"how tall", "how tall is {}"},
      {"born", "when was {} born"},      {"birthday", "when was {} born"},
      {"population", "how many people live in {}"},
      {"net worth", "what is {}'s net worth"}, {"worth", "what is {}'s net worth"},
      {"wife", "who is {}'s wife"},      {"husband", "who is {}'s husband"},
      {"kids", "how many children does {} have"}, {"children", "how many children does {} have"}};
  return frames;
}
constexpr std::string_view placePrepositions[] = {"near", "in", "around", "by", "at"};
const Words& chatWords() {
  static const Words words{"really", "seriously", "sure", "ok",    "okay",  "thanks", "why", "huh",  "what",
                           "wow",    "cool",      "nice", "yes",   "no",    "more",   "else", "again", "sorry",
                           "me",     "you",       "it",   "that",  "this",  "them",   "source", "sources"};
  return words;
}
const Words& photoNouns() {
  static const Words words{"photo", "photos", "picture", "pictures", "pics", "selfies", "screenshots", "videos"};
  return words;
}

constexpr std::string_view photoActions[] = {
    R"re(\balbum\b)re",
    R"re(\b(?:air\s?drop|airdrop)\b)re",
    R"re(\bsend\b.*\bto\s+(?:my|the)\s+(?:iphone|phone|ipad|mac)\b)re",
    R"re(^(?:(?:now|then|and|ok|okay|please|can you|could you)\s+)*share\b)re",
    R"re(\b(?:copy|copies|export|save|put|move|stick|drop)\b.*\b(?:folder|desktop|documents|downloads)\b)re",
    R"re(\b(?:open|show|see|view)\b.*\bin\s+(?:the\s+)?photos\b)re",
    R"re(^(?:(?:now|then|and|ok|okay|please|can you|could you)\s+)*open\s+(?:them|these|those|it|all of them)\b)re",
};

bool hasAny(const List& words, const Words& set) {
  return std::any_of(words.begin(), words.end(), [&](const auto& word) { return set.contains(word); });
}

bool has(const List& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

std::string withLines(std::string_view first, const List& lines) {
  std::string text(first);
  for (const auto& line : lines) text += "\n" + line;
  return text;
}

std::string lowercasedExtension(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return "";
  return lowercased(name.substr(dot + 1));
}

std::vector<std::size_t> ordinalPicks(const List& words) {
  std::vector<std::size_t> picks;
  for (const auto& word : words) {
    if (const auto found = ordinalPositions().find(word); found != ordinalPositions().end()) picks.push_back(found->second);
  }
  return picks;
}

// The text from the character where `lower`'s bytes at `offset` begin.
std::string_view fromCharacterOf(std::string_view text, std::string_view lower, std::size_t offset) {
  const CharacterText lowerText{std::string(lower)};
  const CharacterText original{std::string(text)};
  const std::size_t at = lowerText.characterAt(offset);
  const std::size_t begin = at == 0 ? 0 : original.prefix(at).size();
  return text.substr(begin);
}

// The remembered subject put into a short follow-up's frame or into the
// remembered frame ("what about Lyon").
std::optional<std::string> subjectStep(std::string_view core, std::string_view lower, const List& words,
                                       const std::string& stripped, const TurnContext& previous) {
  if (previous.subject) {
    if (previous.frame && words.size() <= 2) {
      if (const auto frame = shortFollowUps().find(text::joined(words, " ")); frame != shortFollowUps().end()) {
        return replacingAll(frame->second, "{}", *previous.subject);
      }
    }
    // A question about the person the subject names is read further on.
    if (Continuing::beginsWithQuestionWord(stripped) && hasAny(RequestWords::words(stripped), personPointers())) {
      return std::nullopt;
    }
  }
  if (!previous.frame) return std::nullopt;
  const auto match = text::pattern(R"re(^(?:and|what about|how about|and what about|what of|same for)\s+(.+)$)re").find(lower);
  if (!match) return std::nullopt;
  std::string x(fromCharacterOf(core, lower, match->group(1)->start));
  const std::string& frame = *previous.frame;
  const auto hole = frame.find("{}");
  std::string head = hole == std::string::npos ? frame : frame.substr(0, hole);
  const std::string tail = hole == std::string::npos ? "" : frame.substr(hole + 2);
  const std::string lowerX = lowercased(x);
  const bool placed = std::any_of(std::begin(placePrepositions), std::end(placePrepositions),
                                  [&](std::string_view preposition) { return lowerX.starts_with(std::string(preposition) + " "); });
  if (placed) {
    auto pieces = text::split(head, " ");
    while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    if (!pieces.empty() && std::find(std::begin(placePrepositions), std::end(placePrepositions),
                                     lowercased(pieces.back())) != std::end(placePrepositions)) {
      pieces.pop_back();
    }
    head = text::joined(pieces, " ") + " ";
  }
  if (previous.subject) {
    const auto in = lowercased(*previous.subject).rfind(" in ");
    if (in != std::string::npos && !text::contains(x, R"re((?i)\s(?:in|near)\s)re") && !lowerX.starts_with("in ")) {
      x += previous.subject->substr(in);
    }
  }
  return head + x + tail;
}

std::optional<std::string> appStep(std::string_view core, const List& words, const std::string& first,
                                   const TurnContext& previous) {
  if (previous.apps.empty() || !appVerbs().contains(first)) return std::nullopt;
  const bool endsWithTheApp = words.size() >= 2 && words[words.size() - 2] == "the" && words.back() == "app";
  if (!hasAny(words, appPointers()) && !endsWithTheApp) return std::nullopt;
  for (const auto phrase : appPhrases) {
    const TextPattern& pattern = text::pattern("(?i)\\b" + std::string(phrase) + "\\b");
    if (pattern.find(core)) return pattern.replacingFirst(core, TextPattern::literalReplacement(previous.apps.back()));
  }
  return std::nullopt;
}

std::optional<std::string> fileStep(std::string_view core, std::string_view lower, const List& words,
                                    const std::string& first, const TurnContext& previous) {
  const List& files = previous.files;
  if (files.empty()) return std::nullopt;
  const auto picks = ordinalPicks(words);
  const bool pointsAtOne = hasAny(words, itemPointers()) || !picks.empty() || has(words, "last");
  if (pointsAtOne && text::contains(lower, R"re(\b(?:wallpaper|desktop background|desktop picture|background)\b)re")) {
    List pictures;
    for (const auto& file : files) {
      if (pictureExtensions().contains(lowercasedExtension(file))) pictures.push_back(file);
    }
    if (!picks.empty() && picks.front() < pictures.size()) return std::string(core) + "\n" + pictures[picks.front()];
    if (picks.empty() && !pictures.empty()) return std::string(core) + "\n" + pictures.back();
  }
  if (auto moved = Continuing::moveShownFiles(core, files)) return moved;
  if (fileVerbs().contains(first)) {
    std::optional<std::size_t> position;
    if (!picks.empty()) {
      position = picks.front();
    } else if (has(words, "last") && has(words, "one")) {
      position = files.size() - 1;
    }
    const bool namesItem = has(words, "one") || has(words, "file") || has(words, "item") || !picks.empty();
    if (position && *position < files.size() && namesItem) {
      const std::string rewritten =
          text::pattern(
              R"re((?i)\b(?:the\s+)?(?:very\s+)?(?:first|1st|second|2nd|third|3rd|fourth|fifth|last)(?:\s+(?!(?:to|into|in|on|onto|from|and|as|with)\b)[\w.-]+)?)re")
              .replacingAll(core, "it");
      return rewritten + "\n" + files[*position];
    }
  }
  const bool tidyHere = tidyVerbs().contains(first) && Continuing::namesPlace(words) && !hasAny(words, itemPointers());
  std::string tested(lower);
  if (namingVerbs().contains(first)) tested = text::pattern(R"re(\s+(?:to|as)\s+.*$)re").replacingFirst(lower, "");
  if (!tidyHere && fileVerbs().contains(first) && (hasAny(words, itemPointers()) || !Continuing::namesFile(tested))) {
    return withLines(core, files);
  }
  const bool grouping = hasAny(words, fileVerbs()) || has(words, "stick") || has(words, "folder") ||
                        lower.find("one place") != std::string_view::npos;
  if (grouping && (has(words, "them") || has(words, "those") || has(words, "these") || has(words, "both"))) {
    return withLines(core, files);
  }
  if (fileVerbs().contains(first) && has(words, "the") && !Continuing::namesPlace(words)) {
    if (const auto kind = Continuing::kindNamed(words)) {
      const auto ofKind = Continuing::filesOfKind(files, *kind);
      if (!ofKind.empty()) return withLines(core, ofKind);
    }
  }
  return std::nullopt;
}

std::optional<std::string> personStep(std::string_view core, const std::string& stripped, const TurnContext& previous) {
  if (!previous.subject || !Continuing::beginsWithQuestionWord(stripped)) return std::nullopt;
  const std::string& subject = *previous.subject;
  const std::size_t strippedLength = characterCount(stripped);
  const CharacterText original{std::string(core)};
  const std::string rest(original.suffix(original.count() - std::min(strippedLength, original.count())));
  const auto words = RequestWords::words(stripped);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::optional<std::string> replacement;
    if (word == "he" || word == "she" || word == "him" || word == "they" || word == "them" || word == "it") {
      replacement = subject;
    } else if (word == "his" || word == "their" || word == "its") {
      replacement = subject + "'s";
    } else if (word == "her") {
      replacement = i + 1 == words.size() || herSubjectWords().contains(words[i + 1]) ? subject : subject + "'s";
    }
    if (replacement) return Continuing::substitute(word, *replacement, rest);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Continuing::referenceBack(std::string_view core, std::string_view lower, const TurnContext& previous,
                                         bool asks) {
  const auto words = RequestWords::words(lower);
  if (words.empty()) return std::nullopt;
  // A reply that the answers made by code answer is a request of its own; the
  // clock, zone and locale change what they say, never whether they answer.
  if (answerByCode(core, Date{}, TimeZone{"UTC"}, Locale{"en_US"}, Abilities{"zip"}, std::nullopt)) return std::nullopt;

  if (!previous.photos.empty() && actsOnShownPhotos(lower, words)) return withLines(core, previous.photos);

  const std::string stripped = text::pattern(R"re(^(?:and|so|ok|okay|also|then)\s+)re").replacingFirst(lower, "");
  if (auto framed = subjectStep(core, lower, words, stripped, previous)) return framed;

  const auto lead = std::find_if(words.begin(), words.end(), [](const auto& word) { return !leadWords().contains(word); });
  const std::string first = lead == words.end() ? words.front() : *lead;
  if (auto app = appStep(core, words, first, previous)) return app;
  if (auto file = fileStep(core, lower, words, first, previous)) return file;
  if (auto person = personStep(core, stripped, previous)) return person;

  if (previous.frame && previous.frame->find("{}") != std::string::npos && asks && words.size() <= 3 &&
      !beginsWithQuestionWord(lower) && !hasAny(words, chatWords()) && !namesFile(lower)) {
    return replacingAll(*previous.frame, "{}", std::string(core));
  }
  return std::nullopt;
}

std::optional<Continuing::SubjectAndFrame> Continuing::subjectAndFrame(std::string_view request, std::string_view intent,
                                               const std::vector<WebSource>& sources) {
  const std::string line(text::trimmedOfWhiteSpaceAnd(RequestWords::firstLine(request), U"?!."));
  const std::string lower = lowercased(line);
  if ((intent == "mac_status" || intent == "manage_storage") &&
      RequestWords::hasWord(lower, {"space", "disk", "storage", "drive"})) {
    return SubjectAndFrame{"my disk space", std::nullopt};
  }
  if (sources.empty() || (sources.front() != WebSource::weather && sources.front() != WebSource::places)) {
    return std::nullopt;
  }
  for (const std::string_view separator : {" near ", " around ", " close to ", " by ", " in "}) {
    const auto at = lower.rfind(separator);
    if (at == std::string::npos) continue;
    const std::size_t end = at + separator.size();
    const std::string_view upTo = fromCharacterOf(line, lower, end);
    const std::string after(text::trimmedOfWhiteSpace(upTo));
    if (after.empty() || RequestWords::words(after).size() > 8) continue;
    const std::string frame = line.substr(0, line.size() - upTo.size()) + "{}";
    return SubjectAndFrame{after, frame};
  }
  return std::nullopt;
}

std::optional<std::string> Continuing::moveShownFiles(std::string_view core, const std::vector<std::string>& files) {
  std::string text(core);
  for (const std::string_view arrow : {"-->", "->", "\u2192", "=>"}) text = replacingAll(text, arrow, " to ");
  text = text::pattern(R"re(\s+)re").replacingAll(text, " ");
  text = std::string(text::trimmed(text, U" .!?"));
  const std::string lower = lowercased(text);
  std::string place;
  std::string ordinal;
  if (const auto match =
          text::pattern(
              R"re(^(?:(all|all of them|them all|them|those|these|the lot|everything|both|(?:the )?(first|second|third|fourth|fifth|1st|2nd|3rd|4th|5th|last)(?: one| file)?)\s+)?(?:to|into|onto|in)\s+((?:the |my )?(?:desktop|documents|downloads)(?:/[^/]+)*(?: folder)?|(?:a |an |one )?(?:new |single |separate )?folder(?: called| named)? .+|(?:the |my )?(?:desktop|documents|downloads) .+)$)re")
              .find(lower)) {
    place = std::string(match->text(lower, 3));
    ordinal = std::string(match->text(lower, 2));
  } else if (const auto path = text::pattern(R"re(^((?:desktop|documents|downloads)/[^/]+(?:/[^/]+)*)$)re").find(lower)) {
    place = std::string(path->text(lower, 1));
  } else {
    return std::nullopt;
  }
  const auto at = lower.rfind(place);
  const std::string_view fromPlace = fromCharacterOf(text, lower, at);
  const std::string_view afterPlace = fromCharacterOf(text, lower, at + place.size());
  const std::string written(fromPlace.substr(0, fromPlace.size() - afterPlace.size()));
  const std::string preposition =
      written.find('/') != std::string::npos || lowercased(written).find("folder") != std::string::npos ? "into" : "to";
  if (!ordinal.empty()) {
    static const std::map<std::string, std::size_t, std::less<>> positions{
        {"first", 0}, {"1st", 0}, {"second", 1}, {"2nd", 1}, {"third", 2}, {"3rd", 2},
        {"fourth", 3}, {"4th", 3}, {"fifth", 4}, {"5th", 4}};
    const std::size_t position = ordinal == "last" ? files.size() - 1 : positions.at(ordinal);
    if (files.empty() || position >= files.size()) return std::nullopt;
    return "move it " + preposition + " " + written + "\n" + files[position];
  }
  return withLines("move them " + preposition + " " + written, files);
}

bool Continuing::actsOnShownPhotos(std::string_view lowercased, const std::vector<std::string>& words) {
  if (hasAny(words, photoNouns()) && text::contains(lowercased, R"re(\b(?:from|in|of|at|with)\s+(?:my|the|our)?\s*\w+)re") &&
      !text::contains(lowercased, R"re(\b(?:them|these|those|all of them)\b)re")) {
    return false;
  }
  return std::any_of(std::begin(photoActions), std::end(photoActions),
                     [&](std::string_view source) { return text::contains(lowercased, source); });
}

bool Continuing::beginsWithQuestionWord(std::string_view text) {
  const auto words = RequestWords::words(text);
  return !words.empty() && questionWords().contains(words.front());
}

bool Continuing::namesPlace(const std::vector<std::string>& words) {
  return hasAny(words, placeWords());
}

bool Continuing::namesFile(std::string_view text) {
  return hasAny(RequestWords::words(text), fileNouns()) || text::contains(text, R"re(\b[\w-]+\.[a-z0-9]{2,5}\b)re");
}

std::optional<std::string> Continuing::kindNamed(const std::vector<std::string>& lowercasedWords) {
  for (const auto& word : lowercasedWords) {
    if (const auto kind = kindWords().find(word); kind != kindWords().end()) return kind->second;
  }
  return std::nullopt;
}

bool Continuing::fileMatchesKind(std::string_view kind, std::string_view path) {
  if (kind == "screenshot") {
    const std::string_view name = path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1);
    return name.starts_with("Screenshot ") || name.starts_with("Screen Shot ");
  }
  const auto extensions = extensionsOfKinds().find(kind);
  return extensions != extensionsOfKinds().end() && extensions->second.contains(lowercasedExtension(path));
}

std::vector<std::string> Continuing::filesOfKind(const std::vector<std::string>& paths, std::string_view kind) {
  std::vector<std::string> matching;
  for (const auto& path : paths) {
    if (fileMatchesKind(kind, path)) matching.push_back(path);
  }
  return matching;
}

}  // namespace ostrin::engine
