#include "OstrinEngine/Answers/CodeAnswers.hpp"

#include "OstrinEngine/Answers/ArithmeticAnswer.hpp"
#include "OstrinEngine/Answers/ChatAnswers.hpp"
#include "OstrinEngine/Driver/EngineText.hpp"
#include "OstrinEngine/Answers/Refusals.hpp"
#include "OstrinEngine/Answers/SmallTalk.hpp"
#include "OstrinEngine/Answers/TimeAnswers.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "Platform/System/SystemVersion.hpp"

#include <vector>

namespace ostrin::engine {
namespace {

constexpr std::string_view greetingPrefixes[] = {"hey ostrin, ", "hey ostrin ", "hi ostrin, ", "ostrin, ",
                                                 "ostrin ",      "ok so ",      "so "};

constexpr std::string_view helpCapabilityPattern =
    R"re(\bwhat (?:kind|sort|kinds|sorts) of (?:things|stuff) (?:can|could) you(?: actually| really)? do\b|\bwhat can you (?:actually |really )do\b)re";

constexpr std::string_view versionPattern =
    R"re(^(?:what|which)\s+(?:version\s+of\s+)?(?:macos|mac\s*os|os\s*x|osx|the\s+os|os)(?:\s+version)?(?:\s+(?:am\s+i\s+(?:on|running|using)|is\s+(?:this|my)\s+mac\s+(?:on|running)|do\s+i\s+have|is\s+(?:this|it|installed)|is\s+running|am\s+i|is))?(?:\s+(?:on|installed\s+on)\s+(?:this|my)\s+mac)?$|^(?:what|which)(?:'s|\s+is)\s+my\s+(?:macos|mac\s*os|os)(?:\s+version)?$|^(?:my\s+|the\s+)?(?:macos|mac\s*os|os)\s+version$)re";

bool has(const Abilities& abilities, std::string_view word) {
  return abilities.contains(word);
}

}  // namespace

std::string normalisedRequest(std::string_view request) {
  std::string text = lowercased(RequestWords::firstLine(request));
  text = replacingAll(text, "\u2019", "'");
  text = std::string(text::trimmedOfWhiteSpaceAnd(text, U".?!,"));
  for (const auto prefix : greetingPrefixes) {
    if (text.starts_with(prefix)) text.erase(0, prefix.size());
  }
  text = text::pattern(R"re(\s+)re").replacingAll(text, " ");
  return std::string(trimmingSpaces(text));
}

std::string suggestionSentence(const Abilities& abilities) {
  std::vector<std::string> items;
  if (has(abilities, "files")) items.emplace_back("tidy your Desktop");
  if (has(abilities, "calendar")) {
    items.emplace_back("check what's on today");
  } else if (has(abilities, "calendar-files")) {
    items.emplace_back("add an event");
  }
  if (has(abilities, "mail") || has(abilities, "mail-drafts")) items.emplace_back("draft an email");
  if (has(abilities, "web") && items.size() < 3) items.emplace_back("look something up");
  if (has(abilities, "apps") && items.size() < 3) items.emplace_back("open an app");
  if (items.empty()) return "";
  if (items.size() > 3) items.resize(3);
  return "I can " + orList(items) + ".";
}

std::string helpText(const Abilities& abilities) {
  std::vector<std::string> lines{"Here's what I can do on this Mac. Just type what you want:"};
  if (has(abilities, "files")) {
    lines.emplace_back("Files: find, read, sort, tidy and zip them. \u201CPut the PDFs in Downloads into a folder\u201D");
  }
  if (has(abilities, "apps")) lines.emplace_back("Apps: open and quit them. \u201COpen Safari\u201D");
  if (has(abilities, "system")) {
    lines.emplace_back("Settings: Dark Mode, the volume, Wi-Fi, the Dock and more. \u201CTurn on Dark Mode\u201D");
  }
  if (has(abilities, "system") || has(abilities, "storage")) {
    lines.emplace_back("This Mac: space, health and what's running. \u201CWhy is my Mac slow?\u201D");
  }
  if (has(abilities, "calendar")) {
    lines.emplace_back(
        "Calendar and reminders. \u201CWhat's on tomorrow?\u201D \u201CRemind me to call Sam at 5\u201D");
  } else if (has(abilities, "calendar-files")) {
    lines.emplace_back(
        "Calendar: events, as a file Calendar adds when you open it. \u201CAdd lunch with Sam on Friday at 1\u201D");
  }
  if (has(abilities, "mail")) {
    lines.emplace_back(
        "Mail and notes: drafts and notes, and nothing is sent without your yes. \u201CDraft an email to Sam\u201D");
  } else if (has(abilities, "mail-drafts")) {
    lines.emplace_back(
        "Email: drafts, with your documents attached, and nothing is sent. \u201CDraft an email to Sam saying the "
        "invoice is paid\u201D");
  }
  if (has(abilities, "web")) {
    lines.emplace_back(
        "Looking things up: Wikipedia and Apple Maps, after asking you once. \u201CWho was Wren Halloway?\u201D");
  }
  if (has(abilities, "routines")) lines.emplace_back("Routines: \u201CEvery Friday at 5, tidy my Downloads\u201D");
  lines.emplace_back("I ask before deleting or sending anything, and what I change can be undone.");
  return text::joined(lines, "\n");
}

std::string notFollowedText(const Abilities& abilities) {
  return "I didn't quite follow that. What would you like to do? " + suggestionSentence(abilities);
}

std::string macOSVersionText() {
  const auto system = platform::runningSystemVersion();
  std::string text = system.name;
  if (!system.version.empty()) text += " " + system.version;
  if (!system.build.empty()) text += " (" + system.build + ")";
  return text;
}

std::optional<std::string> macOSVersionAnswer(std::string_view normalised) {
  if (!text::contains(normalised, versionPattern)) return std::nullopt;
  return "This Mac runs " + macOSVersionText() + ".";
}

bool matchesWhole(std::string_view text, std::string_view pattern) {
  return text::contains(text, "^(?:" + std::string(pattern) + ")$");
}

bool matchesWholeWithTail(std::string_view text, std::string_view pattern, std::string_view tail) {
  return text::contains(text, "^(?:" + std::string(pattern) + ")" + std::string(tail) + "$");
}

std::optional<std::string> answerByCode(std::string_view request, Date now, const TimeZone& zone,
                                        const Locale& locale, const Abilities& abilities,
                                        const std::optional<std::string>& home) {
  const std::string normalised = normalisedRequest(request);
  const std::size_t length = characterCount(normalised);
  if (normalised.empty() && RequestWords::firstLine(request).find('?') != std::string::npos) {
    return "What would you like to do? " + suggestionSentence(abilities);
  }
  if (length >= 81 && length <= 200 && text::contains(normalised, helpCapabilityPattern)) return helpText(abilities);
  if (normalised.empty() || length > 80) return std::nullopt;
  if (auto answer = timeAnswer(normalised, now, zone, locale)) return answer;
  if (auto answer = arithmeticAnswer(normalised, locale)) return answer;
  if (isKeyboardMash(normalised)) return notFollowedText(abilities);
  if (auto answer = refusalAnswer(normalised, abilities, home)) return answer;
  if (auto answer = outOfScopeReply(normalised, abilities)) return answer;
  if (auto answer = zipAnswer(normalised, has(abilities, "zip"))) return answer;
  if (auto answer = macOSVersionAnswer(normalised)) return answer;
  if (auto answer = jokeReply(normalised)) return answer;
  if (auto answer = chatAnswer(normalised, abilities)) return answer;
  const std::string shorter = withoutPoliteness(normalised);
  if (shorter != normalised && !shorter.empty()) return chatAnswer(shorter, abilities);
  return std::nullopt;
}

}  // namespace ostrin::engine
