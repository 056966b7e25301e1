// Conversation answered by the model: explanations of how something works,
// answers streamed as they come, and answers to what reads like a command,
// checked so that a reply never claims to have done what was not done.

#include "OstrinEngine/Answers/Advice.hpp"
#include "OstrinEngine/Answers/AnswerCleaning.hpp"
#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinEngine/Driver/RequestKinds.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Answers/SmallTalk.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Language/Writing.hpp"

#include <algorithm>
#include <array>

namespace ostrin::engine {
namespace {

// The ways a reply claims that something was done.
const std::array<TextPattern, 5>& claimedActions() {
  static const std::array<TextPattern, 5> patterns{
      TextPattern(
          R"(\bi(?:'ve| have)?\s+(?:now\s+|just\s+|also\s+)?(?:turned|switched|set|changed|hidden|hid|muted|unmuted|moved|deleted|removed|enabled|disabled|made|put|opened|closed|quit|kept|created|renamed|emptied|locked|started|stopped|adjusted|updated|activated|positioned)\b)"),
      TextPattern(
          R"(\b(?:is|are|was|were|has been|have been|will stay|stays|will remain|remains)\s+(?:now\s+)?(?:hidden|muted|unmuted|turned (?:on|off)|switched (?:on|off)|enabled|disabled|active|activated|positioned|awake|locked|emptied|deleted|removed|moved|changed|set to)\b)"),
      TextPattern(
          R"((?:^|[.,;:]\s*)(?:the\s+)?[a-z-]+(?:\s+[a-z-]+)?\s+(?:hidden|muted|unmuted|enabled|disabled|activated|moved|deleted|removed|changed|on|off|active)\s*(?:[,.;]|and\b|$))"),
      TextPattern(R"(^(?:done|all set|you're all set|okay, done|ok, done)\b)"),
      TextPattern(
          R"(\b(?:is|are)\s+now\b|\b(?:is|are)\s+(?:on the (?:left|right|bottom)|smaller|bigger|larger|louder|quieter|in (?:dark|light) mode)\b)"),
  };
  return patterns;
}

bool claimsAnAction(const std::string& reply) {
  const std::string text = replacingAll(lowercased(reply), "\u2019", "'");
  return std::any_of(claimedActions().begin(), claimedActions().end(),
                     [&](const TextPattern& pattern) { return pattern.find(text).has_value(); });
}

// "A, B and C" named as the repair notes name them: joined by ", ".
std::string namesJoined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::string RunDriver::adviseByModel(const std::string& request, const Advice& asked) {
  Advice advice = asked;
  std::string reply;
  try {
    reply = callModelForText(adviceRequest(request, {}, parts.locale, advice));
  } catch (const ModelError& error) {
    const bool declined = error.is<ModelError::Refused>() || error.is<ModelError::Guardrail>();
    if (!declined || advice.kind == Advice::Kind::howTo) throw;
    emit(Lane::composer, {EngineEvent::Kind::RepairApplied{
                             "The on-device model declined the advice's wording, so it was asked in the conversation's."}});
    advice = Advice{Advice::Kind::howTo, {}};
    reply = callModelForText(adviceRequest(request, {}, parts.locale, advice));
  }
  const auto named = adviceResources(reply, request, advice.resources);
  if (named.empty()) return reply;
  const auto pronoun = [](const std::vector<std::string>& names) { return names.size() == 1 ? "it" : "them"; };
  emit(Lane::composer,
       {EngineEvent::Kind::RepairApplied{"The reply named " + namesJoined(named) +
                                         ", which Ostrin does not know to be right for this, so it was written again "
                                         "without " +
                                         pronoun(named) + "."}});
  const std::string second = callModelForText(adviceRequest(request, named, parts.locale, advice));
  const auto still = adviceResources(second, request, advice.resources);
  if (still.empty()) return second;
  emit(Lane::composer, {EngineEvent::Kind::RepairApplied{"The reply still named " + namesJoined(still) +
                                                         ": the sentences naming " + pronoun(still) +
                                                         " were left out."}});
  return dropSentencesNaming(still, second);
}

Abilities RunDriver::abilities() const {
  Abilities names;
  for (const auto& tool : parts.tools) names.insert(tool->spec().domain);
  if (!parts.tool("read_calendar")) names.erase("calendar");
  if (parts.tool("hand_off_event")) names.insert("calendar-files");
  if (parts.tool("draft_email") || parts.tool("draft_mail")) names.insert("mail-drafts");
  if (parts.tool("make_zip")) names.insert("zip");
  return names;
}

Outcome RunDriver::converse(const std::string& text, const std::optional<std::string>& preface, bool notMine) {
  enterPhase(Phase::compose, Lane::composer);
  if (preface) {
    appendAnswer(*preface + "\n\n");
  } else if (auto question = jobLetterQuestion(text)) {
    followUp = std::move(question);
    say(followUp->question);
    return Outcome::asked;
  }
  const Writing writing = Writing::fromLocale(parts.locale);
  try {
    if (const auto advice = adviceFor(text)) {
      appendAnswer(adviseByModel(text, *advice));
      return Outcome::answered;
    }
    if (isExplainQuestion(text)) {
      const std::string explanation = callModelForText(explainInstructions(text, writing));
      appendAnswer(dropUnaskedFigures(explanation, text));
      return Outcome::answered;
    }
    const std::string today =
        LookUp::dateText(std::chrono::system_clock::now(), parts.locale, LookUp::currentTimeZone());
    const ModelRequest chat = chatInstructions(text, today, writing);
    if (!notMine && !isMacCommand(text)) {
      streamAnswer(chat, isWritingRequest(text) || isShortCreativePiece(text));
      return Outcome::answered;
    }
    const std::string reply = cleanAnswer(callModelForText(chat));
    if (claimsAnAction(reply)) {
      emit(Lane::composer,
           {EngineEvent::Kind::RepairApplied{
               "The reply said something was done, and nothing was: it was replaced by what is so."}});
      appendAnswer(
          "I didn't change anything: I couldn't read that as something I can do here. Ask for one thing at a time, "
          "like \u201Chide the Dock\u201D or \u201Cmute the sound\u201D.");
    } else {
      appendAnswer(reply);
    }
    return Outcome::answered;
  } catch (const ModelError& error) {
    throw Stop::failed(modelErrorText(error));
  }
}

}  // namespace ostrin::engine
