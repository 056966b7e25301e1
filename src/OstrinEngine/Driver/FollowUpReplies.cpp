#include "OstrinEngine/Driver/Continuing.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <set>

namespace ostrin::engine {
namespace {

using Words = std::vector<std::string>;

const Words& firstAnswers() {
  static const Words words{"first", "1", "one", "the first", "the first one"};
  return words;
}

const Words& secondAnswers() {
  static const Words words{"second", "2", "two", "the second", "the second one", "the other one", "the other"};
  return words;
}

const Words& thirdAnswers() {
  static const Words words{"third", "3", "three", "the third", "the third one"};
  return words;
}

const Words& questionOpeners() {
  static const Words words{"what's", "what is", "what are", "what was",  "who's",     "who is",   "who are",  "who was",
                           "where's", "where is", "how do", "how does", "how much",  "how many", "how can",  "why",
                           "what time", "is it", "are there", "can you", "could you", "would you", "will you", "please"};
  return words;
}

const Words& commandOpeners() {
  static const Words words{"open",   "launch", "quit",   "close",  "delete",   "remove",  "move",   "copy",   "rename",
                           "find",   "search", "show",   "list",   "play",     "check",   "turn",   "set up", "schedule",
                           "create", "make",   "draft",  "reply",  "tidy",     "organize", "organise", "clean", "free",
                           "empty",  "download", "look up", "google", "email", "write"};
  return words;
}

const Words& freeTextCommandOpeners() {
  static const Words words{"open",   "launch", "quit",    "close",    "delete",   "remove",   "move",  "copy",
                           "rename", "find",   "search",  "show me",  "list",     "play",     "turn on", "turn off",
                           "tidy",   "organize", "organise", "clean up", "free up", "empty",  "download", "look up"};
  return words;
}

bool isFreeTextSlot(std::string_view slot) {
  return slot == "body" || slot == "note" || slot == "what";
}

bool listHolds(const Words& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool leadsWith(const Words& openers, const std::set<std::string, std::less<>>& cues, std::string_view reply) {
  return std::any_of(openers.begin(), openers.end(), [&](const std::string& opener) {
    if (cues.contains(opener)) return false;
    return reply == opener || reply.starts_with(opener + " ") || reply.starts_with(opener + ",");
  });
}

std::string baseOf(std::string_view request) {
  std::string base(text::trimmedOfWhiteSpace(request));
  while (!base.empty() && (base.back() == '.' || base.back() == '?' || base.back() == '!')) base.pop_back();
  return base;
}

}  // namespace

std::vector<FollowUp::Option> Continuing::namedOptions(std::string_view reply, const std::vector<FollowUp::Option>& options) {
  if (!options.empty() && listHolds(firstAnswers(), reply)) return {options[0]};
  if (options.size() >= 2 && listHolds(secondAnswers(), reply)) return {options[1]};
  if (options.size() >= 3 && listHolds(thirdAnswers(), reply)) return {options[2]};
  const auto words = RequestWords::words(reply);
  const std::string spaced = " " + text::joined(words, " ") + " ";
  std::vector<FollowUp::Option> named;
  for (const auto& option : options) {
    const bool isNamed = std::any_of(option.words.begin(), option.words.end(), [&](const std::string& phrase) {
      const auto phraseWords = RequestWords::words(phrase);
      if (phraseWords.empty()) return false;
      if (phraseWords.size() == 1) return listHolds(words, phraseWords.front());
      return spaced.find(" " + text::joined(phraseWords, " ") + " ") != std::string::npos;
    });
    if (isNamed) named.push_back(option);
  }
  if (options.size() >= 2 && named.size() == options.size()) return {};
  return named;
}

bool Continuing::startsNewRequest(std::string_view lowercasedCore, const std::vector<FollowUp::Join>& joins,
                      const std::vector<FollowUp::Option>& options) {
  std::set<std::string, std::less<>> cues;
  for (const auto& join : joins) cues.insert(join.cues.begin(), join.cues.end());
  if (!options.empty() && !namedOptions(lowercasedCore, options).empty()) return false;
  if (leadsWith(questionOpeners(), cues, lowercasedCore)) return true;
  const bool freeText = std::any_of(joins.begin(), joins.end(), [](const auto& join) { return isFreeTextSlot(join.slot); });
  return leadsWith(freeText ? freeTextCommandOpeners() : commandOpeners(), cues, lowercasedCore);
}

std::optional<std::string> Continuing::joinAnswerKeepingLines(std::string_view core, std::string_view request,
                                                  const std::vector<FollowUp::Join>& joins,
                                                  const std::vector<FollowUp::Option>& options) {
  const auto further = RequestWords::listedLines(request);
  if (further.empty()) return joinAnswer(core, request, joins, options);
  auto joined = joinAnswer(core, RequestWords::firstLine(request), joins, options);
  if (!joined) return std::nullopt;
  for (const auto& line : further) *joined += "\n" + line;
  return joined;
}

std::optional<std::string> Continuing::joinAnswer(std::string_view core, std::string_view request,
                                      const std::vector<FollowUp::Join>& joins,
                                      const std::vector<FollowUp::Option>& options) {
  const std::string base = baseOf(request);
  const std::string lower = lowercased(core);
  if (!options.empty()) {
    const auto named = namedOptions(lower, options);
    if (named.size() != 1) return std::nullopt;
    return substitute(named.front().replacing, named.front().with, base);
  }
  if (joins.empty()) return base + " " + std::string(core);
  const auto replacing = std::find_if(joins.begin(), joins.end(), [](const auto& join) { return join.replacing.has_value(); });
  if (replacing != joins.end()) {
    std::string value(core);
    for (const auto& cue : replacing->cues) {
      if (lower.starts_with(cue + " ")) value = CharacterText(std::string(core)).suffix(characterCount(cue) + 1);
    }
    if (replacing->slot == "address") {
      if (auto address = recipient(core)) value = *address;
    }
    return substitute(*replacing->replacing, value, base);
  }
  for (const auto& join : joins) {
    for (const auto& cue : join.cues) {
      if (lower == cue || lower.starts_with(cue + " ") || lower.starts_with(cue + ",")) {
        const bool comma = join.glue.starts_with(',') || join.glue.starts_with(':');
        return base + (comma ? ", " : " ") + std::string(core);
      }
    }
  }
  return base + joins.front().glue + std::string(core);
}

std::string Continuing::substitute(std::string_view word, std::string_view replacement, std::string_view text) {
  const TextPattern pattern("(?i)\\b" + TextPattern::escaped(word) + "\\b");
  if (!pattern.find(text)) return std::string(text) + " " + std::string(replacement);
  return pattern.replacingFirst(text, TextPattern::literalReplacement(replacement));
}

std::optional<std::string> Continuing::recipient(std::string_view reply) {
  const auto match = text::pattern(R"re([A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,})re").find(reply);
  if (!match) return std::nullopt;
  const std::string address(match->text(reply, 0));
  std::string name(reply.substr(0, match->group(0)->start));
  name = text::pattern(R"re((?i)^.*\b(?:is|it's|its|called|named)\s+)re").replacingFirst(name, "");
  name = text::pattern(R"re((?i)\s*(?:,|at|:|<|\(|-)\s*$)re").replacingFirst(name, "");
  name = std::string(trimmingSpaces(name));
  const auto parts = text::pieces(name, " ");
  const bool capitalised = !parts.empty() && parts.size() <= 3 && std::all_of(parts.begin(), parts.end(), [](const auto& part) {
    return text::isUppercase(text::characters(part).front());
  });
  if (capitalised) return name + " <" + address + ">";
  return address;
}

}  // namespace ostrin::engine
