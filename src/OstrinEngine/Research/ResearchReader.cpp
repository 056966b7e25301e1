#include "OstrinEngine/Research/ResearchReader.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>

namespace ostrin::engine {
namespace {

constexpr std::size_t longestResearchRequest = 400;
constexpr std::size_t longestTopic = 120;

const std::set<std::string, std::less<>>& personalWords() {
  static const std::set<std::string, std::less<>> words{
      "my",          "our",         "your",     "mine",        "ours",       "these",    "this",
      "attached",    "selected",    "file",     "files",       "folder",     "folders",  "pdf",
      "pdfs",        "receipt",     "receipts", "invoice",     "invoices",   "spreadsheet", "spreadsheets",
      "screenshot",  "screenshots", "email",    "emails",      "inbox",      "notes",    "note",
      "meeting",     "meetings",    "desktop",  "downloads",   "disk",       "storage",  "battery"};
  return words;
}

const std::set<std::string, std::less<>>& researchStopWords() {
  static const std::set<std::string, std::less<>> words{
      "how",   "why",   "what",   "who",    "whom",  "whose", "when",   "where",  "whether", "which",  "do",
      "does",  "did",   "is",     "are",    "was",   "were",  "be",     "been",   "being",   "the",    "a",
      "an",    "of",    "on",     "about",  "over",  "to",    "for",    "in",     "into",    "we",     "us",
      "me",    "i",     "you",    "they",   "it",    "its",   "should", "could",  "would",   "can",    "will",
      "shall", "may",   "might",  "must",   "and",   "or",    "with",   "from",   "by",      "at",     "as",
      "that",  "those", "know",   "known",  "say",   "says",  "said",   "tell",   "really",  "actually", "exactly",
      "work",  "works"};
  return words;
}

const std::vector<std::string>& nearbyWords() {
  static const std::vector<std::string> words{"near", "nearby", "nearest", "closest", "near me", "directions",
                                              "open now"};
  return words;
}
const std::vector<std::string>& openWebWords() {
  static const std::vector<std::string> words{"search the web", "the web", "online", "the internet",
                                              "web search",     "google",  "brave"};
  return words;
}
const std::vector<std::string>& encyclopediaWords() {
  static const std::vector<std::string> words{"wikipedia", "wikidata"};
  return words;
}

constexpr std::array<std::string_view, 4> fillerPhrases{" over time ", " these days ", " nowadays ", " in general "};

bool isQuoteMark(std::int32_t c) {
  return c == '"' || c == '\'' || c == 0x201C || c == 0x201D || c == 0x2018 || c == 0x2019;
}
bool isTopicEdge(std::int32_t c) {
  return c < 0 || u_isUWhiteSpace(c) || isQuoteMark(c) || c == ',' || c == '.' || c == ';' || c == ':';
}
bool isSearchWordEdge(std::int32_t c) {
  return c < 0 || isQuoteMark(c) || c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}' || c == ',' ||
         c == '.' || c == ';' || c == ':' || c == '!' || c == '?';
}
bool isSentenceMark(char c) { return c == '.' || c == '?' || c == '!' || c == '\n' || c == ';'; }
bool isSpaceByte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The brief nouns with their articles and describing words, as the brief
// patterns share them.
const std::string briefNoun =
    R"((?:\b(?:an?|the|my|some)\s+)(?:(?:short|quick|brief|one[- ]page|two[- ]page|single[- ]page|1[- ]page|sourced|)"
    R"(well[- ]sourced|detailed|concise|simple|clear|little|research|written)\s+)*(?:brief|briefing|write[- ]?up|report|)"
    R"(profile|overview|explainer|one[- ]pager|backgrounder|fact ?sheet|primer|research note|summary))";

// The topic that follows a head: two or more characters, as few as may be,
// up to the end of its clause.
std::string withTopic(const std::string& head) {
  static const std::string topic = R"(((?:[^.?!;\n]|\.(?=\S)){2,}?))";
  static const std::string end =
      R"((?=\s*(?:[.?!;](?:\s|$)|\n|$|,\s*(?:and|then|as|in|with|for|please|so)\b|\s+(?:and|then)\s+(?:write|make|)"
      R"(save|put|give|turn|create|draft|send|keep|export|summari[sz]e|tell|show)\b|\s+as\s+(?:an?\s+)?(?:pdf|word|rtf|)"
      R"(markdown|document|doc|file|brief|one[- ]pager|report|page)\b|\s+in\s+(?:an?\s+)?(?:pdf|word|rtf|markdown|)"
      R"(document|doc|file|brief|one[- ]pager|single page|one page|page)\b|\s+into\s+(?:an?\s+)?(?:pdf|word|document|)"
      R"(brief|file)\b|\s+for\s+(?:my|me|our|us|the team|a talk|a meeting|a class|a presentation)\b|\s+with\s+)"
      R"((?:sources|citations|references|links|quotes)\b|\s+(?:on|to|in|into)\s+(?:my\s+|the\s+)?(?:desktop|documents|)"
      R"(downloads)\b|\s+please\b|\s+[-–—]\s)))";
  return head + topic + end;
}

struct FoundTopic {
  std::size_t start = 0;
  std::size_t end = 0;
  bool compares = false;
};

// One topic pattern: its compiled form and the group that holds the topic.
struct TopicPattern {
  std::unique_ptr<TextPattern> pattern;
  std::size_t group = 1;

