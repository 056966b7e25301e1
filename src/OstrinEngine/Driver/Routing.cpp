#include "OstrinEngine/Driver/Routing.hpp"
#include "OstrinEngine/Chores/TidyMonths.hpp"

#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinEngine/Driver/RequestKinds.hpp"
#include "OstrinEngine/Driver/Stop.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Decisions/DecisionModel.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Decisions/StandardQuestions.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Network/WorldQuestions.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrin::engine {
namespace {

constexpr std::string_view intentQuestion = "intent";

const std::vector<std::string>& storageClutterWords() {
  static const std::vector<std::string> words{"cache*",         "junk",           "logs",
                                              "log file*",      "temporary file*", "temp file*",
                                              "build data",     "derived data",    "system data"};
  return words;
}

const TextPattern& meetingBriefPattern() {
  static const TextPattern pattern(R"((?i)\bbrief\b|\bprep(?:are)? me\b)");
  return pattern;
}

// A file name with an extension that is not ".app", as typed.
const TextPattern& openedFileNamePattern() {
  static const TextPattern pattern(R"(\b[\w-]+\.(?!app\b)[A-Za-z0-9]{1,6}\b)");
  return pattern;
}

std::string nameOf(WebSource source) {
  return std::string(toString(source));
}

bool isOneOf(std::string_view intent, std::initializer_list<std::string_view> intents) {
  return std::find(intents.begin(), intents.end(), intent) != intents.end();
}

std::vector<std::string> subjectsOf(const std::vector<std::shared_ptr<Tool>>& tools) {
  std::vector<std::string> subjects;
  for (const auto& tool : tools) {
    const auto spec = tool->spec();
    subjects.insert(subjects.end(), spec.subjects.begin(), spec.subjects.end());
  }
  return subjects;
}

// One call of route: the run, the text, and what the stages find on the way.
class Router {
 public:
  Router(RoutingRun& run, const std::string& text) : run_(run), text_(text) {
    for (const auto& option : StandardQuestions::intent().options) labels_.push_back(option.name);
  }

  Route route() {
    const auto& continuing = run_.continuing();
    if (const auto* answers = continuing.as<Continuing::Reading::Answers>(); answers && answers->intent) {
      return answeredRoute(*answers->intent);
    }
    const bool fresh = continuing.is<Continuing::Reading::New>();
    const bool answersReply = continuing.is<Continuing::Reading::Answers>();
    if (fresh && isPlain()) {
      if (auto taken = newRequestRules()) return *taken;
    }
    if (continuing.is<Continuing::Reading::Refers>() || run_.readsBareDelete()) {
      if (auto taken = bareRemoval()) return *taken;
    }
    if (!answersReply) {
      if (auto taken = messageRules(fresh)) return *taken;
    }
    if (auto taken = worldQuestionRule()) return *taken;
    if (!answersReply && isPlain()) {
      if (auto taken = conversationRules()) return *taken;
    }
    return modelStage();
  }

 private:
  RoutingRun& run_;
  const std::string& text_;
  std::vector<std::string> labels_;

  const Parts& parts() const { return run_.parts(); }
  const RequestReaders& readers() const { return run_.readers(); }
  bool hasTool(std::string_view name) const { return parts().tool(name) != nullptr; }
  bool isPlain() const { return run_.namedFiles().empty() && !run_.hasAttachment(); }
  std::vector<std::string> words() const { return RequestWords::words(text_); }
  const std::vector<std::string>& listed() const { return routingFolderContext(run_); }
  bool pointsAtListedFiles() const { return pointsAtFiles(text_, parts().scope, listed()); }
  bool namesListedFile() const { return !fileNameHeads(words(), listed()).empty(); }

  void decided(DecisionRecord record) { run_.emit(Lane::router, {EngineEvent::Kind::Decided{std::move(record)}}); }
  void decidedByRule(std::string question, std::string answer) {
    decided(DecisionRecord{std::move(question), std::move(answer), 1.0, DecisionRecord::Source::rule, Verdict::act, 0});
  }

