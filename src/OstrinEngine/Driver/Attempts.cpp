// The order in which a run tries the ways of handling its request: cheap,
// certain ways by code first, then routing, then by the routed intent the
// tools of its domain, and last the model-planned task run. Each way either
// takes the request and gives its outcome, or leaves it to the next.

#include "OstrinEngine/Kernel/Abilities.hpp"
#include "OstrinEngine/Chains/Chain.hpp"
#include "OstrinEngine/Chores/FileChores.hpp"
#include "OstrinEngine/Chores/Zipping.hpp"
#include "OstrinEngine/CompiledRun/CompiledRun.hpp"
#include "OstrinEngine/TaskRun/PlannerPrompt.hpp"
#include "OstrinEngine/Driver/Clarifying.hpp"
#include "OstrinEngine/Form/FileFormRun.hpp"
#include "OstrinEngine/Judgement/FileRequest.hpp"
#include "OstrinEngine/Answers/CodeAnswers.hpp"
#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Answers/Refusals.hpp"
#include "OstrinEngine/Research/LookUpRun.hpp"
#include "OstrinEngine/Research/ResearchRun.hpp"
#include "OstrinEngine/TaskRun/ReportAnswers.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Driver/RunDriverRouting.hpp"
#include "OstrinEngine/Answers/SmallTalk.hpp"
#include "OstrinEngine/TaskRun/TaskRun.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Decisions/StandardQuestions.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/ToolWords.hpp"
#include "OstrinSpec/Network/WeatherLooking.hpp"
#include "Platform/Language/EnglishWords.hpp"
#include "Platform/Language/WordTagger.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

// What the run says when it cannot read text handed to it from another app.
constexpr std::string_view unreadableAttachmentText =
    "This copy of Ostrin cannot read text handed to it from another app, so nothing was done.";

bool onlyReads(const ToolSpec& spec) {
  return std::all_of(spec.effects.begin(), spec.effects.end(), [](Effect effect) { return effect == Effect::reads; });
}

}  // namespace

Outcome RunDriver::dispatch() {
  emit(Lane::intake, {EngineEvent::Kind::RunStarted{message}});
  enterPhase(Phase::intake, Lane::intake);
  // A request whose tidy tail was cut off is read without it.
  const std::string text(trimmingSpacesAndLineBreaks(tidyAfter ? typed : request));
  if (text.empty()) {
    say("There was nothing to do: the request was empty.");
    return Outcome::answered;
  }

  if (previous) {
    if (continuing.is<Continuing::Reading::Answers>() || continuing.is<Continuing::Reading::Refers>()) {
      const std::string line = RequestWords::firstLine(request);
      const CharacterText characters(line);
      const std::string shown =
          characters.count() > 300 ? std::string(characters.prefix(300)) + " \u2026(cut)" : line;
      emit(Lane::intake, {EngineEvent::Kind::RepairApplied{"Read with what came before: \u201C" + shown + "\u201D"}});
    } else if (continuing.is<Continuing::Reading::Dismissed>()) {
      say("Okay, I've left it.");
      return Outcome::answered;
    } else if (continuing.is<Continuing::Reading::Undo>()) {
      return undoLastRequest(*previous);
    } else if (continuing.is<Continuing::Reading::Unclear>() && previous->followUp) {
      followUp = previous->followUp;
      say("I didn't catch which one. " + previous->followUp->question);
      return Outcome::asked;
    }
  }

  const bool isNew = continuing.is<Continuing::Reading::New>();
  if (isNew && !attachment && RequestWords::listedLines(text).empty()) {
    if (auto question = clarifyingFollowUp(text)) {
      enterPhase(Phase::compose, Lane::composer);
      followUp = std::move(question);
      say(followUp->question);
      return Outcome::asked;
    }
    const Abilities abilitiesNow = abilities();
    if (const auto answer = answerByCode(text, std::chrono::system_clock::now(), LookUp::currentTimeZone(),
                                         parts.locale, abilitiesNow, parts.scope.home)) {
      decideChatByRule();
      offer = outOfScopeOffer(normalisedRequest(text), abilitiesNow);
      say(*answer);
      return Outcome::answered;
    }
    if (parts.tool("make_routine")) {
      if (const auto phrase = vagueRepeatPhrase(text)) return askWhenToRepeat(text, *phrase);
    }
  }
  // A request of several jobs of different kinds is read link by link and
  // approved once, before the request is routed as one.
  if (isNew || continuing.is<Continuing::Reading::Answers>()) {
    if (const auto outcome = attemptChain(*this)) return *outcome;
  }
  if (!attachment) {
    if (const auto outcome = chores::runZip(*this)) return *outcome;
    if (const auto answer = zipAnswer(normalisedRequest(text), parts.tool("make_zip") != nullptr)) {
      decideChatByRule();
      say(*answer);
      return Outcome::answered;
    }
  }

  checkpoint();
  const ModelInfo info = parts.model->describe();
  if (info.isAvailable) {
    budget = Budget::forContext(info.contextSize);
  } else {
    modelAbsence = info.availability == AgentAvailability::ready ? AgentAvailability::unavailable : info.availability;
  }

  if (attachment) {
    if (parts.documents) return readSelectedText(request, *attachment);
    throw Stop::unable(std::string(unreadableAttachmentText));
  }
  return attemptByIntent(route(*this, text), text);
}

