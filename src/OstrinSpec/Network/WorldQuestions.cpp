#include "OstrinSpec/Network/WorldQuestions.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

namespace ostrin::WorldQuestions {
namespace {

using WordSet = std::unordered_set<std::string_view>;
using Asks = WorldQuestion::Asks;

// clang-format off
const WordSet& superlatives() {
  static const WordSet set{
      "tallest", "highest", "biggest", "largest", "longest", "deepest", "oldest", "youngest", "fastest", "smallest",
      "richest", "wealthiest", "most", "least", "first", "last", "greatest", "hottest", "coldest", "heaviest",
      "busiest", "strongest", "smartest", "earliest", "latest", "only"};
  return set;
}

// The last words of "when was X built" and "where was X born".
const WordSet& eventVerbs() {
  static const WordSet set{
      "born", "built", "founded", "invented", "made", "created", "released", "written", "discovered", "established",
      "opened", "launched", "completed", "formed", "died", "die", "start", "started", "end", "ended", "happen",
      "happened", "begin", "began", "fall", "fell", "sink", "sank", "signed", "painted", "published", "elected",
      "assassinated", "killed", "introduced", "abolished", "finished", "first", "won", "win", "designed", "composed",
      "filmed", "buried", "located", "from", "raised", "crowned", "inaugurated", "destroyed", "erected",
      "constructed", "named"};
  return set;
}

// Heads too vague to be the attribute of "the A of B".
const WordSet& vagueHeads() {
  static const WordSet set{
      "kind", "type", "sort", "made", "part", "one", "some", "all", "most", "lot", "lots", "out", "full"};
  return set;
}

// Words that alone make no subject.
const WordSet& subjectFillers() {
  static const WordSet set{
      "a", "an", "the", "he", "she", "him", "her", "they", "them", "his", "their", "its", "who", "what", "which",
      "something", "anything", "everything", "someone", "anyone", "everyone", "love", "life"};
  return set;
}
// clang-format on

const TextPattern& emphasis() {
  static const TextPattern pattern(
      R"re(^(?i:(what|who|where)\s+(?:actually|exactly|really|even)\s+(is|was|are|were)\b))re");
  return pattern;
}

const TextPattern& tellMeOpening() {
  static const TextPattern pattern(
      R"re(^(?:tell\s+(?:me|us)\s+(?:a\s+(?:bit|little)\s+|more\s+|something\s+|everything\s+)?about|what\s+do\s+you\s+know\s+about|what\s+can\s+you\s+tell\s+(?:me|us)\s+about|give\s+(?:me|us)\s+(?:some\s+)?(?:info|information|facts)\s+(?:on|about))\s+)re");
  return pattern;
}

// The question as written (Q) beside its lowercased form (L), which the
// patterns read; pieces are cut from Q at the same characters.
struct Asked {
  CharacterText written;
  CharacterText lowered;