  Route take(const std::string& intent, bool cautious = false) {
    run_.enterPhase(Phase::route, Lane::router);
    decidedByRule(std::string(intentQuestion), intent);
    decidedByRule("needs_web", "no");
    return Route{intent, cautious, false, {}, std::nullopt};
  }

  Route takeOnline(std::vector<WebSource> sources) {
    run_.enterPhase(Phase::route, Lane::router);
    decidedByRule(std::string(intentQuestion), "web_research");
    decidedByRule("web_source", nameOf(sources.front()));
    decidedByRule("needs_web", "yes");
    return Route{"web_research", false, true, std::move(sources), std::nullopt};
  }

  // A reply that answers the previous turn's question with its intent keeps the run's phase.
  Route answeredRoute(const std::string& intent) {
    decidedByRule(std::string(intentQuestion), intent);
    const bool online = intent == "web_research";
    std::vector<WebSource> sources = online ? readers().sourcesNeeded(text_) : std::vector<WebSource>();
    if (!sources.empty()) decidedByRule("web_source", nameOf(sources.front()));
    decidedByRule("needs_web", online ? "yes" : "no");
    return Route{intent, false, online, std::move(sources), std::nullopt};
  }

  std::optional<Route> newRequestRules() {
    if (const auto reader = firstClauseReader(run_, text_)) return take(reader->intent());
    if (meetingBriefPattern().find(text_)) {
      if (const auto holder = firstHolder(run_, text_, "recall_memory")) return take(holder->intent());
    }
    if (parts().files && hasTool("read_file") && run_.readsDocumentOfListedFile(text_)) {
      return take("read_or_summarize_file");
    }
    return std::nullopt;
  }

  std::optional<Route> bareRemoval() {
    if (run_.namedFiles().empty() || run_.hasAttachment() || !hasTool("move_files")) return std::nullopt;
    const auto removing = removalReading(text_);
    if (!removing) return std::nullopt;
    return take("organize_files", *removing);
  }

  std::optional<Route> messageRules(bool fresh) {
    const bool plain = isPlain();
    if (fresh && plain && hasTool("rename_item") && run_.readsBatchRename()) return take("organize_files", true);
    if (plain && words().size() <= 6 && hasTool("find_files") &&
        (!hasTool("mac_status") || !isMacDiagnosis(text_, readers())) && isFileName(text_, listed())) {
      return take("find_files");
    }
    if (plain && RequestWords::fileAskedAbout(text_) && hasTool("read_file")) return take("read_or_summarize_file");
    if (plain && (RequestWords::hasWord(text_, {"routine", "routines"}) || readers().isRecurringRequest(text_))) {
      if (const auto holder = firstHolder(run_, text_, "make_routine")) return take(holder->intent());
    }
    for (const auto& compiler : parts().compilers) {
      const auto alone = std::dynamic_pointer_cast<ReadsAlone>(compiler);
      if (!alone || !alone->readAlone(text_, run_.stopToken())) continue;
      if (compiler->intent() == "control_app" && namesListedFile()) continue;
      return take(compiler->intent());
    }
    if (!run_.hasAttachment() && hasTool("move_files")) {
      const auto folder = run_.screenshotMonthsFolder();
      if (folder && chores::TidyMonths::allInFolder(run_.namedFiles(), *folder) && !isClaimedByReader(run_, text_)) {
        return take("organize_files", false);
      }
    }
    if (!plain) return std::nullopt;
    const auto subjects = subjectsOf(parts().toolsInDomain("storage"));
    if (clearsRootFolder(text_, parts().scope, subjects) && run_.fileIntent() == "organize_files" &&
        !isClaimedByReader(run_, text_)) {
      return take("organize_files", true);
    }
    if (hasTool("move_files") && run_.readsTidy()) return take("organize_files", true);
    if (hasTool("open_file_with_app") && readers().isOpenRequest(text_)) {
      const std::string line = RequestWords::firstLine(text_);
      if (openedFileNamePattern().find(line) || namesFileKind(words())) return take("find_files");
    }
    if (hasTool("mac_status") && isMacDiagnosis(text_, readers())) return take("mac_status");
    if (parts().toolForSource(WebSource::places) && readers().namesPlaceOrSite(text_) && !pointsAtListedFiles() &&
        !isClaimedByReader(run_, text_)) {
      return takeOnline({WebSource::places, WebSource::openWeb});
    }
    return std::nullopt;
  }

