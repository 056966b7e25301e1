#include "OstrinEngine/Driver/Continuing.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

using Terms = std::set<std::string, std::less<>>;

constexpr std::string_view leadingPhrases[] = {
    R"re(^(?i:um+|uh+|ok|okay|sure|yes|yeah|yep|right|so|well|thanks|thank you|thx|great|cool|perfect|nice|awesome|actually|alright|oh|hmm+|fine)\b[,.!]*\s*)re",
    R"re(^(?i:(?:please\s+|pls\s+|just\s+)?(?:call it|name it)|let's call it|lets call it|let's name it|lets name it|it's called|its called)\s+)re",
    R"re(^(?i:(?:my|the|our) [\w ]{1,20}? (?:is|'s)|(?:her|his|their) (?:name|email) is)\s+(?=[A-Z][\w'-]*(?: [A-Z][\w'-]*){0,2}$|\S+@\S+$))re",
    R"re(^(?i:say|saying|it says)[:\s]+)re",
    R"re(^(?i:it's|its|it is|it'll be|it will be|that's|that is)\s+)re",
    R"re(^(?i:it should)\s+)re",
};
constexpr std::string_view putItPattern =
    R"re((?i)\s+and\s+(?:put|make|create|place|save|keep|stick|add)\s+it\s+(on|in|inside|into|onto)\s+)re";
constexpr std::string_view thenPattern = R"re((?i)[,\s]+then$)re";

constexpr std::string_view undoLeadPatterns[] = {
    R"re(^(?:sorry|oh|oops|whoops|actually|wait|hmm+|um+|ok|okay|no|nope|hold on|on second thought|my bad)\b[,.!]*\s*)re",
    R"re(^(?:please|pls|can you|could you|would you|will you|can u|just|now)\s+)re",
};
constexpr std::string_view undoTailPattern = R"re([\s,]*(?:please|pls|thanks|thank you|now|for me)?[?.!]*$)re";
constexpr std::string_view undoPatterns[] = {
    R"re(^(?:change|set|turn|switch|put|move|bring) (?:it|that|them|those|everything|it all) back(?: (?:how|the way|as) (?:it was|they were|it was before|they were before))?$|^(?:revert|reverse) (?:it|that|this|everything)$|^go back$|^(?:put|move|bring) (?:everything|it all|them|it) back (?:how|the way|as|where) (?:it|they) (?:was|were)$)re",
    R"re(^(?:please\s+)?(?:undo|reverse|revert)(?:\s+(?:that|it|this|everything|all of it|all of that|all that|all those|those|all|the lot|all of those|the last (?:one|change|thing)|what you (?:just )?did|those changes|these changes|the changes|that change|all (?:the|those|these) changes))?(?:\s+please)?$)re",
    R"re(^(?:please\s+)?(?:put|bring)\s+(?:it|them|that|those|everything|it all)\s+back(?:\s+please)?$)re",
    R"re(^(?:please\s+)?take\s+(?:that|it)\s+back$)re",
};
constexpr std::string_view assentWholePattern =
    R"re(^(?:(?:oh|yes|yeah|yep|yup|sure|ok|okay|alright|all right|please|please do|do it|do that|go ahead|go for it|sounds good|perfect|great|cool|thanks|thank you|that'?d be great|that would be great|absolutely|definitely|of course)[\s,.!]*)+$)re";
constexpr std::string_view assentWordPattern =
    R"re(\b(?:yes|yeah|yep|yup|sure|ok|okay|alright|all right|please|do it|do that|go ahead|go for it|sounds good|perfect|great|cool|absolutely|definitely|of course|that'?d be great|that would be great)\b)re";
constexpr std::string_view onOffPattern =
    R"re(^(?:(?:(?:can|could|would|will) you |please |ok,? |okay,? |yes,? |sure,? )*(?:turn|switch) (?:it|that) )?(on|off)(?:,? please)?[.!]*$)re";
