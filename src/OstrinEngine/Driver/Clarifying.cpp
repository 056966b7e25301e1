#include "OstrinEngine/Driver/Clarifying.hpp"

#include "OstrinEngine/Answers/CodeAnswers.hpp"
#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"

#include <algorithm>
#include <set>
#include <vector>

namespace ostrin::engine {
namespace {

constexpr std::string_view politeOpenings[] = {"please ", "can you ", "could you ", "will you ",
                                               "would you ", "ostrin, ", "ostrin ", "help me "};
constexpr std::string_view politeEndings[] = {" for me", " please", " now"};
constexpr std::string_view vagueAsks[] = {"do something", "do it",       "do stuff",  "something",
                                          "anything",     "do anything", "do this",   "do that"};
constexpr std::string_view deleteVerbs[] = {"get rid of", "delete", "remove", "trash", "erase", "bin"};
constexpr std::string_view vagueObjectTail =
    R"re((?:\s+(?:it|this|that|them|something|stuff|some files|a few files|some things|a file|an app|things|my files|files))?)re";

constexpr std::string_view newFolderPattern =
    R"re(^(?:make|create|add)(?: me)?(?: a| an)?(?: new)? folder$|^new folder$|^mkdir$)re";
constexpr std::string_view destinationPattern =
    R"re(^(?:->\s*|to\s+|into\s+|onto\s+)(?:the\s+|my\s+)?(desktop|documents|downloads)(?:\s+folder)?$)re";

struct VerbGroup {
  const char* verbs;
  const char* question;
  const char* request;
  const char* slot;
};

constexpr VerbGroup verbGroups[] = {
    {"delete|remove|trash|erase|get rid of|bin|rm|del", "What should I delete?", nullptr, "files"},
    {"move|mv", "What should I move, and where to?", "move", "files"},
    {"copy|cp", "What should I copy, and where to?", "copy", "files"},
    {"rename", "What should I rename, and to what?", "rename", "files"},
    {"open|launch|start", "What should I open?", "open", "app"},
    {"quit|close", "Which app should I quit?", "quit", "app"},
    {"find|search|search for|look for|look up", "What should I look for?", "find", "files"},
    {"write|draft|compose", "Sure. What should I write?", "write", "what"},
};

constexpr std::string_view recurringWords[] = {"mondays",  "tuesdays", "wednesdays", "thursdays",
                                               "fridays",  "saturdays", "sundays",   "weekdays",
                                               "weekends", "whenever", "automatically"};
constexpr std::string_view recurringPatterns[] = {
    R"re(\b(?:daily|weekly|monthly|nightly|hourly)\b(?!\s+(?:folders?|notes?|reports?|standups?|summary|summaries|digest|planner|budget|tasks?|backups?|meetings?|update|updates|sync|review)))re",
    R"re((?<!folder for |folders for |one for )\b(?:every|each)\s+(?:day|morning|evening|night|afternoon|week|month|time|monday|tuesday|wednesday|thursday|friday|saturday|sunday|weekday|weekend|\d|first|other))re",
    R"re(\bfrom now on\b|\bof every month\b|\bof each month\b)re",
    R"re(^auto\s*:|\bauto\s*:\s*new\b|\bas (?:soon as )?(?:they|it) (?:arrive|arrives|come in|comes in|land|lands|appear|appears)\b)re",
};
constexpr std::string_view choreVerbPattern =
    R"re(^\s*(?:(?:please|can you|could you|would you|will you|just)\s+)*(?:tidy|clean|sort|organi[sz]e|move|copy|delete|empty|clear|back up|archive|file|put|declutter|check|remove|trash)\b)re";

// Tried longest first; phrases of one length in their stored order.
const std::vector<std::string>& vagueRepeatPhrases() {
  static const std::vector<std::string> phrases = [] {
    std::vector<std::string> stored{"now and then",    "every now and then",     "every so often",
                                    "from time to time", "once in a while",      "sometimes",
                                    "regularly",       "periodically",           "every once in a while",
                                    "now and again",   "at some point every week"};
    std::stable_sort(stored.begin(), stored.end(),
                     [](const auto& a, const auto& b) { return characterCount(a) > characterCount(b); });
    return stored;
  }();
  return phrases;
}

FollowUp::Join join(std::string slot, std::string glue, std::vector<std::string> cues = {},
                    std::optional<std::string> replacing = std::nullopt) {
  return FollowUp::Join{std::move(slot), std::move(glue), std::move(cues), std::move(replacing)};
}

std::string cleaned(std::string_view request) {
  std::string text(text::trimmedOfWhiteSpace(lowercased(RequestWords::firstLine(request))));
  while (!text.empty() && (text.back() == '.' || text.back() == '?' || text.back() == '!')) text.pop_back();
  for (const auto opening : politeOpenings) {
    if (text.starts_with(opening)) text.erase(0, opening.size());
  }
  for (const auto ending : politeEndings) {
    if (text.ends_with(ending)) text.erase(text.size() - ending.size());
  }
  return text;
}

}  // namespace

std::optional<FollowUp> clarifyingFollowUp(std::string_view request) {
  const std::string text = cleaned(request);
  if (text.empty()) return std::nullopt;
  if (text::contains(text, newFolderPattern)) {
    return FollowUp{"What should the new folder be called?", "make a new folder called", {join("name", " ")}, {}};
  }
  if (const auto match = text::pattern(destinationPattern).find(text)) {
    const std::string place = text::withCapitalFirst(match->text(text, 1));
    return FollowUp{"What should I move to " + place + "?",
                    "move the files to " + place,
                    {join("files", " ", {}, "the files")},
                    {}};
  }
  for (const auto& group : verbGroups) {
    if (!matchesWholeWithTail(text, group.verbs, vagueObjectTail)) continue;
    std::string verb = group.request != nullptr ? group.request : "delete";
    if (group.request == nullptr) {
      for (const auto deleteVerb : deleteVerbs) {
        if (text.starts_with(deleteVerb)) {
          verb = deleteVerb;
          break;
        }
      }
    }
    return FollowUp{group.question, verb, {join(group.slot, " ")}, {}};
  }
  if (text == "remind me" || text == "set a reminder" || text == "add a reminder") {
    return FollowUp{"What should I remind you about, and when?", "remind me", {join("what", " to ", {"to", "about"})}, {}};
  }
  if (std::find(std::begin(vagueAsks), std::end(vagueAsks), text) != std::end(vagueAsks)) {
    return FollowUp{"Sure. What would you like me to do?", std::string(request), {}, {}};
  }
  return std::nullopt;
}

std::optional<FollowUp> missingPieceFollowUp(std::string_view missing, std::string_view request) {
  const auto made = [&](const char* question, FollowUp::Join piece) {
    return FollowUp{question, std::string(request), {std::move(piece)}, {}};
  };
  if (missing == "where the files should go") {
    return made("Where should they go?", join("place", " into ", {"into", "to", "in", "on", "onto"}));
  }
  if (missing == "the new name") return made("What should the new name be?", join("name", " to ", {"to", "as"}));
  if (missing == "what to find") return made("What should I look for?", join("files", " "));
  if (missing == "which documents to compare") return made("Which documents should I compare?", join("files", " "));
  if (missing == "which documents to sum up") return made("Which documents should I sum up?", join("files", " "));
  return std::nullopt;
}

std::optional<std::string> vagueRepeatPhrase(std::string_view request) {
  const std::string line = lowercased(RequestWords::firstLine(request));
  const std::string spaced = " " + text::pattern(R"re([?.!,])re").replacingAll(line, " ") + " ";
  for (const auto& phrase : vagueRepeatPhrases()) {
    const std::string wrapped = " " + phrase + " ";
    if (spaced.find(wrapped) == std::string::npos) continue;
    const std::string rest = replacingAll(spaced, wrapped, " ");
    if (text::contains(rest, choreVerbPattern)) return phrase;
    return std::nullopt;
  }
  return std::nullopt;
}

bool isRecurringRequest(std::string_view request) {
  const std::string line = lowercased(RequestWords::firstLine(request));
  const auto words = RequestWords::words(line);
  for (const auto& word : words) {
    if (std::find(std::begin(recurringWords), std::end(recurringWords), word) != std::end(recurringWords)) return true;
  }
  for (const auto source : recurringPatterns) {
    if (text::contains(line, source)) return true;
  }
  return vagueRepeatPhrase(request).has_value();
}

}  // namespace ostrin::engine