  std::size_t startOf(const TextPattern::Range& range) const { return lowered.characterAt(range.start); }
  std::size_t endOf(const TextPattern::Range& range) const { return lowered.characterAt(range.end); }
};

// The common form: the subject is the group's piece of Q, trimmed; the frame
// is Q with that piece replaced by "{}".
std::optional<WorldQuestion> formed(const Asked& q, const TextPattern::Match& match, std::size_t group, Asks asks,
                                    std::int64_t sentences, bool isPlace = false) {
  const auto& range = match.group(group);
  if (!range) return std::nullopt;
  const std::size_t from = q.startOf(*range);
  const std::size_t to = q.endOf(*range);
  WorldQuestion question;
  question.subject = std::string(trimmingSpaces(q.written.piece(from, to)));
  question.topic = withoutArticle(question.subject);
  question.frame = std::string(q.written.prefix(from)) + "{}" + std::string(q.written.suffix(to));
  question.asks = asks;
  question.sentences = sentences;
  question.isPlace = isPlace;
  return question;
}

std::optional<WorldQuestion> readAge(const Asked& q) {
  static const TextPattern pattern(
      R"re(^how\s+old\s+(?:is|was|are|were)\s+(.+?)(?:\s+(?:now|today|these\s+days|when\s+(?:he|she|they|it)\s+died|when\s+(?:he|she|they)\s+passed(?:\s+away)?|at\s+(?:his|her|their)\s+death))?$)re");
  const auto match = pattern.matchWhole(q.lowered.text());
  if (!match) return std::nullopt;
  return formed(q, *match, 1, Asks::age, 2);
}

std::optional<WorldQuestion> readMeasure(const Asked& q) {
  static const TextPattern people(R"re(^how\s+many\s+people\s+(?:live|lived)\s+in\s+(.+)$)re");
  static const TextPattern measure(
      R"re(^how\s+(?:tall|big|high|long|deep|heavy|large|wide|fast|heavy|massive|hot|far\s+away|old)\s+(?:is|was|are|were)\s+(?:a\s+|an\s+)?(.+)$)re");
  auto match = people.matchWhole(q.lowered.text());
  if (!match) match = measure.matchWhole(q.lowered.text());
  if (!match) return std::nullopt;
  return formed(q, *match, 1, Asks::detail, 2);
}

// The last word, capture 2, must tell of an event.
std::optional<WorldQuestion> readEvent(const Asked& q, const TextPattern& pattern) {
  const auto match = pattern.matchWhole(q.lowered.text());
  if (!match || !eventVerbs().contains(match->text(q.lowered.text(), 2))) return std::nullopt;
  return formed(q, *match, 1, Asks::detail, 2);
}

std::optional<WorldQuestion> readWhen(const Asked& q) {
  static const TextPattern pattern(
      R"re(^(?:when|what\s+year|in\s+what\s+year|which\s+year)\s+(?:was|were|is|did|does)\s+(.+?)\s+([a-z]+)$)re");
  return readEvent(q, pattern);
}

std::optional<WorldQuestion> readWhereEvent(const Asked& q) {
  static const TextPattern pattern(R"re(^where\s+(?:was|were|is|are|did|does)\s+(.+?)\s+([a-z]+)$)re");
  return readEvent(q, pattern);
}

std::optional<WorldQuestion> readWhoDid(const Asked& q) {
  static const TextPattern pattern(
      R"re(^(?:who|which\s+(?:team|country|person|company))\s+(won|invented|founded|wrote|painted|directed|discovered|created|built|designed|composed|sang|developed|owns|runs|leads|killed|assassinated|starred\s+in|plays\s+in|played\s+in|made|produced|started|first\s+climbed|first\s+walked\s+on)\s+(.+)$)re");
  const auto match = pattern.matchWhole(q.lowered.text());
  if (!match) return std::nullopt;
  return formed(q, *match, 2, Asks::detail, 2);
}

std::optional<WorldQuestion> readTellMeAbout(const Asked& q) {
  static const TextPattern pattern(
      R"re(^(?:tell\s+(?:me|us)\s+(?:a\s+(?:bit|little)\s+|more\s+|something\s+|everything\s+)?about|what\s+do\s+you\s+know\s+about|what\s+can\s+you\s+tell\s+me\s+about|give\s+me\s+(?:some\s+)?(?:info|information|facts)\s+(?:on|about)|(?:info|information|facts)\s+(?:on|about))\s+(.+)$)re");
  const auto match = pattern.matchWhole(q.lowered.text());
  if (!match) return std::nullopt;
  return formed(q, *match, 1, Asks::identity, 3);
}

std::optional<WorldQuestion> readLookUp(const Asked& q) {
  static const TextPattern lookUp(
      R"re(^(?:look\s+up|search\s+wikipedia\s+for|wikipedia|look\s+on\s+wikipedia\s+for|check\s+wikipedia\s+for)\s+(.+?)(?:\s+on\s+wikipedia)?$)re");
  static const TextPattern onWikipedia(R"re(^(?:search\s+for\s+|find\s+)?(.+?)\s+on\s+wikipedia$)re");
  auto match = lookUp.matchWhole(q.lowered.text());
  if (!match) match = onWikipedia.matchWhole(q.lowered.text());
  if (!match) return std::nullopt;
  return formed(q, *match, 1, Asks::identity, 2);
}

std::optional<WorldQuestion> readWhoWhat(const Asked& q) {
  static const TextPattern pattern(R"re(^(?:who|what)(?:'s|s|\s+is|\s+was|\s+are|\s+were|'re)\s+(.+)$)re");
  static const TextPattern attributeOf(R"re(^(?:the\s+)?((?:[a-z0-9-]+\s+){0,2}[a-z0-9-]+)\s+of\s+(?:the\s+)?(.+)$)re");
  static const TextPattern possessive(R"re(^(.+?)'s\s+(.+)$)re");
  const auto match = pattern.matchWhole(q.lowered.text());
  if (!match) return std::nullopt;
  const TextPattern::Range rest = *match->group(1);
  // R, the rest of the question as written, and RL, its lowercased form.
  const CharacterText r{std::string(trimmingSpaces(q.written.piece(q.startOf(rest), q.endOf(rest))))};
  const CharacterText rl(lowercased(r.text()));

  if (const auto of = attributeOf.matchWhole(rl.text()); of && !vagueHeads().contains(of->text(rl.text(), 1))) {
    const std::string entity(trimmingSpaces(r.suffix(rl.characterAt(of->group(2)->start))));
    const std::string_view attribute = trimmingSpaces(r.pieceAt(rl, of->group(1)->start, of->group(1)->end));
    WorldQuestion question;
    question.topic = std::string(attribute) + " of " + entity;
    question.subject = entity;
    question.frame = std::string(q.written.prefix(q.written.count() - characterCount(entity))) + "{}";
    question.asks = Asks::detail;
    question.sentences = 2;
    return question;
  }
  if (const auto owned = possessive.matchWhole(rl.text())) {
    const auto characters = [&rl](const TextPattern::Range& range) {
      return rl.characterAt(range.end) - rl.characterAt(range.start);
    };
    const std::size_t ownerLength = characters(*owned->group(1));
    const std::size_t attributeLength = characters(*owned->group(2));
    const std::string owner(trimmingSpaces(r.prefix(ownerLength)));
    const std::string attribute(trimmingSpaces(r.suffix(r.count() - std::min(attributeLength, r.count()))));
    WorldQuestion question;
    question.topic = withoutArticle(owner) + " " + attribute;
    question.subject = owner;
    question.frame =
        std::string(q.written.prefix(q.written.count() - std::min(r.count(), q.written.count()))) + "{}'s " + attribute;
    question.asks = Asks::detail;
    question.sentences = 2;
    return question;
  }
  return formed(q, *match, 1, Asks::identity, 2);
}

std::optional<WorldQuestion> readWhereIs(const Asked& q) {
  static const TextPattern pattern(R"re(^where(?:'s|s|\s+is|\s+are|\s+was)\s+(.+)$)re");
  const auto match = pattern.matchWhole(q.lowered.text());
  if (!match) return std::nullopt;
  return formed(q, *match, 1, Asks::identity, 2, true);
}

bool isAllNumerals(std::string_view word) {
  const CharacterText characters{std::string(word)};
  for (std::size_t i = 0; i < characters.count(); ++i) {
    const std::string_view character = characters.character(i);
    std::int32_t offset = 0;
    UChar32 c;
    U8_NEXT(character.data(), offset, static_cast<std::int32_t>(character.size()), c);
    if (c < 0 || u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) == U_NT_NONE) return false;
  }
  return true;
}

}  // namespace