constexpr std::string_view dismissPattern =
    R"re(^(?:no,?\s*|ok,?\s*|okay,?\s*)?(?:never\s*mind|nevermind|cancel(?:\s+(?:that|it))?|forget\s+(?:it|that|about\s+it)|no\s+thanks?|not\s+now|stop|skip\s+it|leave\s+it|nothing|don'?t|no)(?:\s+thanks?)?$)re";

const Terms& pronouns() {
  static const Terms words{"it", "its", "them", "they", "their", "those", "these", "both", "that", "this", "one", "ones"};
  return words;
}

const Terms& measureWords() {
  static const Terms words{"second", "seconds", "minute", "minutes", "hour",    "hours",   "day",   "days",
                           "week",   "weeks",   "month",  "months",  "year",    "years",   "morning", "afternoon",
                           "evening", "night",  "tonight", "weekend", "time",   "notch",   "notches", "step",
                           "steps",  "level",   "levels", "bar",     "bars",    "percent", "more",  "less"};
  return words;
}

const Terms& degreeWords() {
  static const Terms words{"much", "many", "far", "loud", "quiet", "bright", "dim",
                           "big",  "small", "long", "short", "high", "low"};
  return words;
}

const Terms& countingPrepositions() {
  static const Terms words{"to", "by", "at", "for", "within", "in", "after", "than"};
  return words;
}

const Terms& connectWords() {
  static const Terms words{"connect", "allow", "grant", "give", "access", "permission", "it",  "them",
                           "that",    "yes",   "yeah",  "ok",   "okay",   "sure",       "please", "go",
                           "ahead",   "ostrin", "now",  "the",  "my",     "to",         "and", "do",
                           "so",      "let",   "lets",  "s",    "you",    "can",        "use", "connected"};
  return words;
}

const Terms& connectVerbs() {
  static const Terms words{"connect", "allow", "grant", "give"};
  return words;
}

// The words of the source's name and of its "your" form.
Terms sourceWords(const std::optional<Connection>& source) {
  if (!source) return {};
  const char* names = "";
  switch (*source) {
    case Connection::calendar: names = "Calendar your calendar"; break;
    case Connection::reminders: names = "Reminders your reminders"; break;
    case Connection::contacts: names = "Contacts your contacts"; break;
    case Connection::photos: names = "Photos your photos"; break;
    case Connection::mail: names = "Mail Mail"; break;
    case Connection::notes: names = "Notes Notes"; break;
  }
  const auto words = RequestWords::words(names);
  return Terms(words.begin(), words.end());
}

// Removes a match of the pattern that begins the text and leaves something.
bool strippedLeading(std::string& text, std::string_view source) {
  const auto match = text::pattern(source).find(text);
  if (!match || match->group(0)->start != 0 || match->group(0)->end >= text.size()) return false;
  text.erase(0, match->group(0)->end);
  return true;
}

}  // namespace

std::string Continuing::replyCore(std::string_view text) {
  std::string core(text::trimmedOfWhiteSpace(RequestWords::firstLine(text)));
  while (!core.empty() && (core.back() == '.' || core.back() == '?' || core.back() == '!')) core.pop_back();
  for (bool removed = true; removed;) {
    removed = false;
    for (const auto source : leadingPhrases) removed = strippedLeading(core, source) || removed;
  }
  core = text::pattern(putItPattern).replacingAll(core, " $1 ");
  core = text::pattern(thenPattern).replacingAll(core, "");
  return std::string(trimmingSpaces(core));
}

bool Continuing::isUndoRequest(std::string_view lowercased) {
  std::string text(lowercased);
  for (bool removed = true; removed;) {
    removed = false;
    for (const auto source : undoLeadPatterns) removed = strippedLeading(text, source) || removed;
  }
  text = text::pattern(undoTailPattern).replacingFirst(text, "");
  return std::any_of(std::begin(undoPatterns), std::end(undoPatterns),
                     [&](std::string_view source) { return text::contains(text, source); });
}

