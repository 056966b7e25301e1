#pragma once
// One run of one request, from its first attempt to its receipt. The driver
// lives on the run's own thread and holds every piece of the run's state, so
// nothing of it needs a lock: threads that work for the run (a model call, a
// streamed answer, the network watch) hand their results back through the
// run's mailbox, and the driver takes them while it waits. Every other part
// of the engine works on this state and speaks through the services here:
// events, phases and speech, model calls within the run's limits, approvals,
// the network record, and the context the next turn inherits.

#include "OstrinEngine/TaskRun/Budget.hpp"
#include "OstrinEngine/CompiledRun/ChainCover.hpp"
#include "OstrinEngine/Answers/CodeAnswers.hpp"
#include "OstrinEngine/Driver/Continuing.hpp"
#include "OstrinEngine/Kernel/FirstResult.hpp"
#include "OstrinEngine/Kernel/Mailbox.hpp"
#include "OstrinEngine/Kernel/Parts.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Kernel/RunControl.hpp"
#include "OstrinEngine/TaskRun/StepRecord.hpp"
#include "OstrinEngine/Driver/Stop.hpp"
#include "OstrinEngine/Answers/WebPage.hpp"
#include "OstrinEngine/Kernel/Workers.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "OstrinSpec/Concurrency/AsyncStream.hpp"
#include "OstrinSpec/Runs/AttachedText.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/Date.hpp"
#include "OstrinSpec/Runs/EarlierResult.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Runs/FollowUp.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"
#include "OstrinSpec/Personal/Connection.hpp"
#include "OstrinSpec/Health/MacReading.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"
#include "OstrinSpec/Model/ModelUsage.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Network/PlacesFound.hpp"
#include "OstrinSpec/Runs/ReplyOffer.hpp"
#include "OstrinSpec/Runs/RunOrigin.hpp"
#include "OstrinSpec/Network/SourceLink.hpp"
#include "OstrinSpec/Files/StorageOverview.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"
#include "OstrinSpec/Runs/TurnContext.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace ostrin {
struct ApprovalRequest;
class RequestCompiler;
class Tool;
}  // namespace ostrin

namespace ostrin::engine {

struct Advice;
struct FilePlan;
class Registry;

class RunDriver {
 public:
  using Clock = platform::ContinuousClock;
  // Puts a finished run back by its id and gives the changes put back; throws UndoError.
  using Undoing = std::function<std::vector<Change>(const UUID& run)>;

  // Reads the words against the previous turn and the lines listed under
  // them. Emits nothing and cannot fail. Built on the run's own thread.
  RunDriver(UUID id, std::string message, Parts parts, std::shared_ptr<RunControl> control,
            std::shared_ptr<Registry> registry, AsyncStream<EngineEvent>::Continuation continuation,
            std::optional<AttachedText> attachment, RunOrigin origin, std::optional<TurnContext> previous,
            Undoing undoing, std::weak_ptr<Workers> workers);
  RunDriver(const RunDriver&) = delete;
  RunDriver& operator=(const RunDriver&) = delete;
  ~RunDriver();

  // The whole run, ending with runFinished and its receipt whatever happens.
  // Called once; never throws.
  void run();
  // The run's attempt: a tidy of a usual folder that ends the request is cut
  // off, the order of attempts handles the rest, and the folder is tidied
  // only when the rest went well. Throws what the attempts or the tidy throw.
  Outcome attemptWithTidyTail();
  // Its two halves around the order of attempts: cutting off the tail, and
  // the outcome once the attempts gave theirs.
  void cutTidyTail();
  Outcome tidyAfterAttempt(Outcome attempted);
  // The order of attempts: the outcome of the first that takes the request.
  // Throws what an attempt throws (a Stop, a ModelError, anything else).
  Outcome dispatch();
  // The attempts after routing, by the route's intent.
  Outcome attemptByIntent(const Route& route, const std::string& text);

  // What this copy can do, in the words the help and report texts test:
  // the domains of the tools, with the calendar, calendar-file, mail-draft
  // and ZIP abilities told by the tools present.
  Abilities abilities() const;
  // A request about text selected in another app: its main points or the
  // answer to a question from it, by the document work; never a rewrite.
  // Throws what the document work throws.
  Outcome readSelectedText(const std::string& request, const AttachedText& selection);
  // Conversation by the model: an explanation, a streamed answer, or an
  // answer checked for claims that something was done. Throws Stop.
  Outcome converse(const std::string& request, const std::optional<std::string>& preface, bool notMine);
  // Advice by the model, asked again in the conversation's wording when its
  // own is declined, and checked for names nothing vouches for.
  std::string adviseByModel(const std::string& request, const Advice& advice);

  // Says the stop's words and gives the run's outcome for it.
  Outcome stopped(const Stop& stop);
  // The note of the last finished look step, when it read the person's data.
  std::optional<std::string> lastFinding() const;

