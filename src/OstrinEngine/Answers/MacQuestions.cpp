#include "OstrinEngine/Answers/MacQuestions.hpp"

#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

using List = std::vector<std::string>;

struct Lists {
  List topicWords{"cpu", "memory", "battery", "processor", "temperature", "energy",
                  "network", "uptime", "fan", "ram", "health"};
  List awakeSubjectWords{"mac", "macbook", "imac", "computer", "laptop", "machine",
                         "display", "screen", "it", "assertion", "assertions"};
  List scoreWords{"score", "scores", "scored", "rating"};
  List scoreSubjectWords{"health", "healthy", "mac", "macs", "computer", "macbook", "imac", "ostrin"};
  List slowWords{"slow",     "slowly", "slower", "slowing",    "slowed",   "slowdown*",   "sluggish",
                 "lag*",     "freez*", "hang*",  "beachball*", "spinning", "struggl*",    "unresponsive"};
  List fanWords{"fan", "fans", "loud", "noisy", "noise"};
  List heatWords{"hot", "heat", "temperature", "warm", "overheat*", "thermal"};
  List memoryWords{"memory", "ram"};
  List memoryAmountWords{"have", "has", "total", "installed", "much"};
  List memoryUseWords{"using", "use", "used", "usage", "hogging", "pressure", "eating", "taking"};
  List batteryWords{"battery", "batteries", "batery", "battry", "charge", "charging"};
  List cycleWords{"cycle", "cycles"};
  List batterySubjectWords{"mac", "macbook", "laptop", "battery", "batteries"};
  List energyWords{"energy", "enrgy", "enery", "enegy", "watts", "wattage"};
  List powerWords{"power"};
  List powerUseWords{"using", "use", "uses", "hungry", "hog", "hogs", "hogging", "draw", "drawing", "consum*", "most"};
  List processorWords{"cpu", "processor", "cores", "kernel_task", "kernel"};
  List uptimeWords{"uptime"};
  List uptimePhrases{"been on", "been running", "since i restarted", "last restart", "since restart"};
  List networkWords{"network", "internet", "bandwidth"};
  List networkUseWords{"using", "usage", "use", "busy", "speed"};
  List whatIsUsingWords{"using", "hogging", "eating", "running"};
  List whatIsUsingSubjects{"mac", "computer", "macbook", "imac", "laptop"};
  List whatIsUsingPhrases{"what s using",   "whats using",     "what is using",     "who s using",
                          "what s hogging", "what is hogging", "what s eating",     "what is eating",
                          "what s running on", "what is running on"};
  List okWords{"ok", "okay", "fine", "health", "healthy", "weird", "strange", "off", "wrong", "check", "alright"};
  List okSubjects{"mac", "computer", "macbook", "imac"};
  List stateWords{"doing", "holding", "performing", "status", "state", "condition", "shape"};
  List stateSubjects{"mac", "computer", "macbook", "imac", "laptop"};
  List howIsPhrases = [] {
    List phrases;
    for (const char* subject : {"mac", "computer", "macbook", "imac", "laptop"}) {
      for (const char* opening : {"how is my ", "how s my ", "hows my ", "how is the ", "how s the "}) {
        phrases.push_back(std::string(opening) + subject);
      }
    }
    return phrases;
  }();
  List diskWords{"disk", "disks", "drive", "ssd"};
  List diskSpaceWords{"space", "storage", "room", "full", "free", "left",  "gb",    "tb",      "size",
                      "big",   "taking",  "capacity", "much", "fill", "fills", "filling", "clean", "eating"};
  List diskActivityWords{"activity", "active", "reading", "writing", "reads", "writes", "read",
                         "write",    "busy",   "thrashing", "io",    "i/o",   "access", "accessing"};
  List diskUseWords{"using", "use", "uses", "hammering", "hogging"};
};

const Lists& lists() {
  static const Lists all;
  return all;
}

constexpr std::string_view keepAwakePatterns[] = {
    R"re(\b(?:keep\w*|kept|holding|holds) (?:my |the |this )?(?:mac|macbook|imac|computer|laptop|machine|it|display|screen)(?: and (?:the |its )?(?:display|screen))? (?:awake|up|on|from sleeping|from going to sleep)\b)re",
    R"re(\b(?:won't|wont|will not|doesn't|doesnt|does not|isn't|isnt|is not|can't|cant|cannot|never|not)(?: (?:my|the|this|your))?(?: (?:mac|macbook|imac|computer|laptop|machine|it|display|screen))? (?:go(?:es|ing)? to |fall(?:s|ing)? )?(?:sleep|sleeps|sleeping|asleep)\b)re",
    R"re(\b(?:stop(?:s|ping)?|prevent(?:s|ing)?|block(?:s|ing)?) (?:my |the |this )?(?:mac |macbook |imac |computer |laptop |it |display |screen )?(?:from )?(?:going to )?sleep(?:ing)?\b)re",
    R"re(\b(?:stay(?:s|ing)?|still|always) awake\b)re",
    R"re(\b(?:sleep|power) assertions?\b)re",
};

