// The run model's commands and queries: sending, answering, stopping, putting
// back, showing and the views' entry points.

#include "OstrinAgentUI/Runs/RunModel.hpp"

#include "OstrinAgentUI/Conversation/Turns.hpp"
#include "OstrinAgentUI/Runs/OstrinActivity.hpp"
#include "OstrinAgentUI/Runs/RunCard.hpp"
#include "OstrinDesign/Style/OstrinFormat.hpp"
#include "OstrinAgentUI/Runs/RunWords.hpp"
#include "OstrinAgentUI/Runs/StepGlyph.hpp"
#include "OstrinDesign/Surfaces/QuestionCardModel.hpp"
#include "OstrinSpec/Runs/Engine.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"

#include <QQmlEngine>
#include <QVariant>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <set>
#include <utility>

namespace ostrin {

namespace {

std::string trimmedWords(const std::string& words) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  const auto first = std::find_if_not(words.begin(), words.end(), space);
  const auto last = std::find_if_not(words.rbegin(), words.rend(), space).base();
  return first < last ? std::string(first, last) : std::string();
}

// Line feed, vertical tab, form feed, carriage return, U+0085, U+2028, U+2029.
bool pathHoldsLineBreak(std::string_view path) {
  if (path.find_first_of("\n\v\f\r") != std::string_view::npos) return true;
  return path.find("\xC2\x85") != path.npos || path.find("\xE2\x80\xA8") != path.npos ||
         path.find("\xE2\x80\xA9") != path.npos;
}

// A path that would read as more than one line, or whose quotation marks
// could not be told from the ones that wrap it, is not carried at all.
std::vector<std::string> carriedFiles(const std::vector<std::string>& files) {
  std::vector<std::string> carried;
  for (const auto& path : files) {
    if (path.empty() || pathHoldsLineBreak(path) || path.find('"') != std::string::npos) continue;
    carried.push_back(path);
  }
  return carried;
}

// The words, then one line per file; a path that begins or ends with white
// space is wrapped in quotation marks.
std::string requestListing(const std::string& words, const std::vector<std::string>& files) {
  std::string text = words;
  for (const auto& path : files) {
    const bool spaced = std::isspace(static_cast<unsigned char>(path.front())) != 0 ||
                        std::isspace(static_cast<unsigned char>(path.back())) != 0;
    text += "\n" + (spaced ? "\"" + path + "\"" : path);
  }
  return text;
}

std::optional<UUID> uuidOf(const QString& text) {
  return UUID::fromString(text.toStdString());
}

QString qText(const std::string& text) {
  return QString::fromStdString(text);
}

QVariant optionalText(const std::optional<std::string>& text) {
  return text ? QVariant(qText(*text)) : QVariant();
}

QString glyphStyleName(StepGlyph::Style style) {
  switch (style) {
    case StepGlyph::Style::primary:
      return QStringLiteral("primary");
    case StepGlyph::Style::secondary:
      return QStringLiteral("secondary");
    case StepGlyph::Style::orange:
      return QStringLiteral("orange");
    case StepGlyph::Style::green:
      return QStringLiteral("green");
    case StepGlyph::Style::red:
      return QStringLiteral("red");
  }
  return QStringLiteral("secondary");
}

QStringList textList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const auto& text : texts) list.append(qText(text));
  return list;
}

}  // namespace

RunModel::Scheduler::~Scheduler() = default;

std::optional<UUID> RunModel::send(const std::string& words, const std::vector<std::string>& files,
                                   const std::vector<DuplicateGroup>& duplicates,
                                   const std::optional<AttachedText>& attached, bool followUp,
                                   const std::optional<std::string>& page) {
  const auto trimmed = trimmedWords(words);
  if (trimmed.empty() || isWorking_) return std::nullopt;
  const auto carried = carriedFiles(files);
  const auto text = requestListing(trimmed, carried);
  std::optional<TurnContext> context;
  if (followUp && duplicates.empty()) context = previousContext();
  Run started = attached ? engine_->startWithSelection(text, *attached) : engine_->startFollowing(text, context);
  RunState state(started.id, started.request, std::chrono::system_clock::now(), duplicates, std::nullopt,
                 std::nullopt, page);
  state.files = carried;
  const auto id = started.id;
  runs_.insert(runs_.begin(), std::move(state));
  auto thread = thread_;
  thread.push_back(id);
  setThread(std::move(thread));
  setCurrent(id);
  markChanged();
  refresh();
  watch(std::move(started));
  return id;
}