  // Events, phases and speech. Nothing is emitted once the run has finished.
  void emit(Lane lane, EngineEvent::Kind kind);
  void enterPhase(Phase phase, Lane lane);
  void appendAnswer(const std::string& text);
  // Adds to the answer in the compose phase, a blank line after what was said before.
  void say(const std::string& text);
  Clock::time_point now() const { return Clock::now(); }
  std::int64_t millisecondsSince(Clock::time_point instant) const;

  // What the next turn inherits.
  std::vector<std::string> turnFiles() const;
  std::vector<std::string> turnPhotos() const;
  std::vector<std::string> turnApps() const;
  // Puts back what the previous turn changed and says what was put back.
  Outcome undoLastRequest(const TurnContext& previous);

  // Throws Stop cancelled for a stopped run and the time-limit stop when the
  // run's working time (waits for the person left out) is spent.
  void checkpoint();
  // The person's answer to the approval; the time waited is left out of the run's time.
  RunControl::Reply awaitReply(const UUID& approval);

  // Model calls: each passes the run's stop, time, the model's presence and
  // the limit of calls, in this order, and is announced before and after.
  void startModelCall(const ModelRequest& request, Lane lane);
  JSONValue callModel(const ModelRequest& request, Lane lane);
  // Asks again once with half the budget when the prompt did not fit.
  JSONValue askModelFitting(Lane lane, const std::function<ModelRequest(const Budget&)>& build);
  // The streamed answer joined, trimmed.
  std::string callModelForText(const ModelRequest& request);
  // Shows the streamed answer as it comes, or one finished paragraph at a
  // time without the model's asides.
  void streamAnswer(const ModelRequest& request, bool byParagraphs);
  // The error a failed model call is thrown as: the run's stop, the time
  // limit, or the model's error.
  std::exception_ptr rethrowModelError(std::exception_ptr error);
  // Runs the work on a thread of its own and waits for its result, running
  // the run's posted jobs meanwhile, until the run's time runs out or the run
  // is stopped; either asks the work to stop and gives a Cancellation.
  // The work owns what it touches: it may outlive the wait. Work whose result
  // must be kept (a step that may have changed something by then) is asked
  // to stop all the same, but waited for to its end, so that what it did
  // reaches the receipt and the journal; the run's next check then stops it.
  template <class T>
  typename FirstResult<T>::Result awaitWithinTime(std::function<T(std::stop_token)> work, bool keepsResult = false);

  // The network record: entries of the ledger that belong to this run, each
  // reported once as an egress event.
  std::optional<std::jthread> watchEgress();
  void collectEgress();

  // Runs that nobody attends: an approval nobody can give, and a step that
  // may not run without anybody, are left undone with Stop declined.
  void refuseUnattended(const ApprovalRequest& approval);
  void refuseUnattendedStep(const Tool& tool, const std::string& toolName, const JSONValue::Object& arguments);
  // The moment time words are read against: when a routine fell due, else now.
  Date referenceDate() const;

  // Adds a step's undo steps to the run's journal and saves it whole; says so
  // when it cannot be saved.
  void keepUndoSteps(const std::vector<UndoStep>& steps);

  // The files the request hands over: carried from before, else listed here.
  const std::vector<std::string>& namedFiles() const { return carried ? *carried : listedHere; }
  std::shared_ptr<RequestCompiler> compilerFor(std::string_view domain, std::string_view intent) const;
  static bool hasToolForSource(const std::vector<std::shared_ptr<Tool>>& tools, WebSource source);
  static bool isOtherSource(const Tool& tool, WebSource source);


  UUID id;
  std::string request;
  Parts parts;
  std::shared_ptr<RunControl> control;
  std::shared_ptr<Registry> registry;
  AsyncStream<EngineEvent>::Continuation continuation;
  Clock::time_point started;
  std::int64_t seq = 0;
  std::optional<Phase> phase;
  bool isFinished = false;
  std::chrono::nanoseconds waited{0};
  std::int64_t modelCalls = 0;
  ModelUsage usage;
  std::set<UUID> egress;
  std::string spoken;
  Budget budget;
  std::optional<AgentAvailability> modelAbsence;
  std::vector<StepRecord> records;
  std::vector<Change> changes;
  std::set<UUID> restorable;
  std::int64_t executed = 0;
  // Steps that succeeded, and steps counted against the step limit.
  std::int64_t successes = 0;
  std::int64_t attempts = 0;
  std::unordered_set<ToolCall> succeeded;
  // Calls that ran and found nothing.
  std::unordered_set<ToolCall> cameBackEmpty;
  // For each call that failed or was refused, the successes at that moment.
  std::unordered_map<ToolCall, std::int64_t> failedAt;
  // The person said yes to a question of this run.
  bool cautionAnswered = false;
  bool saidNo = false;
  // Some change could not be read back.
  bool hasUncheckedChanges = false;
  std::vector<WebPage> webPages;
  std::vector<SourceLink> sources;
  // Addresses a page step failed to open.
  std::set<std::string> unopened;
  // A step of this run reported progress.
  bool progressReported = false;
  std::vector<EarlierResult> earlier;
  // Paths that earlier results named for the request.
  std::set<std::string> found;
  bool mayGoOnline = false;
  // The web sources whose step came back empty, in order.
  std::vector<WebSource> cameBackEmptyFrom;
  bool openWebAdded = false;
  // The lines that name the data an answer rests on, each once.
  std::vector<std::string> attributions;
  std::int64_t speaking = 0;
  std::string typed;
  // The folder to tidy once the request is handled, when its tail was cut off.
  std::optional<std::string> tidyAfter;
  std::vector<std::string> listedHere;
  std::optional<AttachedText> attachment;
  RunOrigin origin;
  std::string message;
  std::optional<TurnContext> previous;
  Continuing::Reading continuing;
  Undoing undoing;
  std::optional<FollowUp> followUp;
  std::optional<ReplyOffer> offer;
  std::optional<std::string> routedIntent;
  // The file names routing lists under the root folders, once found.
  std::optional<std::vector<std::string>> listedNames;
  std::optional<std::string> subject;
  std::optional<std::string> frame;
  std::vector<std::string> seenFiles;
  std::optional<std::string> seenLeftOut;
  std::optional<std::string> inheritedLeftOut;
  // A card was shown.
  bool holdsRich = false;
  bool showsItsSource = false;
  std::optional<PlacesFound> shownPlaces;
  std::optional<StorageOverview> shownStorage;
  std::optional<MacReading> shownMac;
  std::optional<std::vector<std::string>> carried;
  // The source the person asked this run to connect, by taking up the
  // previous turn's offer.
  std::optional<Connection> connecting;
  // By step number, what a chain's one approval showed for each of its
  // compiled steps; held only while the chain's steps run.
  std::map<std::int64_t, ChainCover> coveredByChain;