std::optional<WorldQuestion> tellMeAbout(std::string_view text) {
  const std::string line = replacingAll(RequestWords::firstLine(text), "\u2019", "'");
  std::string_view trimmed = trimmingSpacesAndLineBreaks(line);
  while (!trimmed.empty() && (trimmed.back() == '.' || trimmed.back() == '?' || trimmed.back() == '!')) {
    trimmed.remove_suffix(1);
  }
  std::string question = dropLeadingFillers(trimmingSpaces(trimmed));
  if (const auto match = emphasis().find(question)) {
    const TextPattern::Range whole = *match->group(0);
    question = question.substr(0, whole.start) + std::string(match->text(question, 1)) + " " +
               std::string(match->text(question, 2)) + question.substr(whole.end);
  }
  question = expandBarePhrase(unwrapIndirect(question));

  const Asked q{CharacterText(question), CharacterText(lowercased(question))};
  const std::size_t wordCount = RequestWords::words(q.lowered.text()).size();
  if (wordCount < 2 || wordCount > 16 || q.written.count() != q.lowered.count()) return std::nullopt;

  std::string_view asked = q.lowered.text();
  if (const auto opening = tellMeOpening().find(asked)) asked.remove_prefix(opening->group(0)->end);
  const std::vector<std::string> askedWords = RequestWords::words(asked);
  if (hasPersonalWord(askedWords) || hasNotWorldPhrase(askedWords)) return std::nullopt;

  using Reader = std::optional<WorldQuestion> (*)(const Asked&);
  constexpr std::array<Reader, 9> readers{readAge,         readMeasure, readWhen,    readWhereEvent, readWhoDid,
                                          readTellMeAbout, readLookUp,  readWhoWhat, readWhereIs};
  for (const Reader read : readers) {
    std::optional<WorldQuestion> found = read(q);
    if (!found || !isSubject(found->subject)) continue;
    if (found->asks == Asks::identity) {
      const std::vector<std::string> subjectWords = RequestWords::words(found->subject);
      if (std::any_of(subjectWords.begin(), subjectWords.end(),
                      [](const std::string& word) { return superlatives().contains(word); })) {
        found->asks = Asks::detail;
      }
    }
    return found;
  }
  return std::nullopt;
}

bool isSubject(std::string_view subject) {
  const std::vector<std::string> words = RequestWords::words(subject);
  if (words.empty() || words.size() > 8) return false;
  for (std::string_view sign : {"%", "+", "=", "*", "/", "\u00D7", "\u00F7", "<", ">"}) {
    if (subject.find(sign) != std::string_view::npos) return false;
  }
  const auto numbers = static_cast<std::size_t>(std::count_if(words.begin(), words.end(), isAllNumerals));
  if (!(2 * numbers < words.size())) return false;
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& word) { return !subjectFillers().contains(word); });
}

std::string withoutArticle(std::string_view subject) {
  const std::string lower = lowercased(subject);
  std::size_t dropped = 0;
  if (lower.starts_with("the ")) {
    dropped = 4;
  } else if (lower.starts_with("a ")) {
    dropped = 2;
  } else if (lower.starts_with("an ")) {
    dropped = 3;
  }
  const CharacterText characters{std::string(subject)};
  return std::string(trimmingSpaces(characters.suffix(dropped)));
}

}  // namespace ostrin::WorldQuestions

std::size_t std::hash<ostrin::WorldQuestion>::operator()(const ostrin::WorldQuestion& question) const noexcept {
  return ostrin::hashFields(question.topic, question.subject, question.frame, ostrin::toString(question.asks),
                            question.sentences, question.isPlace);
}
