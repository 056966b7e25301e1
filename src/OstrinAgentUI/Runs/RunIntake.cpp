// How the engine's events reach the run model: a worker thread per run reads
// the run's own stream and one reads the engine-wide feed; each posts what it
// reads to the model's thread through a hold the model clears when it goes,
// and the model applies what came in at most 16 ms after the first event of a
// batch, with one refresh.

#include "OstrinAgentUI/Runs/RunModel.hpp"

#include "OstrinAgentUI/Runs/OstrinActivity.hpp"
#include "OstrinSpec/Runs/Engine.hpp"

#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <mutex>
#include <utility>

namespace ostrin {

// The workers' only way to the model: a pointer that the model clears, under
// the lock, before its threads are stopped.
struct RunModel::Hold {
  std::mutex lock;
  RunModel* model = nullptr;
};

namespace {

constexpr std::chrono::milliseconds batchWait{16};

// Waits on a timer of the model's own thread.
class TimerScheduler final : public RunModel::Scheduler {
 public:
  explicit TimerScheduler(QObject* context) : context_(context) {}
  void schedule(std::chrono::milliseconds delay, std::function<void()> work) override {
    QTimer::singleShot(delay, context_, std::move(work));
  }

 private:
  QObject* context_;
};

}  // namespace

void RunModel::post(const std::shared_ptr<Hold>& hold, std::function<void(RunModel&)> work) {
  std::lock_guard guard(hold->lock);
  if (!hold->model) return;
  RunModel* model = hold->model;
  // Queued on the model's thread; Qt drops it should the model go first.
  QMetaObject::invokeMethod(
      model, [model, work = std::move(work)] { work(*model); }, Qt::QueuedConnection);
}

RunModel::RunModel(std::shared_ptr<Engine> engine, std::shared_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), scheduler_(std::move(scheduler)), hold_(std::make_shared<Hold>()) {
  if (!scheduler_) scheduler_ = std::make_shared<TimerScheduler>(this);
  hold_->model = this;
  // Subscribed before the thread starts, so the feed covers everything from now on.
  auto feed = engine_->events();
  listener_ = std::jthread([hold = hold_, feed = std::move(feed)](std::stop_token stop) mutable {
    while (auto event = feed.next(stop)) {
      post(hold, [event = std::move(*event)](RunModel& model) { model.enqueue(event); });
    }
  });
}

RunModel::~RunModel() {
  {
    std::lock_guard guard(hold_->lock);
    hold_->model = nullptr;
  }
  OstrinActivity::shared().report(this, false);
  listener_ = {};
  watchers_.clear();
  putBacks_.clear();
}

void RunModel::watch(Run started) {
  const auto id = started.id;
  watchers_[id] = std::jthread([hold = hold_, events = std::move(started.events), id](std::stop_token stop) mutable {
    while (auto event = events.next(stop)) {
      post(hold, [event = std::move(*event)](RunModel& model) { model.enqueue(event); });
    }
    if (!stop.stop_requested()) post(hold, [id](RunModel& model) { model.runStreamEnded(id); });
  });
}

void RunModel::enqueue(const EngineEvent& event) {
  pending_.push_back(event);
  if (flushing_) return;
  flushing_ = true;
  scheduler_->schedule(batchWait, [model = QPointer<RunModel>(this)] {
    if (model) model->flush();
  });
}

void RunModel::flush() {
  flushing_ = false;
  if (pending_.empty()) return;
  const auto batch = std::exchange(pending_, {});
  for (const auto& event : batch) {
    if (auto* state = runMutable(event.run)) {
      const auto before = state->lastSeq;
      state->apply(event);
      if (state->lastSeq != before) markChanged();
    }
  }
  refresh();
  if (onEvent) {
    for (const auto& event : batch) onEvent(event);
  }
}

void RunModel::runStreamEnded(const UUID& id) {
  flush();
  // Its thread has read the end of the stream, so letting go of it does not wait.
  watchers_.erase(id);
  if (auto* state = runMutable(id); state && !state->hasEnded()) {
    state->endWithoutReceipt();
    markChanged();
  }
  refresh();
}

void RunModel::refresh() {
  // A run taken in while another worked becomes current once that one has ended.
  while (!waitingToBeCurrent_.empty() && (!current() || current()->hasEnded())) {
    setCurrent(waitingToBeCurrent_.front());
    waitingToBeCurrent_.erase(waitingToBeCurrent_.begin());
  }
  const auto* now = current();
  const bool working = now && !now->hasEnded();
  if (working != isWorking_) {
    isWorking_ = working;
    emit isWorkingChanged();
  }
  const bool asking = now && now->waitingQuestion();
  if (asking != isAsking_) {
    isAsking_ = asking;
    emit isAskingChanged();
  }
  if (count() != count_) {
    count_ = count();
    emit countChanged();
  }
  const auto activity = now ? now->activity() : StageState::Activity::idle;
  if (activity != activity_) {
    activity_ = activity;
    emit activityChanged();
  }
  OstrinActivity::shared().report(this, isWorking_);
  if (changed_) {
    changed_ = false;
    ++revision_;
    emit revisionChanged();
  }
}

void RunModel::adoptRun(Run started, RunState state) {
  if (run(started.id)) return;
  const auto id = started.id;
  runs_.insert(runs_.begin(), std::move(state));
  auto thread = thread_;
  thread.push_back(id);
  setThread(std::move(thread));
  // While the person's run works it stays current, so Stop still stops it.
  if (isWorking_) {
    waitingToBeCurrent_.push_back(id);
  } else {
    setCurrent(id);
  }
  markChanged();
  refresh();
  watch(std::move(started));
}

void RunModel::adoptRoutineRun(Run started, const std::string& routine) {
  RunState state(started.id, started.request, std::chrono::system_clock::now(), {}, routine);
  adoptRun(std::move(started), std::move(state));
}

void RunModel::adoptShortcutRun(Run started, const std::string& shortcut) {
  RunState state(started.id, started.request, std::chrono::system_clock::now(), {}, std::nullopt, shortcut);
  adoptRun(std::move(started), std::move(state));
}

}  // namespace ostrin