  std::optional<TextPattern::Match> find(std::string_view text) const { return pattern->find(text); }
};

TopicPattern topicPattern(const std::string& head, std::size_t group = 1) {
  return TopicPattern{std::make_unique<TextPattern>(withTopic(head), TextPattern::Case::insensitive), group};
}

struct ResearchPatterns {
  TopicPattern compareWhat = topicPattern(
      R"(\bcompare\s+what\s+(?:wikipedia|wikidata|the web|the internet|the sources|sources)\s+(?:says|say|said|)"
      R"(writes|has)\s+(?:about|on)\s+)");
  TopicPattern comparing = topicPattern(R"(\bcompar(?:e|ing)\s+)");
  TopicPattern differencesBetween = topicPattern(R"(\b(?:the\s+)?differences?\s+between\s+)");
  TopicPattern whatIsKnown = topicPattern(
      R"(\bwhat\s+(?:(?:do|does|did)\s+(?:we|you|people|anyone|science|scientists|historians|experts|wikipedia|)"
      R"(wikidata|the sources|sources|the web)\s+(?:know|say|says|said|tell us|report|write)|is\s+known|is\s+said)\s+)"
      R"((?:about|on|of)\s+)");
  TopicPattern briefOn = topicPattern(
      briefNoun + R"(\s+(?:(comparing|that compares)|on|about|of|into|covering|regarding|that covers)\s+)", 2);
  TopicPattern briefMe = topicPattern(R"(\bbrief\s+(?:me|us)\s+(?:on|about)\s+)");
  TopicPattern researchTopic = topicPattern(R"((?:^|[.?!;]\s+|\b(?:and|then|please|you)\s+)research\s+(?!note\b))");
  TopicPattern writeUp = topicPattern(
      R"(\bwrite\s+up\s+(?:what\s+(?:wikipedia|wikidata|the web|the sources|sources)\s+(?:says|say|has)\s+)"
      R"((?:about|on)\s+)?)");
  TopicPattern plainQuestion = topicPattern(
      R"(\b(?:(?:who|what)\s+(?:is|was|are|were)|tell\s+me\s+about|(?:how|why|when|where)\s+(?:do|does|did|is|are|)"
      R"(was|were|has|have|can|could))\s+)");
  TextPattern briefWord{briefNoun + R"(\b|\bwrite\s+(?:it|this|them)\s+up\b)", TextPattern::Case::insensitive};
  TextPattern briefWordAtEnd{briefNoun + R"((?=\s*(?:[.?!;,]|$|\s+(?:with|for|that|as|in|to|please)\b)))",
                             TextPattern::Case::insensitive};
  TextPattern withSources{R"(\b(?:with\s+(?:sources|citations|references)|sourced|cite\s+(?:the\s+|your\s+|its\s+)?)"
                          R"(sources)\b)",
                          TextPattern::Case::insensitive};
  TextPattern onePage{R"(\b(?:(?:one|1|single)[- ]page|one[- ]pager|a\s+page|half\s+a\s+page|short|quick)\b)",
                      TextPattern::Case::insensitive};
};

const ResearchPatterns& researchPatterns() {
  static const ResearchPatterns patterns;
  return patterns;
}

std::optional<FoundTopic> foundBy(const TopicPattern& pattern, std::string_view text, bool compares) {
  const auto match = pattern.find(text);
  if (!match || !match->group(pattern.group)) return std::nullopt;
  const TextPattern::Range range = *match->group(pattern.group);
  return FoundTopic{range.start, range.end, compares};
}

std::optional<FoundTopic> findTopic(std::string_view text) {
  const ResearchPatterns& p = researchPatterns();
  if (auto found = foundBy(p.compareWhat, text, true)) return found;
  if (p.briefWord.find(text) || p.withSources.find(text)) {
    if (auto found = foundBy(p.comparing, text, true)) return found;
    if (auto found = foundBy(p.differencesBetween, text, true)) return found;
  }
  if (auto found = foundBy(p.whatIsKnown, text, false)) return found;
  if (const auto match = p.briefOn.find(text); match && match->group(2)) {
    const TextPattern::Range range = *match->group(2);
    return FoundTopic{range.start, range.end, match->group(1).has_value()};
  }
  for (const TopicPattern* pattern : {&p.briefMe, &p.researchTopic, &p.writeUp}) {
    if (auto found = foundBy(*pattern, text, false)) return found;
  }
  if (p.briefWordAtEnd.find(text) || p.withSources.find(text)) return foundBy(p.plainQuestion, text, false);
  return std::nullopt;
}

std::vector<std::string> splitTopics(std::string_view topic) {
  const TextPattern separator(
      R"(\s*(?:,\s*(?:and\s+)?|\s+and\s+|\s+vs\.?\s+|\s+versus\s+|\s+with\s+|\s+to\s+|\s+against\s+)\s*)",
      TextPattern::Case::insensitive);
  std::vector<std::string> parts;
  std::size_t from = 0;
  const auto keep = [&](std::string_view piece) {
    const std::string_view trimmed = trimmingWhere(piece, isTopicEdge);
    if (!trimmed.empty()) parts.emplace_back(trimmed);
  };
  for (const TextPattern::Match& match : separator.findAll(topic)) {
    const TextPattern::Range range = *match.group(0);
    keep(topic.substr(from, range.start - from));
    from = range.end;
  }
  keep(topic.substr(from));
  if (parts.size() < 2) return {std::string(topic)};
  return parts;
}

bool asksNearbyOrWeather(std::string_view piece, const ResearchReader::SourcesNeeded& sourcesNeeded) {
  const auto sources = sourcesNeeded ? sourcesNeeded(piece) : std::vector<WebSource>{};
  if (std::find(sources.begin(), sources.end(), WebSource::weather) != sources.end()) return true;
  return !RequestWords::matches(nearbyWords(), RequestWords::words(piece)).empty();
}

std::string questionSentence(std::string_view text, std::size_t topicStart, std::size_t topicEnd) {
  std::size_t start = 0;
  for (std::size_t at = topicStart; at > 0; --at) {
    if (isSentenceMark(text[at - 1]) && at < text.size() && isSpaceByte(text[at])) {
      start = at;
      break;
    }
  }
  std::size_t end = text.size();
  for (std::size_t at = topicEnd; at < text.size(); ++at) {
    if (!isSentenceMark(text[at])) continue;
    end = text[at] == '\n' ? at : at + 1;
    break;
  }
  return std::string(trimmingSpacesAndLineBreaks(text.substr(start, end - start)));
}

std::optional<std::string> destination(std::string_view text, std::size_t topicStart, std::size_t topicEnd,
                                       const std::vector<ResearchReader::Place>& places) {
  const TextPattern placePattern(R"(\b(?:on|to|in|into)\s+(?:my\s+|the\s+)?(\w+)\b)", TextPattern::Case::insensitive);
  for (const TextPattern::Match& match : placePattern.findAll(text)) {
    const TextPattern::Range range = *match.group(0);
    if (range.start < topicEnd && topicStart < range.end) continue;
    const std::string named = lowercased(match.text(text, 1));
    for (const ResearchReader::Place& place : places) {
      if (lowercased(place.name) == named) return place.path;
    }
  }
  return std::nullopt;
}

std::string formatName(DocumentFormat format) {
  return replacingAll(replacingAll(phrase(format), "an ", ""), "a ", "");
}

}  // namespace