  std::optional<Route> worldQuestionRule() {
    const auto question = worldQuestion(run_);
    if (!question || run_.researchIntent() || pointsAtListedFiles() || isClaimedByReader(run_, text_)) {
      return std::nullopt;
    }
    std::vector<WebSource> sources{WebSource::facts};
    if (question->isPlace) sources.push_back(WebSource::places);
    sources.push_back(WebSource::openWeb);
    return takeOnline(std::move(sources));
  }

  std::optional<Route> conversationRules() {
    if (isWebQuestion(text_, readers()) && !worldQuestion(run_) && !run_.researchIntent() && !pointsAtListedFiles() &&
        !run_.fileIntent() && !run_.expenseIntent() && !isClaimedByReader(run_, text_)) {
      return take("chat");
    }
    if ((isWritingRequest(text_) || isShortCreativePiece(text_)) && !pointsAtListedFiles() &&
        !isClaimedByReader(run_, text_)) {
      return take("chat");
    }
    if (const auto holder = firstHolder(run_, text_, std::nullopt)) {
      const std::string intent = holder->intent();
      if (intent == "recall_memory" || intent == "make_routine") return take(intent);
    }
    return std::nullopt;
  }

  // The decision model, and failing a usable intent, the language model.
  Route modelStage() {
    if (const auto& absence = run_.modelAbsence()) {
      if (!run_.continuing().is<Continuing::Reading::Answers>()) {
        if (const auto intent = run_.fileIntent(); intent && !isClaimedByReader(run_, text_)) {
          return take(*intent, true);
        }
        // A research brief is read, searched and written by code; without
        // the model it quotes what needs no model.
        if (run_.researchIntent() && !pointsAtListedFiles()) return takeOnline(run_.researchSources());
      }
      throw Stop::unable(advice(*absence));
    }
    const auto model = parts().decisions;
    if (!model) return kindOfRequest(false);
    run_.enterPhase(Phase::route, Lane::router);
    const std::string text = text_;
    auto result = run_.awaitDecisions([model, text](std::stop_token stop) {
      return model->decide(text, StandardQuestions::all(), stop);
    });
    RoutingRun::Decisions answers;
    if (auto* failure = std::get_if<std::exception_ptr>(&result)) {
      if (const auto error = run_.rethrowModelError(*failure)) {
        try {
          std::rethrow_exception(error);
        } catch (const Stop&) {
          throw;
        } catch (...) {
          // Any other failure counts as no answer.
        }
      }
    } else {
      answers = std::move(std::get<RoutingRun::Decisions>(result));
    }
    run_.checkpoint();
    if (answers.empty()) {
      run_.emit(Lane::router, {EngineEvent::Kind::RepairApplied{
                                  "The model gave no answer to the routing questions, so it is asked for the kind "
                                  "of request alone."}});
      return kindOfRequest(false);
    }
    run_.countModelCalls(modelDecisionCount(answers));
    const auto intent = keptIntent(answers);
    const bool cautious = cautiousFrom(answers);
    if (intent) return corrections(*intent, cautious);
    return kindOfRequest(cautious);
  }

