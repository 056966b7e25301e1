#include "Ostrin_Kivo/Product/Product.hpp"

#include "OstrinAgentUI/Conversation/AgentPageModel.hpp"
#include "OstrinAgentUI/Runs/RunModel.hpp"
#include "OstrinDesign/Shell/SidebarModel.hpp"
#include "OstrinDesign/Style/PageShowing.hpp"
#include "OstrinLive/Assembly/OstrinLive.hpp"
#include "OstrinLive/Switching/SwitchingEngine.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "Ostrin_Kivo/Settings/AppSettings.hpp"

#include <QTimer>

#include <chrono>

namespace ostrin::kivo {

using namespace std::chrono_literals;

namespace {

// One frame: a page has been drawn when its layout is still in place then.
constexpr auto productFrame = 16ms;
// How long a page being made may stay behind the old one.
constexpr auto productMakingFallback = 1000ms;
constexpr auto productFadeOut = 600ms;
constexpr auto productConfirmationShown = 2600ms;

QString productPageText(Page page) { return QString::fromUtf8(toString(page).data(), toString(page).size()); }

std::optional<Page> productPageFrom(const QString& text) { return fromString<Page>(text.toStdString()); }

}  // namespace

live::Options Product::liveOptions(const LaunchOptions& launch, AppSettings& settings) {
  const AgentSwitches& switches = settings.switches();
  return live::Options::window(launch.sandbox, std::nullopt, switches.webSearch, switches.appControl,
                               switches.storageCleaning, nullptr);
}

Product::Product(LaunchOptions launch, AppSettings& settings, std::unique_ptr<live::OstrinLive> live,
                 QObject* parent)
    : QObject(parent), launch_(std::move(launch)), settings_(settings), live_(std::move(live)) {
  sidebar_ = new SidebarModel(launch_.sandbox ? QString::fromStdString(*launch_.sandbox) : QString(), this);
  sidebar_->setPage(page_);
  connect(sidebar_, &SidebarModel::pageRequested, this, [this](const QString& page) { showPage(page, false); });
  engine_ = std::make_shared<live::SwitchingEngine>(live_->engine);
  runs_ = new RunModel(engine_, nullptr, this);
  agent_ = new AgentPageModel(*runs_, settings_.store(), this);
  agent_->setAvailability(live_->model.availability);
  // The sidebar's agent row shows a waiting question and the requests held.
  const auto showRuns = [this] { sidebar_->setLive(runs_->isAsking(), runs_->count(), 0); };
  connect(runs_, &RunModel::isAskingChanged, this, showRuns);
  connect(runs_, &RunModel::countChanged, this, showRuns);
}

Product::~Product() = default;

QString Product::pageText() const { return productPageText(page_); }

QString Product::stillInFrontText() const { return stillInFront_ ? productPageText(*stillInFront_) : QString(); }

QStringList Product::visitedTexts() const {
  QStringList texts;
  for (Page page : visited_) texts.push_back(productPageText(page));
  return texts;
}

QString Product::busyRequestText() const {
  return busyRequest_ ? QString::fromStdString(*busyRequest_) : QString();
}

QVariantMap Product::confirmationMap() const {
  if (!confirmation_) return {};
  return {{QStringLiteral("id"), QString::fromStdString(confirmation_->id.text())},
          {QStringLiteral("text"), QString::fromStdString(confirmation_->text)},
          {QStringLiteral("symbol"), QString::fromStdString(confirmation_->symbol)}};
}

QString Product::availability() const {
  const std::string_view text = toString(live_->model.availability);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QObject* Product::sidebar() const { return sidebar_; }

QObject* Product::runs() const { return runs_; }

QObject* Product::agent() const { return agent_; }

QString Product::sandboxFolder() const {
  return launch_.sandbox ? QString::fromStdString(*launch_.sandbox) : QString();
}

void Product::setPage(Page page) {
  const bool changed = page_ != page;
  page_ = page;
  if (changed) {
    sidebar_->setPage(page);
    emit pageChanged();
  }
  refreshShowings();
}

void Product::setStillInFront(std::optional<Page> page) {
  const bool changed = stillInFront_ != page;
  stillInFront_ = page;
  if (changed) emit stillInFrontChanged();
  refreshShowings();
}

void Product::setMakingStep(int step) {
  const bool changed = makingStep_ != step;
  makingStep_ = step;
  if (changed) emit makingStepChanged();
  refreshShowings();
}

void Product::setReadying(bool readying) {
  if (readying_ == readying) return;
  readying_ = readying;
  emit readyingChanged();
}

void Product::setVisited(std::set<Page> visited) {
  if (visited_ == visited) return;
  visited_ = std::move(visited);
  emit visitedChanged();
}

void Product::setBusyRequest(std::optional<std::string> request) {
  if (busyRequest_ == request) return;
  busyRequest_ = std::move(request);
  emit busyRequestChanged();
}

void Product::setConfirmation(std::optional<Confirmation> confirmation) {
  if (confirmation_ == confirmation) return;
  confirmation_ = std::move(confirmation);
  emit confirmationChanged();
}

void Product::showPage(const QString& page, bool animated) {
  if (const auto target = productPageFrom(page)) showPage(*target, animated);
}

void Product::showPage(Page target, bool animated) {
  if (target == page_) return;
  const Page old = page_;
  if (!windowOpen_) {
    if (target != Page::settings) {
      std::set<Page> visited = visited_;
      visited.insert(target);
      setVisited(std::move(visited));
    }
    setPage(target);
    setStillInFront(std::nullopt);
    return;
  }
  if (stillInFront_ == target) {
    making_ += 1;
    setReadying(false);
    setPage(target);
    setStillInFront(std::nullopt);
    return;
  }
  if (target != Page::settings && visited_.contains(target)) {
    setReadying(true);
    setStillInFront(stillInFront_ ? stillInFront_ : std::optional<Page>(old));
    setPage(target);
    makingAnimated_ = animated;
    const int making = making_ += 1;
    QTimer::singleShot(0, this, [this, making, target] {
      QTimer::singleShot(productFrame, this, [this, making, target] {
        if (making_ == making && page_ == target && stillInFront_) revealPage(target);
      });
    });
    return;
  }
  if (target != Page::settings) {
    std::set<Page> visited = visited_;
    visited.insert(target);
    setVisited(std::move(visited));
  }
  setReadying(false);
  setStillInFront(stillInFront_ ? stillInFront_ : std::optional<Page>(old));
  setPage(target);
  setMakingStep(0);
  makingAnimated_ = animated;
  const int making = making_ += 1;
  if (target == Page::settings && settingsMade_ != making) {
    settingsMade_ = making;
    emit settingsMadeChanged();
  }
  QTimer::singleShot(productMakingFallback, this, [this, making, target] {
    if (making_ == making && page_ == target && stillInFront_) revealPage(target);
  });
}

void Product::pageAppeared(const QString& pageText, int step) {
  const auto page = productPageFrom(pageText);
  if (!page || *page != page_ || !stillInFront_ || step != makingStep_) return;
  const int making = making_;
  QTimer::singleShot(0, this, [this, page = *page, step, making] {
    QTimer::singleShot(productFrame, this, [this, page, step, making] {
      if (making_ != making || page_ != page || !stillInFront_ || makingStep_ != step) return;
      if (step + 1 <= 2) {
        setMakingStep(step + 1);
      } else {
        revealPage(page);
      }
    });
  });
}

void Product::revealPage(Page page) {
  if (page != page_ || !stillInFront_) return;
  fadingOut_ = stillInFront_;
  setReadying(false);
  setStillInFront(std::nullopt);
  const std::optional<Page> fading = fadingOut_;
  QTimer::singleShot(productFadeOut, this, [this, fading] {
    if (fadingOut_ != fading) return;
    fadingOut_ = std::nullopt;
    refreshShowings();
  });
}

Product::ShowingFlags Product::showingFlags(Page page) const {
  const Page front = stillInFront_ ? *stillInFront_ : page_;
  const bool madeBehind = page == page_ && stillInFront_.has_value();
  const bool inFront = page == Page::settings || page == front;
  const bool isShown = inFront || madeBehind;
  return {isShown, inFront && !madeBehind, isShown || fadingOut_ == page};
}

void Product::refreshShowings() {
  for (const auto& [page, showing] : showings_) {
    const ShowingFlags flags = showingFlags(page);
    showing->update(flags.isShown, flags.travels, flags.isEnabled);
  }
}

PageShowing* Product::pageShowing(const QString& pageText) {
  const auto page = productPageFrom(pageText);
  if (!page) return nullptr;
  auto found = showings_.find(*page);
  if (found == showings_.end()) {
    const ShowingFlags flags = showingFlags(*page);
    found = showings_.emplace(*page, new PageShowing(flags.isShown, flags.travels, flags.isEnabled, this)).first;
  }
  return found->second;
}

void Product::reportWindowWidth(qreal width) { windowWidth_ = width; }

void Product::clearBusyRequest() { setBusyRequest(std::nullopt); }

void Product::setWindowOpen(bool open) {
  if (windowOpen_ == open) return;
  windowOpen_ = open;
  if (!open) {
    setVisited({});
  } else if (page_ != Page::settings) {
    std::set<Page> visited = visited_;
    visited.insert(page_);
    setVisited(std::move(visited));
  }
}

void Product::send(const std::string& words, const std::vector<DuplicateGroup>& duplicates) {
  // White space in Unicode's sense, no-break spaces and line separators too.
  const std::string trimmed = QString::fromStdString(words).trimmed().toStdString();
  if (trimmed.empty()) return;
  if (runs_->send(trimmed, {}, duplicates)) {
    showPage(Page::agent, true);
    return;
  }
  if (const RunState* current = runs_->current(); current != nullptr && !current->hasEnded()) {
    setBusyRequest(current->request);
    showPage(Page::agent, true);
  }
}

void Product::sendRequest(const QString& words) { send(words.toStdString(), {}); }

void Product::announce(const Confirmation& confirmation) {
  setConfirmation(confirmation);
  const UUID id = confirmation.id;
  QTimer::singleShot(productConfirmationShown, this, [this, id] {
    if (confirmation_ && confirmation_->id == id) setConfirmation(std::nullopt);
  });
}

void Product::dismissConfirmation() { setConfirmation(std::nullopt); }

}  // namespace ostrin::kivo