  // A file request read by code. While the router may still try another
  // attempt after it, refusals about what the words mean wait in
  // heldRefusal instead of being said. A chain that only wants the plan sets
  // planningFiles and takes plannedFiles. namesByDate: the request ends by
  // asking for the files to be named by their dates. opened: the outcome of
  // answering the request by opening a file.
  bool holdsRefusal = false;
  std::optional<std::string> heldRefusal;
  bool planningFiles = false;
  std::shared_ptr<FilePlan> plannedFiles;
  bool namesByDate = false;
  std::optional<Outcome> opened;
  // A file plan's compiling: canonical paths it chose not to touch (so the
  // report does not count them as missed), lines held for the end of the
  // reply, and the number a plan's first step runs as.
  std::set<std::string> leftAlone;
  std::vector<std::string> keptApart;
  std::int64_t stepBase = 0;

  // Where threads working for the run hand their results back.
  std::shared_ptr<Mailbox> mailbox;
  // The engine's threads, held by the engine alone: a run never keeps them,
  // so they are stopped and joined wherever the engine goes away, never at
  // the end of one of their own.
  std::weak_ptr<Workers> workers;

 private:
  // The run's working time left: the wall time less the time spent, waits
  // for the person not counted.
  std::chrono::nanoseconds remainingTime() const;
  bool isOutOfTime() const;
  void reportEgress(const LedgerEntry& entry);
  // Records that code answered the request as conversation.
  void decideChatByRule();
  // Asks when a chore with a vague repeat and no time should run.
  Outcome askWhenToRepeat(const std::string& text, const std::string& phrase);
  // Shows a piece of a streamed answer, capitalising the first letter of the run's answer.
  void showPiece(std::string text);
};

template <class T>
typename FirstResult<T>::Result RunDriver::awaitWithinTime(std::function<T(std::stop_token)> work, bool keepsResult) {
  const auto deadline = Clock::now() + remainingTime();
  const auto first = std::make_shared<FirstResult<T>>();
  const auto stopWork = std::make_shared<std::stop_source>();
  auto threads = workers.lock();
  // The engine has gone away: the run is stopped as it went.
  if (!threads) return typename FirstResult<T>::Result(std::in_place_index<1>, std::make_exception_ptr(Cancellation()));
  threads->start([first, stopWork, work = std::move(work)](std::stop_token engineStop) {
    const std::stop_callback relay(engineStop, [stopWork] { stopWork->request_stop(); });
    try {
      first->offer(typename FirstResult<T>::Result(std::in_place_index<0>, work(stopWork->get_token())));
    } catch (...) {
      first->offerFailure(std::current_exception());
    }
  });
  threads.reset();
  // The cancellation is offered before the work is told to stop, so that
  // whatever the stopped work throws comes second.
  const auto cancel = [first, stopWork, keepsResult] {
    if (!keepsResult) first->offerFailure(std::make_exception_ptr(Cancellation()));
    stopWork->request_stop();
  };
  std::jthread timer([cancel, deadline](std::stop_token timerStop) {
    bool passed = true;
    try {
      passed = platform::sleepUntil(deadline, timerStop);
    } catch (const std::exception&) {
      // A timer the kernel refuses counts as a limit already passed.
    }
    if (passed) cancel();
  });
  control->setAbandon(cancel);
  auto result = first->value(*mailbox);
  control->clearAbandon();
  timer.request_stop();
  return result;
}

}  // namespace ostrin::engine