  std::optional<std::string> keptIntent(const RoutingRun::Decisions& answers) {
    const auto found = answers.find(std::string(intentQuestion));
    if (found == answers.end()) return std::nullopt;
    const auto* choice = found->second.answer.as<ChoiceAnswer>();
    if (!choice || std::find(labels_.begin(), labels_.end(), choice->choice) == labels_.end()) return std::nullopt;
    const Verdict verdict = parts().gate.verdict(RiskTier::read, choice->confidence);
    decided(DecisionRecord{std::string(intentQuestion), choice->choice, choice->confidence, found->second.source,
                           verdict, found->second.milliseconds});
    if (verdict != Verdict::act) return std::nullopt;
    return choice->choice;
  }

  // Whether the destruction and risk answers make the request one to handle with caution.
  bool cautiousFrom(const RoutingRun::Decisions& answers) {
    bool whenTopRisk = true;
    bool otherwise = false;
    const auto destructive = answers.find(StandardQuestions::destructive().id);
    const NoulAnswer* yesNo = destructive == answers.end() ? nullptr : destructive->second.answer.as<NoulAnswer>();
    if (yesNo) {
      const bool yes = yesNo->isYes();
      const double confidence = std::abs(2 * yesNo->probability() - 1);
      const Verdict verdict = parts().gate.verdict(yes ? RiskTier::destructive : RiskTier::read, confidence);
      decided(DecisionRecord{StandardQuestions::destructive().id, yes ? "yes" : "no", confidence,
                             destructive->second.source, verdict, destructive->second.milliseconds});
      whenTopRisk = yes || verdict != Verdict::act;
      otherwise = yes && verdict != Verdict::escalate;
    }
    const auto risk = answers.find(StandardQuestions::risk().id);
    const ScoreAnswer* score = risk == answers.end() ? nullptr : risk->second.answer.as<ScoreAnswer>();
    if (!score) return otherwise;
    const std::int64_t level = score->mostLikelyLevel;
    const auto levels = static_cast<std::int64_t>(StandardQuestions::risk().levels.size());
    const RiskTier tier = level <= 0 ? RiskTier::read : level < levels - 1 ? RiskTier::reversibleWrite : RiskTier::destructive;
    const Verdict verdict = parts().gate.verdict(tier, score->confidence);
    const auto& names = riskLevelLabels();
    const std::string answer = level >= 0 && level < static_cast<std::int64_t>(names.size())
                                   ? names[static_cast<std::size_t>(level)]
                                   : std::to_string(level);
    decided(DecisionRecord{StandardQuestions::risk().id, answer, score->confidence, risk->second.source, verdict,
                           risk->second.milliseconds});
    return level >= levels - 1 && verdict != Verdict::escalate ? whenTopRisk : otherwise;
  }

  // The language model sorts the request among the intents, asked at most twice.
  Route kindOfRequest(bool cautious) {
    run_.enterPhase(Phase::route, Lane::router);
    const auto started = run_.now();
    const ModelRequest request = requestSorterInstructions(StandardQuestions::intent(), text_);
    for (int ask = 1;; ++ask) {
      JSONValue answer;
      try {
        answer = run_.askModelFitting(Lane::router, [&request](const Budget&) { return request; });
      } catch (const ModelError& error) {
        if (ask == 1 && error.is<ModelError::Malformed>()) continue;
        throw Stop::failed(modelErrorText(error));
      }
      const JSONValue* member = answer.member(intentQuestion);
      const std::string* label = member ? member->stringValue() : nullptr;
      if (label && std::find(labels_.begin(), labels_.end(), *label) != labels_.end()) {
        const double confidence = sortedConfidence();
        decided(DecisionRecord{std::string(intentQuestion), *label, confidence, DecisionRecord::Source::model,
                               parts().gate.verdict(RiskTier::read, confidence), run_.millisecondsSince(started)});
        return corrections(*label, cautious);
      }
      if (ask == 2) throw Stop::failed(modelErrorText(ModelError::malformed("no intent")));
    }
  }