bool anyExact(const List& entries, const List& words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const auto& word) { return std::find(entries.begin(), entries.end(), word) != entries.end(); });
}

bool topicWord(std::string_view word) {
  const auto& topics = lists().topicWords;
  return std::find(topics.begin(), topics.end(), word) != topics.end();
}

}  // namespace

std::string mendDoubledLetter(std::string_view word) {
  if (topicWord(word)) return std::string(word);
  const auto characters = text::characters(word);
  for (std::size_t i = characters.size(); i-- > 1;) {
    if (characters[i] != characters[i - 1]) continue;
    std::string form;
    for (std::size_t j = 0; j < characters.size(); ++j) {
      if (j != i) form += characters[j];
    }
    if (topicWord(form)) return form;
  }
  return std::string(word);
}

bool matchesAnyWord(const std::vector<std::string>& list, const std::vector<std::string>& words) {
  for (const auto& word : words) {
    for (const auto& entry : list) {
      if (word == entry) return true;
      if (entry.ends_with('*') && word.starts_with(std::string_view(entry).substr(0, entry.size() - 1))) return true;
    }
  }
  return false;
}

bool asksAboutDiskActivity(std::string_view request) {
  const auto words = RequestWords::words(request);
  const auto& all = lists();
  if (!anyExact(all.diskWords, words)) return false;
  if (anyExact(all.diskSpaceWords, words)) return false;
  return anyExact(all.diskActivityWords, words) || anyExact(all.diskUseWords, words);
}

MacStateQuestion macQuestionKind(std::string_view request) {
  const auto& all = lists();
  std::vector<std::string> words;
  for (const auto& word : RequestWords::words(request)) words.push_back(mendDoubledLetter(word));
  const std::string line = replacingAll(lowercased(text::trimmedOfWhiteSpace(RequestWords::firstLine(request))), "\u2019", "'");
  for (const auto pattern : keepAwakePatterns) {
    if (!text::contains(line, pattern)) continue;
    if (RequestWords::hasWord(request, all.awakeSubjectWords)) return MacStateQuestion::keepAwake;
    break;
  }
  const auto any = [&](const List& list) { return matchesAnyWord(list, words); };
  const auto phrase = [&](const List& list) { return RequestWords::hasWord(request, list); };
  if (any(all.scoreWords) && any(all.scoreSubjectWords)) return MacStateQuestion::healthScore;
  if (any(all.slowWords)) return MacStateQuestion::slow;
  if (any(all.fanWords)) return MacStateQuestion::fan;
  if (any(all.heatWords)) return MacStateQuestion::heat;
  if (any(all.memoryWords) && any(all.memoryAmountWords) && !any(all.memoryUseWords)) return MacStateQuestion::memorySize;
  if (any(all.memoryWords)) return MacStateQuestion::memoryUse;
  if (any(all.batteryWords)) return MacStateQuestion::battery;
  if (any(all.cycleWords) && (words.size() < 5 || any(all.batterySubjectWords))) return MacStateQuestion::battery;
  if (any(all.energyWords)) return MacStateQuestion::energy;
  if (any(all.powerWords) && any(all.powerUseWords)) return MacStateQuestion::energy;
  if (asksAboutDiskActivity(request)) return MacStateQuestion::diskActivity;
  if (any(all.processorWords)) return MacStateQuestion::processor;
  if (any(all.uptimeWords)) return MacStateQuestion::uptime;
  if (phrase(all.uptimePhrases)) return MacStateQuestion::uptime;
  if (any(all.networkWords) && any(all.networkUseWords)) return MacStateQuestion::network;
  if (any(all.whatIsUsingWords) && any(all.whatIsUsingSubjects) && phrase(all.whatIsUsingPhrases)) {
    return MacStateQuestion::overall;
  }
  if (any(all.okWords) && any(all.okSubjects)) return MacStateQuestion::overall;
  if (any(all.stateWords) && any(all.stateSubjects)) return MacStateQuestion::overall;
  if (phrase(all.howIsPhrases)) return MacStateQuestion::overall;
  return MacStateQuestion::none;
}

}  // namespace ostrin::engine