std::optional<TurnContext> RunModel::previousContext() const {
  if (thread_.empty()) return std::nullopt;
  const auto* last = run(thread_.back());
  if (!last || !last->receipt) return std::nullopt;
  return last->receipt->context;
}

void RunModel::answer(const UUID& approval, bool granted) {
  flush();
  for (auto& state : runs_) {
    const auto* waiting = state.waitingQuestion();
    if (!waiting || waiting->request.id != approval) continue;
    state.markSending(approval, granted);
    markChanged();
    refresh();
    engine_->answerApproval(approval, granted);
    return;
  }
}

void RunModel::stop() {
  flush();
  if (currentID_) stop(*currentID_);
}

void RunModel::stop(const UUID& id) {
  flush();
  auto* state = runMutable(id);
  if (!state || state->hasEnded()) return;
  state->markStopping();
  markChanged();
  refresh();
  engine_->stop(id);
}

void RunModel::putBack(const UUID& id) {
  flush();
  auto* state = runMutable(id);
  if (!state || !state->canPutBack()) return;
  state->markPuttingBack();
  markChanged();
  refresh();
  putBacks_.emplace_back([engine = engine_, hold = hold_, id](std::stop_token) {
    std::optional<std::vector<Change>> changes;
    std::optional<std::vector<Change>> incomplete;
    std::string message;
    try {
      changes = engine->undo(id);
    } catch (const UndoError& error) {
      if (error.reason() == UndoError::Reason::incomplete) incomplete = error.restored();
      message = putBackFailureText(error);
    } catch (const std::exception& error) {
      message = putBackFailureText(error);
    }
    post(hold, [id, changes, incomplete, message](RunModel& model) {
      model.putBackFinished(id, changes, incomplete, message);
    });
  });
}

void RunModel::putBackFinished(const UUID& id, std::optional<std::vector<Change>> changes,
                               std::optional<std::vector<Change>> incomplete, const std::string& message) {
  flush();
  auto* state = runMutable(id);
  if (changes) {
    if (state) state->undone(*changes);
  } else if (incomplete) {
    if (state) state->undoIncomplete(*incomplete, message);
  } else if (state) {
    state->undoFailed(message);
  }
  markChanged();
  refresh();
  const auto& back = changes ? *changes : incomplete ? *incomplete : std::vector<Change>{};
  if (!changes && !incomplete) return;
  if (onPutBack) onPutBack(id, back);
  if (!back.empty() && onFilesBack) onFilesBack(back);
}

std::string RunModel::putBackFailureText(const std::exception& error) {
  if (const auto* undo = dynamic_cast<const UndoError*>(&error)) return undo->description();
  const std::string description = error.what();
  return "Nothing was put back. " + (description.empty() ? std::string("Try again in a moment.") : description);
}

void RunModel::show(const UUID& id) {
  if (!run(id)) return;
  if (std::find(thread_.begin(), thread_.end(), id) == thread_.end()) {
    std::vector<UUID> rebuilt;
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
      if (it->id == id || std::find(thread_.begin(), thread_.end(), it->id) != thread_.end()) {
        rebuilt.push_back(it->id);
      }
    }
    setThread(std::move(rebuilt));
  }
  revealed_ = Reveal{id, revealed_ ? revealed_->serial + 1 : 1};
  emit revealedChanged();
}

void RunModel::newConversation() {
  flush();
  if (isWorking_ || thread_.empty()) return;
  setThread({});
  setCurrent(std::nullopt);
  if (revealed_) {
    revealed_.reset();
    emit revealedChanged();
  }
  refresh();
}

void RunModel::attach(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  waitingAttachments_.insert(waitingAttachments_.end(), paths.begin(), paths.end());
  ++attachRequests_;
  emit attachRequestsChanged();
  requestAskFocus();
}

std::vector<std::string> RunModel::takeAttachments() {
  return std::exchange(waitingAttachments_, {});
}