  // The confidence of a sorted intent: the assumed accuracy above chance.
  double sortedConfidence() const {
    const double count = static_cast<double>(labels_.size());
    if (labels_.size() < 2) return 1.0;
    const auto& accuracies = StandardQuestions::assumedAccuracy();
    const auto found = accuracies.find(std::string(intentQuestion));
    const double accuracy = found == accuracies.end() ? StandardQuestions::unmeasuredAccuracy : found->second;
    return std::clamp((accuracy - 1 / count) / (1 - 1 / count), 0.0, 1.0);
  }

  // The fixed corrections of a model's intent, then the route.
  Route corrections(std::string intent, bool cautious) {
    const auto change = [&](std::string next) {
      intent = std::move(next);
      decidedByRule(std::string(intentQuestion), intent);
    };
    const auto domain = [&] { return StandardQuestions::domain(intent); };
    const Scope& scope = parts().scope;
    const auto storageTools = parts().toolsInDomain("storage");
    const auto storageSubjects = subjectsOf(storageTools);
    std::optional<std::string> preface;
    bool demoted = false;

    if (intent == "create_or_edit_document" && (isWritingRequest(text_) || isPreparationHelp(text_)) &&
        !pointsAtListedFiles()) {
      change("chat");
    }
    if (isOneOf(intent, {"control_app", "change_setting"}) && isHowToQuestion(text_)) change("chat");
    if (intent == "mac_status" && isStorageQuestion(text_, readers()) && !storageTools.empty()) change("manage_storage");
    if (intent == "manage_storage" && clearsRootFolder(text_, scope, storageSubjects)) change("organize_files");
    if (intent == "manage_storage" && RequestWords::hasCommandWord(text_, removalStems()) && namesEverything(text_) &&
        RequestWords::matches(storageSubjects, words()).empty() && !RequestWords::hasWord(text_, storageClutterWords())) {
      change("organize_files");
      cautious = true;
    }
    if (intent == "manage_storage" && !anyToolBeyondReading(storageTools) &&
        RequestWords::hasCommandWord(text_, removalStems()) && namesMyFileKind(text_)) {
      change("organize_files");
    }
    if (intent == "manage_storage" && isOtherDeviceStorage(text_)) {
      change("chat");
      preface = std::string(storageGuardText);
    }

    const auto research = run_.researchIntent();
    if (intent == "web_research" && !research && !readers().mentionsWeb(text_) && pointsAtListedFiles()) {
      change("chat");
      demoted = true;
    }
    if ((!domain() || isOneOf(intent, {"schedule_or_remind", "recall_memory", "communicate"})) &&
        (intent != "chat" || demoted)) {
      if (auto fileIntent = run_.fileIntent()) change(std::move(*fileIntent));
    }
    if (!domain() || isOneOf(intent, {"control_app", "web_research", "recall_memory", "communicate"})) {
      for (const auto& compiler : parts().compilers) {
        if (!compiler->claims(text_, intent, run_.stopToken())) continue;
        if (compiler->intent() == "control_app" && namesListedFile()) continue;
        change(compiler->intent());
        break;
      }
    }
    if (domain() != "files") {
      if (auto expense = run_.expenseIntent()) change(std::move(*expense));
    }
    if (research && intent != "web_research") {
      const bool keepsFileIntent = domain() == "files" && run_.fileIntent();
      if (!keepsFileIntent && !run_.expenseIntent()) change("web_research");
    }
    for (const auto& compiler : parts().compilers) {
      const auto holder = std::dynamic_pointer_cast<HoldsItsReadings>(compiler);
      if (!holder || compiler->intent() == intent || !holder->holds(text_)) continue;
      change(compiler->intent());
      break;
    }
    if (demoted && intent == "chat") change("read_or_summarize_file");

    const auto asksOnlyTheOpenWeb = [&] {
      return intent == "web_research" && !research && !worldQuestion(run_) && !readers().mentionsWeb(text_) &&
             !readers().asksAboutNow(text_) && readers().webAddresses(text_).empty();
    };
    if (asksOnlyTheOpenWeb() && isQuestionLike(text_)) {
      const auto needed = readers().sourcesNeeded(text_);
      if (needed == std::vector<WebSource>{WebSource::openWeb}) {
        change("chat");
      } else if (!needed.empty() && needed.front() == WebSource::facts &&
                 RequestWords::hasWord(text_, adviceWords())) {
        change("chat");
      }
    }
    if (asksOnlyTheOpenWeb() && readers().sourcesNeeded(text_) == std::vector<WebSource>{WebSource::openWeb} &&
        parts().web && parts().web->unreadyReason(run_.stopToken())) {
      change("chat");
    }

    const bool online = intent == "web_research";
    std::vector<WebSource> sources;
    if (online) sources = research ? run_.researchSources() : readers().sourcesNeeded(text_);
    if (!sources.empty()) decidedByRule("web_source", nameOf(sources.front()));
    decidedByRule("needs_web", online ? "yes" : "no");
    return Route{intent, cautious, online, std::move(sources), intent == "chat" ? preface : std::nullopt};
  }
};

}  // namespace