std::vector<Chip> ResearchReading::chips() const {
  std::string words;
  for (const Topic& topic : topics) words += (words.empty() ? "" : " \u00B7 ") + topic.words;
  return {Chip{compares ? "Compare" : "Research", words},
          Chip{"Write", "Sourced brief, " + formatName(format) + (onePage ? ", one page" : "")}};
}

std::string ResearchReading::topicTitle() const {
  std::string title;
  for (std::size_t index = 0; index < topics.size(); ++index) {
    if (index > 0) title += index + 1 == topics.size() ? " and " : ", ";
    title += topics[index].words;
  }
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(title);
  if (text.isEmpty()) return title;
  const UChar32 first = text.char32At(0);
  icu::UnicodeString upper;
  upper += u_toupper(first);
  text.replace(0, U16_LENGTH(first), upper);
  std::string written;
  text.toUTF8String(written);
  return written;
}

std::string ResearchReader::searchWords(std::string_view piece) {
  std::string text(1, ' ');
  text.append(piece).push_back(' ');
  for (const std::string_view filler : fillerPhrases) {
    text = TextPattern(TextPattern::escaped(filler), TextPattern::Case::insensitive).replacingAll(text, " ");
  }
  static const TextPattern whiteSpace(R"(\S+)");
  std::vector<std::string> kept;
  for (const TextPattern::Match& match : whiteSpace.findAll(text)) {
    const std::string_view word = trimmingWhere(match.text(text, 0), isSearchWordEdge);
    if (!word.empty() && !researchStopWords().contains(lowercased(word))) kept.emplace_back(word);
  }
  if (kept.empty()) {
    for (const TextPattern::Match& match : whiteSpace.findAll(piece)) kept.emplace_back(match.text(piece, 0));
  }
  std::string joined;
  for (const std::string& word : kept) joined += (joined.empty() ? "" : " ") + word;
  const CharacterText characters(joined);
  return std::string(characters.prefix(longestTopic));
}