void RunModel::requestAskFocus() {
  ++askFocusRequests_;
  emit askFocusRequestsChanged();
}

const RunState* RunModel::run(const UUID& id) const {
  const auto found = std::find_if(runs_.begin(), runs_.end(), [&](const RunState& state) { return state.id == id; });
  return found == runs_.end() ? nullptr : &*found;
}

RunState* RunModel::runMutable(const UUID& id) {
  return const_cast<RunState*>(run(id));
}

std::optional<std::size_t> RunModel::indexOfRun(const UUID& id) const {
  const auto* found = run(id);
  if (!found) return std::nullopt;
  return static_cast<std::size_t>(found - runs_.data());
}

const RunState* RunModel::current() const {
  return currentID_ ? run(*currentID_) : nullptr;
}

std::vector<const RunState*> RunModel::threadRuns() const {
  std::vector<const RunState*> states;
  for (const auto& id : thread_) {
    if (const auto* state = run(id)) states.push_back(state);
  }
  return states;
}

void RunModel::setThread(std::vector<UUID> thread) {
  if (thread == thread_) return;
  thread_ = std::move(thread);
  emit threadChanged();
}

void RunModel::setCurrent(std::optional<UUID> id) {
  if (id == currentID_) return;
  currentID_ = id;
  emit currentIDChanged();
}

void RunModel::setAgentUnavailable(std::optional<AgentAvailability> availability) {
  if (availability == AgentAvailability::ready) availability.reset();
  if (availability == agentUnavailable_) return;
  agentUnavailable_ = availability;
  emit agentUnavailableChanged();
}

QString RunModel::sendWords(const QString& words, const QStringList& files) {
  std::vector<std::string> paths;
  for (const auto& file : files) paths.push_back(file.toStdString());
  const auto id = send(words.toStdString(), paths, {}, std::nullopt, files.isEmpty());
  return id ? qText(id->text()) : QString();
}

void RunModel::answerQuestion(const QString& approval, bool granted) {
  if (const auto id = uuidOf(approval)) answer(*id, granted);
}

void RunModel::stopCurrent() {
  stop();
}

void RunModel::stopRun(const QString& id) {
  if (const auto run = uuidOf(id)) stop(*run);
}

void RunModel::putBackRun(const QString& id) {
  if (const auto run = uuidOf(id)) putBack(*run);
}

void RunModel::takeOffer(const QString& id) {
  const auto runID = uuidOf(id);
  const auto* state = runID ? run(*runID) : nullptr;
  if (!state || !state->receipt || !state->receipt->context || !state->receipt->context->offer) return;
  const auto offer = *state->receipt->context->offer;
  if (offer.opens || offer.searches || offer.shows) {
    emit offerTaken(qText(offer.opens.value_or("")), qText(offer.searches.value_or("")),
                    qText(offer.shows.value_or("")));
    return;
  }
  send(offer.request, {}, {}, std::nullopt, true);
}

QStringList RunModel::takeWaitingAttachments(const QStringList& attached) {
  std::set<std::filesystem::path> known;
  for (const auto& path : attached) known.insert(std::filesystem::path(path.toStdString()).lexically_normal());
  QStringList added;
  for (const auto& path : takeAttachments()) {
    std::error_code error;
    if (path.empty() || pathHoldsLineBreak(path) || !std::filesystem::exists(path, error)) continue;
    if (!known.insert(std::filesystem::path(path).lexically_normal()).second) continue;
    added.append(qText(path));
  }
  return added;
}