Route route(RoutingRun& run, const std::string& text) {
  return Router(run, text).route();
}

bool namesFileKind(const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [](const std::string& word) {
    return isFileKindWord(word) && word != "documents" && word != "downloads";
  });
}

bool anyToolBeyondReading(const std::vector<std::shared_ptr<Tool>>& tools) {
  return std::any_of(tools.begin(), tools.end(), [](const std::shared_ptr<Tool>& tool) {
    const auto effects = tool->spec().effects;
    return std::any_of(effects.begin(), effects.end(), [](Effect effect) { return effect != Effect::reads; });
  });
}

const std::vector<std::string>& routingFolderContext(RoutingRun& run) {
  auto& kept = run.listedNames();
  if (!kept) {
    std::vector<std::string> names;
    const auto listing = run.parts().world->listFolder(run.parts().scope, World::inventoryLimit);
    for (const auto& item : listing.items) {
      if (!item.isFolder) names.push_back(item.path.substr(item.path.rfind('/') + 1));
    }
    kept = std::move(names);
  }
  return *kept;
}

std::shared_ptr<RequestCompiler> firstClauseReader(const RoutingRun& run, std::string_view text) {
  for (const auto& compiler : run.parts().compilers) {
    const auto reader = std::dynamic_pointer_cast<ReadsClauses>(compiler);
    if (reader && reader->readsClause(text)) return compiler;
  }
  return nullptr;
}

std::shared_ptr<RequestCompiler> firstHolder(const RoutingRun& run, std::string_view text,
                                             const std::optional<std::string>& intent) {
  for (const auto& compiler : run.parts().compilers) {
    const auto holder = std::dynamic_pointer_cast<HoldsItsReadings>(compiler);
    if (!holder || (intent && compiler->intent() != *intent)) continue;
    if (holder->holds(text)) return compiler;
  }
  return nullptr;
}

bool isClaimedByReader(const RoutingRun& run, std::string_view text) {
  const auto& compilers = run.parts().compilers;
  for (const auto& compiler : compilers) {
    if (compiler->claims(text, "web_research", run.stopToken())) return true;
  }
  return firstHolder(run, text, std::nullopt) != nullptr;
}

std::optional<WorldQuestion> worldQuestion(const RoutingRun& run) {
  if (!run.namedFiles().empty() || run.hasAttachment() || !run.parts().tool("look_up")) return std::nullopt;
  return WorldQuestions::tellMeAbout(RequestWords::firstLine(run.typed()));
}

std::int64_t modelDecisionCount(const RoutingRun::Decisions& decisions) {
  return std::count_if(decisions.begin(), decisions.end(), [](const auto& entry) {
    return entry.second.source == DecisionRecord::Source::model;
  });
}

}  // namespace ostrin::engine
