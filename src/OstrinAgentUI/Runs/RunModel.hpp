#pragma once
// The interface's one bridge to the agent engine. It starts the person's
// requests, takes in runs that routines and shortcuts started, keeps a run
// state for each, rebuilt from the run's events in batches of 16 ms, and
// passes answers, stops and put-backs back to the engine. Its properties
// notify only on a real change. Engine streams are read on worker threads
// whose events reach the model on its own thread through a hold it clears
// when it goes.

#include "OstrinAgentUI/Runs/RunState.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "OstrinSpec/Runs/EngineEvent.hpp"
#include "OstrinSpec/Runs/AttachedText.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ostrin {

class Engine;
struct Run;
struct TurnContext;

class RunModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(QStringList thread READ threadIds NOTIFY threadChanged)
  Q_PROPERTY(QString currentID READ currentText NOTIFY currentIDChanged)
  Q_PROPERTY(QString revealedRun READ revealedRun NOTIFY revealedChanged)
  Q_PROPERTY(int revealedSerial READ revealedSerial NOTIFY revealedChanged)
  Q_PROPERTY(int askFocusRequests READ askFocusRequests NOTIFY askFocusRequestsChanged)
  Q_PROPERTY(int attachRequests READ attachRequests NOTIFY attachRequestsChanged)
  Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
  Q_PROPERTY(bool isAsking READ isAsking NOTIFY isAskingChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(QString activity READ activityText NOTIFY activityChanged)
  Q_PROPERTY(QString agentUnavailable READ agentUnavailableText NOTIFY agentUnavailableChanged)
  // Grows by one with every refresh that changed a run, so views re-read their run.
  Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

 public:
  // Runs a piece of work after a delay on the model's thread. The model's
  // 16 ms batches go through it, so tests can run them by hand.
  class Scheduler {
   public:
    virtual ~Scheduler();
    virtual void schedule(std::chrono::milliseconds delay, std::function<void()> work) = 0;
  };

  struct Reveal {
    UUID run;
    int serial = 0;
    bool operator==(const Reveal&) const = default;
  };

  // Without a scheduler, batches wait on a timer of the model's thread.
  explicit RunModel(std::shared_ptr<Engine> engine, std::shared_ptr<Scheduler> scheduler = nullptr,
                    QObject* parent = nullptr);
  ~RunModel() override;

  // Starts a request. None when the words are blank or a run is working.
  // files are carried in the run as data; a path with a line break or a
  // double quotation mark is dropped.
  std::optional<UUID> send(const std::string& words, const std::vector<std::string>& files = {},
                           const std::vector<DuplicateGroup>& duplicates = {},
                           const std::optional<AttachedText>& attached = std::nullopt, bool followUp = false,
                           const std::optional<std::string>& page = std::nullopt);
  void answer(const UUID& approval, bool granted);
  // Stops the current run.
  void stop();
  // Stops this run, whichever is current.
  void stop(const UUID& run);
  // Puts a run back on a worker thread; the outcome arrives as a refresh.
  void putBack(const UUID& run);
  void show(const UUID& run);
  void newConversation();
  void attach(const std::vector<std::string>& paths);
  std::vector<std::string> takeAttachments();
  void requestAskFocus();

  const RunState* run(const UUID& id) const;
  std::optional<std::size_t> indexOfRun(const UUID& id) const;
  const RunState* current() const;
  std::vector<const RunState*> threadRuns() const;
  std::optional<TurnContext> previousContext() const;

  void enqueue(const EngineEvent& event);
  void flush();
  void refresh();
  void runStreamEnded(const UUID& run);
  void adoptRun(Run run, RunState state);
  void adoptRoutineRun(Run run, const std::string& routine);
  void adoptShortcutRun(Run run, const std::string& shortcut);

  void setAgentUnavailable(std::optional<AgentAvailability> availability);

  const std::vector<RunState>& runs() const { return runs_; }
  const std::vector<UUID>& thread() const { return thread_; }
  std::optional<UUID> currentID() const { return currentID_; }
  std::optional<Reveal> revealed() const { return revealed_; }
  bool isWorking() const { return isWorking_; }
  bool isAsking() const { return isAsking_; }
  int count() const { return static_cast<int>(runs_.size()); }
  StageState::Activity activity() const { return activity_; }
  int askFocusRequests() const { return askFocusRequests_; }
  int attachRequests() const { return attachRequests_; }
  int revision() const { return revision_; }
  // Events received and not applied yet.
  std::size_t pendingEvents() const { return pending_.size(); }

  std::function<void(const EngineEvent&)> onEvent;
  std::function<void(const UUID&, const std::vector<Change>&)> onPutBack;
  std::function<void(const std::vector<Change>&)> onFilesBack;

  // The words for a failed put-back.
  static std::string putBackFailureText(const std::exception& error);

  // What views call.
  Q_INVOKABLE QString sendWords(const QString& words, const QStringList& files);
  Q_INVOKABLE void answerQuestion(const QString& approval, bool granted);
  Q_INVOKABLE void stopCurrent();
  Q_INVOKABLE void stopRun(const QString& run);
  Q_INVOKABLE void putBackRun(const QString& run);
  Q_INVOKABLE void takeOffer(const QString& run);
  // The waiting files the composer does not hold yet: each once, existing, on one line.
  Q_INVOKABLE QStringList takeWaitingAttachments(const QStringList& attached);
  // The run's card as the run view draws it; empty for an unknown run.
  Q_INVOKABLE QVariantMap card(const QString& run) const;
  // The question card of the question the run waits on, made once per
  // question; its confirm and cancel answer it. None when nothing waits.
  Q_INVOKABLE QObject* questionCard(const QString& run);

  QStringList threadIds() const;
  QString currentText() const;
  QString revealedRun() const;
  int revealedSerial() const { return revealed_ ? revealed_->serial : 0; }
  QString activityText() const;
  QString agentUnavailableText() const;

 signals:
  void threadChanged();
  void currentIDChanged();
  void revealedChanged();
  void askFocusRequestsChanged();
  void attachRequestsChanged();
  void isWorkingChanged();
  void isAskingChanged();
  void countChanged();
  void activityChanged();
  void agentUnavailableChanged();
  void revisionChanged();
  // An offer that opens, searches or shows a page, for the window to carry out.
  void offerTaken(const QString& opens, const QString& searches, const QString& shows);

 private:
  struct Hold;
  // Runs work on the model's thread while the model lives; from any thread.
  static void post(const std::shared_ptr<Hold>& hold, std::function<void(RunModel&)> work);

  RunState* runMutable(const UUID& id);
  void setThread(std::vector<UUID> thread);
  void setCurrent(std::optional<UUID> id);
  void watch(Run run);
  void putBackFinished(const UUID& run, std::optional<std::vector<Change>> changes,
                       std::optional<std::vector<Change>> incomplete, const std::string& message);
  void markChanged() { changed_ = true; }

  std::shared_ptr<Engine> engine_;
  std::shared_ptr<Scheduler> scheduler_;
  std::shared_ptr<Hold> hold_;
  std::vector<RunState> runs_;
  std::optional<UUID> currentID_;
  std::vector<UUID> thread_;
  std::optional<Reveal> revealed_;
  int askFocusRequests_ = 0;
  int attachRequests_ = 0;
  bool isWorking_ = false;
  bool isAsking_ = false;
  int count_ = 0;
  StageState::Activity activity_ = StageState::Activity::idle;
  std::optional<AgentAvailability> agentUnavailable_;
  std::vector<std::string> waitingAttachments_;
  std::vector<EngineEvent> pending_;
  bool flushing_ = false;
  // Runs taken in while the person's run worked: they become current, oldest
  // first, once it has ended.
  std::vector<UUID> waitingToBeCurrent_;
  bool changed_ = false;
  int revision_ = 0;
  std::map<UUID, std::jthread> watchers_;
  std::vector<std::jthread> putBacks_;
  std::map<UUID, QObject*> questionCards_;
  std::jthread listener_;
};

}  // namespace ostrin
