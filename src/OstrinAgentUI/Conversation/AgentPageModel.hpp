#pragma once
// What the agent page shows besides its turns: the welcome's greeting and
// starters, the words of an agent that cannot run, and the progress line of
// a model getting ready. The product sets the starters and the availability;
// the page reads the properties and asks starters through it.

#include "OstrinAgentUI/Conversation/Starters.hpp"
#include "OstrinAgentUI/Conversation/ThreadFollowing.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace ostrin {

class RunModel;
class SettingsStore;

class AgentPageModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(QObject* runs READ runsObject CONSTANT)
  Q_PROPERTY(QVariantMap welcome READ welcomeData NOTIFY welcomeChanged)
  Q_PROPERTY(QString line READ line NOTIFY lineChanged)
  Q_PROPERTY(bool ready READ ready NOTIFY availabilityChanged)
  Q_PROPERTY(QVariantMap unavailable READ unavailableData NOTIFY availabilityChanged)
  Q_PROPERTY(bool isFollowing READ isFollowing NOTIFY followingChanged)
  Q_PROPERTY(bool showsBackToLatest READ showsBackToLatest NOTIFY followingChanged)

 public:
  // settings: where the start of a model download is kept, the sandbox's own in a sandbox.
  AgentPageModel(RunModel& runs, std::shared_ptr<SettingsStore> settings, QObject* parent = nullptr);

  void setWelcome(std::optional<WelcomeStarters> welcome);
  void setLine(const QString& line);
  // Also tells the run model; a ready model forgets when its download began.
  void setAvailability(AgentAvailability availability);
  // The hour's greeting for the local time now; replaceable for tests.
  std::function<int()> hour;

  QObject* runsObject() const;
  QVariantMap welcomeData() const;
  QString line() const { return line_; }
  bool ready() const { return availability_ == AgentAvailability::ready; }
  QVariantMap unavailableData() const;

  Q_INVOKABLE QString greeting() const;
  // Sends the starter of that kind with its duplicate groups; the new run's id, or empty when refused.
  Q_INVOKABLE QString askStarter(const QString& kind);
  // "Downloading for 5 minutes", counted from the stored start.
  Q_INVOKABLE QString downloadingLine();

  // The thread's following. Each event that asks for a scroll returns its
  // target: "top", "latest", the run id of a turn, or empty for none.
  bool isFollowing() const { return following_.isFollowing; }
  bool showsBackToLatest() const { return following_.showsBackToLatest(); }
  Q_INVOKABLE void setAtLatest(bool atLatest);
  Q_INVOKABLE void ownerScrolling(bool scrolling);
  // The thread changed: a new newest turn is followed, an empty thread starts over.
  Q_INVOKABLE QString threadChanged();
  Q_INVOKABLE QString revealed();
  Q_INVOKABLE QString pageShown();
  Q_INVOKABLE QString backToLatest();

 signals:
  void welcomeChanged();
  void lineChanged();
  void availabilityChanged();
  void followingChanged();

 private:
  RunModel& runs_;
  std::shared_ptr<SettingsStore> settings_;
  std::optional<WelcomeStarters> welcome_;
  QString line_;
  AgentAvailability availability_ = AgentAvailability::ready;
  ThreadFollowing following_;
  std::optional<UUID> newestTurn_;

  QString follow(const std::function<std::optional<ThreadFollowing::Scroll>(ThreadFollowing&)>& change);
};

}  // namespace ostrin