std::optional<ResearchReading> ResearchReader::read(std::string_view request, const std::vector<Place>& places,
                                                    const SourcesNeeded& sourcesNeeded) {
  const std::string_view text = trimmingSpacesAndLineBreaks(request);
  if (text.empty() || characterCount(text) > longestResearchRequest) return std::nullopt;
  const auto found = findTopic(text);
  if (!found) return std::nullopt;
  const std::string_view topic = text.substr(found->start, found->end - found->start);

  static const TextPattern versus(R"(\s(?:vs\.?|versus)\s)", TextPattern::Case::insensitive);
  std::vector<std::string> pieces{std::string(topic)};
  if (found->compares || versus.find(topic)) pieces = splitTopics(topic);

  ResearchReading reading;
  for (const std::string& piece : pieces) {
    const std::string words(trimmingWhere(piece, isTopicEdge));
    if (words.empty() || characterCount(words) > longestTopic) return std::nullopt;
    for (const std::string& word : RequestWords::words(words)) {
      if (personalWords().contains(word)) return std::nullopt;
    }
    if (asksNearbyOrWeather(words, sourcesNeeded)) return std::nullopt;
    ResearchReading::Topic made{words, searchWords(words)};
    if (made.search.empty()) return std::nullopt;
    reading.topics.push_back(std::move(made));
  }
  if (reading.topics.empty() || reading.topics.size() > 3) return std::nullopt;

  reading.question = questionSentence(text, found->start, found->end);
  reading.compares = reading.topics.size() > 1;
  reading.format = requestedFormat(text).value_or(DocumentFormat::pdf);
  reading.onePage = researchPatterns().onePage.find(text).has_value();
  reading.place = destination(text, found->start, found->end, places);
  const std::vector<std::string> rest =
      RequestWords::words(std::string(text.substr(0, found->start)) + " " + std::string(text.substr(found->end)));
  if (!RequestWords::matches(openWebWords(), rest).empty()) {
    reading.named = WebSource::openWeb;
  } else if (!RequestWords::matches(encyclopediaWords(), rest).empty()) {
    reading.named = WebSource::facts;
  }
  return reading;
}

}  // namespace ostrin::engine