bool Continuing::isAssent(std::string_view lowercased) {
  return text::contains(lowercased, assentWholePattern) && text::contains(lowercased, assentWordPattern);
}

bool Continuing::acceptsOffer(std::string_view lowercasedCore, const ReplyOffer& offer) {
  const std::string trimmed(text::trimmed(lowercasedCore, U" .!,?"));
  if (trimmed == ostrin::lowercased(offer.request) || trimmed == ostrin::lowercased(offer.title)) return true;
  if (isAssent(lowercasedCore)) return true;
  const auto words = RequestWords::words(trimmed);
  const Terms source = sourceWords(offer.connects);
  const bool verb = std::any_of(words.begin(), words.end(), [](const auto& w) { return connectVerbs().contains(w); });
  return verb && std::all_of(words.begin(), words.end(),
                             [&](const auto& w) { return connectWords().contains(w) || source.contains(w); });
}

bool Continuing::refersWithPronoun(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!pronouns().contains(word)) continue;
    const std::string* next = i + 1 < words.size() ? &words[i + 1] : nullptr;
    if (word == "one") {
      if (next != nullptr && measureWords().contains(*next)) continue;
      if (i == 0) return true;
      if (countingPrepositions().contains(words[i - 1])) {
        if (next != nullptr && pronouns().contains(*next)) return true;
        continue;
      }
      return true;
    }
    if (word == "this" || word == "that") {
      if (next == nullptr) return true;
      if (measureWords().contains(*next) || degreeWords().contains(*next)) continue;
      return true;
    }
    return true;
  }
  return false;
}

bool Continuing::standsAlone(std::string_view repaired, const std::vector<std::shared_ptr<RequestCompiler>>& compilers,
                             std::stop_token stop) {
  if (!RequestWords::listedLines(repaired).empty()) return false;
  if (refersWithPronoun(RequestWords::words(repaired))) return false;
  for (const auto& compiler : compilers) {
    const auto alone = std::dynamic_pointer_cast<ReadsAlone>(compiler);
    if (alone && compiler->domain() == "system" && alone->readAlone(repaired, stop)) return true;
  }
  return false;
}

Continuing::Reading Continuing::read(std::string_view request, const TurnContext& previous) {
  const std::string core = replyCore(request);
  const std::string lower = lowercased(core);
  if (lower.empty()) return {Reading::New{}};
  if (isUndoRequest(lower)) return {Reading::Undo{}};
  if (const auto& offer = previous.offer) {
    if (!offer->connects && !offer->opens && !offer->shows) {
      bool accepted = false;
      if (const auto match = text::pattern(onOffPattern).find(lower)) {
        accepted = lowercased(offer->title).find(match->text(lower, 1)) != std::string::npos;
      } else {
        accepted = isAssent(lower);
      }
      if (accepted) return {Reading::Refers{offer->request}};
    } else if (offer->connects && acceptsOffer(lower, *offer)) {
      return {Reading::Answers{previous.request, previous.intent}};
    }
  }
  if (const auto& followUp = previous.followUp) {
    if (text::contains(lower, dismissPattern)) return {Reading::Dismissed{}};
    if (followUp->joins.empty() && followUp->options.empty()) return {Reading::New{}};
    if (startsNewRequest(lower, followUp->joins, followUp->options)) return {Reading::New{}};
    if (auto joined = joinAnswerKeepingLines(core, followUp->request, followUp->joins, followUp->options)) {
      return {Reading::Answers{std::move(*joined), previous.intent}};
    }
    return {Reading::Unclear{}};
  }
  const bool asks = text::trimmedOfWhiteSpace(request).ends_with('?');
  if (auto rewritten = referenceBack(core, lower, previous, asks)) return {Reading::Refers{std::move(*rewritten)}};
  return {Reading::New{}};
}

}  // namespace ostrin::engine