QVariantMap RunModel::card(const QString& id) const {
  const auto runID = uuidOf(id);
  const auto* state = runID ? run(*runID) : nullptr;
  if (!state) return {};
  const bool last = thread_.empty() || thread_.back() == state->id;
  const RunCard card(*state, last, AppName::name());
  QVariantMap map;
  map[QStringLiteral("id")] = id;
  map[QStringLiteral("request")] = qText(state->request);
  map[QStringLiteral("sentence")] = qText(Turns::sentence(state->request));
  map[QStringLiteral("files")] = textList(state->files);
  if (const auto origin = Turns::origin(*state)) {
    map[QStringLiteral("origin")] = qText(origin->text);
    map[QStringLiteral("originLabel")] = qText(origin->accessibility);
  }
  map[QStringLiteral("working")] = card.working;
  // A run started within the last second has its card rise in after its words.
  map[QStringLiteral("fresh")] = std::chrono::system_clock::now() - state->startedAt < std::chrono::seconds(1);
  map[QStringLiteral("stopping")] = state->isStopping;
  map[QStringLiteral("lineText")] = qText(card.line.text);
  map[QStringLiteral("lineMark")] = qText(StepGlyph::mark(card.line.glyph));
  map[QStringLiteral("lineMarkStyle")] = glyphStyleName(StepGlyph::style(card.line.glyph));
  map[QStringLiteral("lineMarkLabel")] = qText(StepGlyph::label(card.line.glyph));
  map[QStringLiteral("lineRunning")] = card.line.glyph.value == StepGlyph::Case::running;
  map[QStringLiteral("lineFinished")] = card.line.finished;
  map[QStringLiteral("lineQuiet")] = card.line.finished && card.line.glyph.value == StepGlyph::Case::howItWasDone;
  map[QStringLiteral("lineSteps")] = card.line.finished && card.line.steps > 0
                                         ? qText(OstrinFormat::count(card.line.steps, "step", "steps"))
                                         : QString();
  map[QStringLiteral("lineDone")] = card.line.done ? QVariant(static_cast<int>(*card.line.done)) : QVariant();
  map[QStringLiteral("lineTotal")] = card.line.total ? QVariant(static_cast<int>(*card.line.total)) : QVariant();
  map[QStringLiteral("undoTitle")] = optionalText(card.line.undoTitle);
  if (card.question) {
    const auto& question = *card.question;
    map[QStringLiteral("questionId")] = qText(question.id);
  }
  map[QStringLiteral("answer")] = optionalText(card.answer);
  map[QStringLiteral("answerQuiet")] = card.answerQuiet;
  map[QStringLiteral("offerTitle")] = optionalText(card.offerTitle);
  map[QStringLiteral("undoneLine")] = optionalText(card.undoneLine);
  map[QStringLiteral("changes")] = textList(card.changes);
  return map;
}

QObject* RunModel::questionCard(const QString& id) {
  const auto runID = uuidOf(id);
  const auto* state = runID ? run(*runID) : nullptr;
  const auto* waiting = state ? state->waitingQuestion() : nullptr;
  if (!waiting) return nullptr;
  const auto approval = waiting->request.id;
  if (const auto found = questionCards_.find(approval); found != questionCards_.end()) return found->second;
  const auto& request = waiting->request;
  auto* card = new QuestionCardModel(QuestionCard::of(request, QuestionWords::symbol(request), QuestionWords::note(request),
                                                      std::nullopt, QuestionCard::defaultLimit, true),
                                     this);
  // The model keeps the card; the views only draw it.
  QQmlEngine::setObjectOwnership(card, QQmlEngine::CppOwnership);
  connect(card, &QuestionCardModel::confirmed, this, [this, approval] { answer(approval, true); });
  connect(card, &QuestionCardModel::cancelled, this, [this, approval] { answer(approval, false); });
  questionCards_.emplace(approval, card);
  return card;
}

QStringList RunModel::threadIds() const {
  QStringList ids;
  for (const auto& id : thread_) ids.append(qText(id.text()));
  return ids;
}

QString RunModel::currentText() const {
  return currentID_ ? qText(currentID_->text()) : QString();
}

QString RunModel::revealedRun() const {
  return revealed_ ? qText(revealed_->run.text()) : QString();
}

QString RunModel::activityText() const {
  // The orb's words for the stage's activity.
  switch (activity_) {
    case StageState::Activity::idle:
      return QStringLiteral("idle");
    case StageState::Activity::thinking:
      return QStringLiteral("thinking");
    case StageState::Activity::acting:
      return QStringLiteral("working");
    case StageState::Activity::waiting:
      return QStringLiteral("waiting");
    case StageState::Activity::done:
      return QStringLiteral("done");
    case StageState::Activity::failed:
      return QStringLiteral("failed");
  }
  return QStringLiteral("idle");
}

QString RunModel::agentUnavailableText() const {
  return agentUnavailable_ ? qText(std::string(toString(*agentUnavailable_))) : QString();
}

}  // namespace ostrin
