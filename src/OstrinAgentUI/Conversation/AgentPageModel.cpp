#include "OstrinAgentUI/Conversation/AgentPageModel.hpp"

#include "OstrinAgentUI/Conversation/GettingReady.hpp"
#include "OstrinAgentUI/Conversation/Welcome.hpp"
#include "OstrinAgentUI/Runs/RunModel.hpp"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <chrono>

namespace ostrin {

namespace {

QVariantMap starterData(const Starter& starter, double delay) {
  QVariantMap map;
  map[QStringLiteral("title")] = QString::fromStdString(starter.title);
  map[QStringLiteral("line")] = QString::fromStdString(starter.line);
  map[QStringLiteral("request")] = QString::fromStdString(starter.request);
  map[QStringLiteral("symbol")] = QString::fromStdString(starter.symbol);
  map[QStringLiteral("kind")] = QString::fromStdString(starter.kind);
  map[QStringLiteral("delay")] = delay;
  return map;
}

QVariantList rowData(const std::vector<Starter>& starters, std::int64_t offset) {
  QVariantList row;
  for (const auto& place : Welcome::places(starters)) {
    row.append(starterData(*place.starter, Welcome::arrivalDelay(place.position, offset)));
  }
  return row;
}

}  // namespace

AgentPageModel::AgentPageModel(RunModel& runs, std::shared_ptr<SettingsStore> settings, QObject* parent)
    : QObject(parent), hour([] { return QTime::currentTime().hour(); }), runs_(runs), settings_(std::move(settings)) {}

QObject* AgentPageModel::runsObject() const {
  return &runs_;
}

void AgentPageModel::setWelcome(std::optional<WelcomeStarters> welcome) {
  if (welcome == welcome_) return;
  welcome_ = std::move(welcome);
  emit welcomeChanged();
}

void AgentPageModel::setLine(const QString& line) {
  if (line == line_) return;
  line_ = line;
  emit lineChanged();
}

void AgentPageModel::setAvailability(AgentAvailability availability) {
  if (availability == AgentAvailability::ready && settings_) GettingReady::forgetGettingReadySince(*settings_);
  runs_.setAgentUnavailable(availability);
  if (availability == availability_) return;
  availability_ = availability;
  emit availabilityChanged();
}

QVariantMap AgentPageModel::welcomeData() const {
  QVariantMap data;
  const auto noticed = Welcome::noticedRow(welcome_);
  data[QStringLiteral("known")] = noticed.has_value();
  data[QStringLiteral("noticed")] = noticed ? rowData(*noticed, 0) : QVariantList{};
  data[QStringLiteral("work")] = rowData(Welcome::workRow(welcome_), Welcome::workOffset(welcome_));
  return data;
}

QVariantMap AgentPageModel::unavailableData() const {
  QVariantMap data;
  data[QStringLiteral("title")] = QString::fromStdString(message(availability_));
  data[QStringLiteral("explanation")] = QString::fromStdString(nextStep(availability_));
  data[QStringLiteral("actionTitle")] = QString::fromStdString(actionTitle(availability_).value_or(""));
  data[QStringLiteral("address")] = QString::fromStdString(settingsAddress(availability_).value_or(""));
  data[QStringLiteral("gettingReady")] = availability_ == AgentAvailability::gettingReady;
  return data;
}

QString AgentPageModel::greeting() const {
  return QString::fromStdString(Welcome::greeting(hour()));
}

QString AgentPageModel::askStarter(const QString& kind) {
  const auto wanted = kind.toStdString();
  std::vector<Starter> offered = Welcome::workRow(welcome_);
  if (const auto noticed = Welcome::noticedRow(welcome_)) offered.insert(offered.begin(), noticed->begin(), noticed->end());
  for (const auto& starter : offered) {
    if (starter.kind != wanted) continue;
    const auto id = runs_.send(starter.request, {}, starter.duplicates, std::nullopt, false);
    return id ? QString::fromStdString(id->text()) : QString();
  }
  return {};
}

QString AgentPageModel::follow(
    const std::function<std::optional<ThreadFollowing::Scroll>(ThreadFollowing&)>& change) {
  const auto before = following_;
  const auto target = change(following_);
  if (following_.isFollowing != before.isFollowing || following_.showsBackToLatest() != before.showsBackToLatest()) {
    emit followingChanged();
  }
  if (!target) return {};
  switch (target->value) {
    case ThreadFollowing::Scroll::Case::top:
      return QStringLiteral("top");
    case ThreadFollowing::Scroll::Case::latest:
      return QStringLiteral("latest");
    case ThreadFollowing::Scroll::Case::turn:
      return QString::fromStdString(target->run.text());
  }
  return {};
}

void AgentPageModel::setAtLatest(bool atLatest) {
  if (atLatest == following_.isAtLatest) return;
  follow([&](ThreadFollowing& following) {
    following.setAtLatest(atLatest);
    return std::nullopt;
  });
}

void AgentPageModel::ownerScrolling(bool scrolling) {
  if (scrolling == following_.ownerIsScrolling) return;
  follow([&](ThreadFollowing& following) {
    following.ownerScrolling(scrolling);
    return std::nullopt;
  });
}

QString AgentPageModel::threadChanged() {
  const auto& thread = runs_.thread();
  if (thread.empty()) {
    newestTurn_.reset();
    return follow([](ThreadFollowing& following) {
      following.reset();
      return std::nullopt;
    });
  }
  if (newestTurn_ == thread.back()) return {};
  newestTurn_ = thread.back();
  return follow([&](ThreadFollowing& following) { return following.newTurn(thread.back(), thread.size() == 1); });
}

QString AgentPageModel::revealed() {
  const auto reveal = runs_.revealed();
  if (!reveal) return {};
  const auto& thread = runs_.thread();
  const auto place = std::find(thread.begin(), thread.end(), reveal->run);
  if (place == thread.end()) return {};
  const auto* run = runs_.run(reveal->run);
  const bool running = run && !run->hasEnded();
  return follow([&](ThreadFollowing& following) {
    return following.reveal(reveal->run, place + 1 == thread.end(), place == thread.begin(), running);
  });
}

QString AgentPageModel::pageShown() {
  return follow([&](ThreadFollowing& following) { return following.pageShown(runs_.isWorking()); });
}

QString AgentPageModel::backToLatest() {
  return follow([](ThreadFollowing& following) { return following.backToLatest(); });
}

QString AgentPageModel::downloadingLine() {
  const auto now = std::chrono::system_clock::now();
  const auto since = settings_ ? GettingReady::gettingReadySince(now, *settings_) : now;
  return QString::fromStdString(downloadingText(since, now));
}

}  // namespace ostrin