void RunDriver::decideChatByRule() {
  emit(Lane::router, {EngineEvent::Kind::Decided{
                         {StandardQuestions::intent().id, "chat", 1.0, DecisionRecord::Source::rule, Verdict::act, 0}}});
  routedIntent = "chat";
}

Outcome RunDriver::askWhenToRepeat(const std::string& text, const std::string& phrase) {
  static const TextPattern whiteSpace(R"(\s+)");
  std::string line = RequestWords::firstLine(text);
  const std::string lower = lowercased(line), lowerPhrase = lowercased(phrase);
  if (const auto at = lower.find(lowerPhrase); at != std::string::npos) line.erase(at, lowerPhrase.size());
  std::string single;
  std::string_view rest = line;
  while (const auto match = whiteSpace.find(rest)) {
    const auto range = *match->group(0);
    single += std::string(rest.substr(0, range.start)) + " ";
    rest.remove_prefix(range.end);
  }
  single += rest;
  std::string_view request = single;
  const auto isTrimmed = [](char c) { return c == ' ' || c == ',' || c == '?' || c == '.' || c == '!'; };
  while (!request.empty() && isTrimmed(request.front())) request.remove_prefix(1);
  while (!request.empty() && isTrimmed(request.back())) request.remove_suffix(1);

  enterPhase(Phase::compose, Lane::composer);
  routedIntent = "make_routine";
  const std::string question = "When should I do it? Say a day and a time, like every Friday at 5.";
  followUp = FollowUp{question, std::string(request), {{"when", " ", {"every", "each", "on", "at"}, std::nullopt}}, {}};
  say(question);
  return Outcome::asked;
}

Outcome RunDriver::attemptByIntent(const Route& route, const std::string& text) {
  routedIntent = route.intent;
  if (route.online && bareTopic(typed, platform::WordTagger::system(), platform::EnglishWords::system())) {
    say(notUnderstoodAnswer(abilities()));
    return Outcome::answered;
  }
  if (!subject) {
    if (auto read = Continuing::subjectAndFrame(text, route.intent, route.sources)) {
      subject = std::move(read->subject);
      frame = std::move(read->frame);
    }
  }
  std::vector<ToolSpec> specs;
  for (const auto& tool : parts.tools) specs.push_back(tool->spec());

  const auto domain = StandardQuestions::domain(route.intent);
  if (!domain) {
    if (route.intent == "chat") return converse(text, route.preface, false);
    throw Stop::unable(cannotDoText(route.intent, specs));
  }
  // A question about the world is answered from the encyclopedia by its own
  // run; a request that is no such question goes on.
  if (*domain == "web") {
    if (route.intent == "web_research") {
      if (const auto outcome = runResearch(*this, route)) return *outcome;
    }
    if (const auto outcome = runLookUp(*this, route)) return *outcome;
  }
  // A domain whose compiler reads the request by code runs it without the
  // model; a request it gives back is answered as conversation.
  if (const auto compiler = compilerFor(*domain, route.intent)) return runCompiled(*this, *compiler, route);
  const auto domainTools = parts.toolsInDomain(*domain);
  if (domainTools.empty()) throw Stop::unable(notSetUpText(*domain, specs));

  std::vector<std::shared_ptr<Tool>> kept;
  std::vector<std::string> leftOut;
  for (const auto& tool : domainTools) {
    const ToolSpec spec = tool->spec();
    if (!spec.isCued(text)) {
      leftOut.push_back(spec.name);
    } else if (route.intent != "mac_status" || onlyReads(spec)) {
      kept.push_back(tool);
    }
  }
  if (!leftOut.empty()) {
    emit(Lane::router, {EngineEvent::Kind::RepairApplied{"Left out what this request doesn't ask for: " +
                                                         ToolWords::activities(leftOut, 3) + "."}});
  }

  std::optional<WebSource> firstSource;
  if (*domain == "web") {
    for (const auto source : route.sources) {
      if (hasToolForSource(kept, source)) {
        firstSource = source;
        break;
      }
    }
    const auto before = kept.size();
    std::erase_if(kept, [&](const std::shared_ptr<Tool>& tool) {
      return firstSource ? isOtherSource(*tool, *firstSource) : tool->spec().source.has_value();
    });
    if (firstSource && kept.size() != before) {
      std::string note = sourceName(*firstSource) + " is asked first: it is the source that fits this request.";
      if (*firstSource != WebSource::openWeb) note += " The open web is searched only if it has nothing.";
      emit(Lane::router, {EngineEvent::Kind::RepairApplied{note}});
    }
  }
  if (kept.empty()) {
    if (leftOut.empty() || *domain == "web") throw Stop::unable(notSetUpText(*domain, specs));
    throw Stop::unable(cannotDoText(route.intent, specs));
  }

  // A file request goes to the file chores, then to the readers' own plan or
  // the model-filled form, the other one second; what none takes goes on to
  // the model.
  if (*domain == "files") {
    if (const auto outcome = chores::runFileChores(*this, route)) return *outcome;
    if (const auto outcome = attemptFileRequest(*this, route)) return *outcome;
  }

  if (*domain == "web" && firstSource == WebSource::weather && parts.weather) {
    if (const auto unavailable = parts.weather->unreadyReason(control->stopToken())) {
      say(*unavailable);
      return Outcome::unable;
    }
  }

  // The research run is not part of this copy yet: it leaves the request to
  // the model-planned task run.
  return runPlannedTask(*this, text, route, *domain, kept);
}

}  // namespace ostrin::engine
