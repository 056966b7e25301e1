#include "OstrinTools/Load/LoadWords.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <array>
#include <memory>
#include <vector>

namespace ostrin::tools::LoadWords {
namespace {

using Patterns = std::vector<std::unique_ptr<TextPattern>>;

Patterns compiledWords(std::initializer_list<const char*> sources) {
  Patterns patterns;
  for (const char* source : sources) patterns.push_back(std::make_unique<TextPattern>(source));
  return patterns;
}

bool matchesAny(const Patterns& patterns, std::string_view text) {
  for (const auto& pattern : patterns) {
    if (pattern->find(text)) return true;
  }
  return false;
}

#define LOAD_MACHINE "(?:mac|macbook(?: pro| air)?|imac|mac mini|mac studio|computer|laptop|machine|system|desktop computer)"

const Patterns& balancePhrases() {
  static const Patterns patterns = compiledWords({
      R"(\b(?:re)?balanc\w* (?:the |my |this )?(?:load|workload|cpu|cpus|processor|processors|cores|performance)\b)",
      R"(\b(?:re)?balanc\w* (?:out )?(?:my |this |the |our )?)" LOAD_MACHINE R"(\b)",
      R"(\bload[ -]?balance (?:the load on )?(?:my |this |the |our )?)" LOAD_MACHINE R"(\b)",
      R"(\b(?:run|use|start|turn on|do) (?:the |a |your )?load[ -]?balanc(?:er|ing)\b)",
  });
  return patterns;
}

const Patterns& speedPhrases() {
  static const Patterns patterns = compiledWords({
      R"(\bspeed (?:up )?(?:my |this |the |our )?)" LOAD_MACHINE R"((?: up)?\b)",
      R"(\bspeed (?:things|it|everything) up\b(?=.*\b(?:mac|computer|laptop|macbook|imac)\b))",
      R"(\bmake (?:my |this |the |our )?)" LOAD_MACHINE
      R"( (?:run |go |work |feel )?(?:faster|quicker|snappier|smoother|less slow|less laggy)\b)",
      R"(\b(?:optimi[sz]e|boost|tune up|tune|turbo ?charge|supercharge|unclog) (?:my |this |the |our )?)" LOAD_MACHINE
      R"((?:'s| s)?(?: performance| speed)?\b)",
      R"(\b(?:optimi[sz]e|boost|improve) (?:the |my )?(?:performance|speed|cpu|processor|load)(?: of (?:my |this |the |our )?)" LOAD_MACHINE
      R"(| on (?:my |this |the |our )?)" LOAD_MACHINE R"()?$)",
      R"(\b(?:optimi[sz]e|boost|improve) (?:my |this |the |our )?)" LOAD_MACHINE R"((?:'s| s) (?:performance|speed)\b)",
  });
  return patterns;
}

#undef LOAD_MACHINE

const Patterns& symptomPhrases() {
  static const Patterns patterns = compiledWords({
      R"(\b(?:slow|slowly|slower|sluggish|laggy|lagging|lags|freezing|freezes|beachball\w*|struggling|unresponsive|crawling|so slow|super slow)\b)",
      R"(\b(?:hot|warm|overheating|overheats|heating up|running hot|burning up)\b)",
      R"(\bfans?\b.*\b(?:loud|noisy|roaring|spinning|going crazy|blasting)\b|\b(?:loud|noisy) fans?\b)",
  });
  return patterns;
}

const Patterns& fixPhrases() {
  static const Patterns patterns = compiledWords({
      R"(\b(?:fix|fixit|sort it out|sort out|sort that out|do something|deal with it|make it faster|make it quicker|speed it up|help it|repair|clean it up)\b)",
      R"(\b(?:calm|cool|quiet) (?:things|it|everything|them|the fans?|my mac|the mac)?\s*(?:down)?\b|\bcalm it\b|\bfind (?:the )?culprit\b|\bmake it stop\b)",
  });
  return patterns;
}

const Patterns& machineWords() {
  static const Patterns patterns = compiledWords({R"(\b(?:mac|macbook|imac|computer|laptop|machine|system|fans?)\b)"});
  return patterns;
}

const Patterns& speedUpPhrase() {
  static const Patterns patterns = compiledWords({R"((?:^|\s)speed (?:it |things |everything )?up\b)"});
  return patterns;
}

const Patterns& offTopicWords() {
  static const Patterns patterns =
      compiledWords({R"(\b(?:video|website|site|internet|wifi|download|phone|iphone|game)\b)"});
  return patterns;
}

const Patterns& freeMemoryPhrases() {
  static const Patterns patterns = compiledWords({
      R"(\b(?:free|freeing|clear|clean|release|reclaim|recover)(?: up)? (?:some |more |my |the |up )?(?:memory|ram)\b)",
      R"(\bmake (?:some |more )?room in (?:my |the )?(?:memory|ram)\b)",
      R"(\b(?:memory|ram) (?:is )?(?:full|tight|maxed|maxed out)\b.*\b(?:fix|free|close|quit|clear|do something)\b)",
  });
  return patterns;
}

const Patterns& quitIdlePhrases() {
  static const Patterns patterns = compiledWords({
      R"(\b(?:close|quit|shut|exit)(?: down)? (?:the |any |all |all the |everything |anything |stuff |things |apps? |programs? )*(?:i'm|i am|im|i) (?:not|no longer|not even) (?:using|use)\b)",
      R"(\b(?:close|quit|shut|exit)(?: down)? (?:the |any |all |all the |what |whatever )*(?:apps? |programs? |stuff |things )?(?:i|i've|ive|i have) (?:haven't|have not|havent|don't|do not|dont|didn't|did not|didnt|not) (?:used|use|touched|opened)\b)",
      R"(\b(?:close|quit|shut|exit)(?: down)? (?:the |any |all |all the |my )*(?:unused|idle|inactive|background|forgotten) (?:apps|programs|applications|ones|stuff)\b)",
      R"(\b(?:close|quit|shut)(?: down)? what (?:i'm|i am|im) not using\b)",
      R"(\b(?:close|quit|shut)(?: down)? (?:it|them|whatever|anything|what|those|the ones)\b.*\b(?:i'm|i am|im|i) (?:not|no longer)(?: actually| really| even)? (?:using|use)\b)",
      R"(\b(?:close|quit|shut)(?: down)? (?:the )?unused(?: ones)?\b)",
  });
  return patterns;
}

const Patterns& fileWords() {
  static const Patterns patterns = compiledWords(
      {R"(\b(?:tab|tabs|window|windows|file|files|document|documents|folder|folders|finder windows)\b)"});
  return patterns;
}

const Patterns& keepOpenPhrases() {
  static const Patterns patterns = compiledWords({
      R"(\bwithout (?:closing|quitting|shutting)\b)",
      R"(\b(?:don't|do not|dont|never) (?:close|quit|shut)\b)",
      R"(\bkeep (?:my |all my |the )?(?:apps|programs|everything) (?:open|running)\b)",
      R"(\bno (?:closing|quitting)\b)",
      R"(\b(?:quit|close) nothing\b)",
  });
  return patterns;
}

constexpr std::array<std::string_view, 17> questionStarts{
    "why ",    "what ",    "whats ",        "what's ",  "which ",   "is ",      "are ",         "does ",     "do i ",
    "how do ", "how can i ", "how should ", "how to ", "how would i ", "should i ", "when ", "where "};

}  // namespace

std::string normalized(std::string_view request) {
  std::string text = lowercased(RequestWords::firstLine(request));
  static const TextPattern curly("[\u2018\u2019]");
  static const TextPattern others("[^a-z0-9' ]+");
  static const TextPattern blanks("\\s+");
  text = blanks.replacingAll(others.replacingAll(curly.replacingAll(text, "'"), " "), " ");
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool isQuestion(std::string_view normalizedText) {
  for (const auto start : questionStarts) {
    if (normalizedText.starts_with(start)) return true;
  }
  return normalizedText.find(" why ") != std::string_view::npos;
}

std::optional<Order> order(std::string_view request) {
  // Several lines are several requests, which are not read here.
  if (!RequestWords::listedLines(request).empty()) return std::nullopt;
  const std::string text = normalized(request);
  if (text.empty()) return std::nullopt;
  if (isQuestion(text) && !matchesAny(fixPhrases(), text)) return std::nullopt;
  const bool symptom = matchesAny(symptomPhrases(), text);
  const bool moving = matchesAny(balancePhrases(), text) || matchesAny(speedPhrases(), text) ||
                      (symptom && matchesAny(fixPhrases(), text) && matchesAny(machineWords(), text)) ||
                      (symptom && matchesAny(speedUpPhrase(), text) && !matchesAny(offTopicWords(), text));
  const bool freeing = matchesAny(freeMemoryPhrases(), text);
  bool askedToQuit = false;
  if (matchesAny(quitIdlePhrases(), text)) {
    const bool aboutFiles = matchesAny(fileWords(), text);
    if (aboutFiles && !moving && !freeing) return std::nullopt;
    askedToQuit = !aboutFiles;
  } else if (!moving && !freeing) {
    return std::nullopt;
  }
  if (matchesAny(keepOpenPhrases(), text)) {
    if (!moving) return std::nullopt;
    return Order{true, LoadPlan::Quitting::never};
  }
  return Order{moving, freeing || askedToQuit ? LoadPlan::Quitting::asked : LoadPlan::Quitting::underPressure};
}

}  // namespace ostrin::tools::LoadWords
