#pragma once
// The composition root of the running application: one per process, made at
// the end of start-up around the assembled live system. It owns the page
// models (the agent page's run model and page model, the sidebar; the other
// pages are placeholders until they are built), carries which page is
// current and runs the switch from one page to another (the old page stays in
// front while the new one is made behind it), sends the requests typed in the
// window to the run model and shows the short confirmations at the bottom of
// the window. Its properties notify only on a real change. Lives on the
// user-interface thread.

#include "OstrinDesign/Shell/Pages.hpp"
#include "OstrinSpec/Coding/UUID.hpp"
#include "Ostrin_Kivo/Launch/LaunchOptions.hpp"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrin {
struct DuplicateGroup;
class AgentPageModel;
class PageShowing;
class RunModel;
class SidebarModel;
}  // namespace ostrin
namespace ostrin::live {
struct OstrinLive;
struct Options;
class SwitchingEngine;
}  // namespace ostrin::live

namespace ostrin::kivo {

class AppSettings;

// The short notice at the bottom of the window.
struct Confirmation {
  UUID id;
  std::string text;
  std::string symbol;

  bool operator==(const Confirmation&) const = default;
};

class Product final : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString page READ pageText NOTIFY pageChanged)
  Q_PROPERTY(QString stillInFront READ stillInFrontText NOTIFY stillInFrontChanged)
  Q_PROPERTY(QStringList visited READ visitedTexts NOTIFY visitedChanged)
  Q_PROPERTY(bool readying READ readying NOTIFY readyingChanged)
  Q_PROPERTY(int makingStep READ makingStep NOTIFY makingStepChanged)
  Q_PROPERTY(int settingsMade READ settingsMade NOTIFY settingsMadeChanged)
  Q_PROPERTY(QString busyRequest READ busyRequestText NOTIFY busyRequestChanged)
  Q_PROPERTY(QString availability READ availability CONSTANT)
  Q_PROPERTY(QObject* sidebar READ sidebar CONSTANT)
  Q_PROPERTY(QObject* runs READ runs CONSTANT)
  Q_PROPERTY(QObject* agent READ agent CONSTANT)
  // Empty when none is shown; else "id", "text" and "symbol".
  Q_PROPERTY(QVariantMap confirmation READ confirmationMap NOTIFY confirmationChanged)
  Q_PROPERTY(QString sandboxFolder READ sandboxFolder CONSTANT)

 public:
  // The options of the live system that the launch and the settings give.
  static live::Options liveOptions(const LaunchOptions& launch, AppSettings& settings);

  Product(LaunchOptions launch, AppSettings& settings, std::unique_ptr<live::OstrinLive> live,
          QObject* parent = nullptr);
  ~Product() override;

  const LaunchOptions& launch() const { return launch_; }
  AppSettings& settings() const { return settings_; }
  const live::OstrinLive& live() const { return *live_; }

  Page page() const { return page_; }
  std::optional<Page> stillInFront() const { return stillInFront_; }
  const std::set<Page>& visited() const { return visited_; }
  bool readying() const { return readying_; }
  int makingStep() const { return makingStep_; }
  int settingsMade() const { return settingsMade_; }
  const std::optional<std::string>& busyRequest() const { return busyRequest_; }
  const std::optional<Confirmation>& confirmation() const { return confirmation_; }
  bool windowOpen() const { return windowOpen_; }

  QString pageText() const;
  QString stillInFrontText() const;
  QStringList visitedTexts() const;
  QString busyRequestText() const;
  QVariantMap confirmationMap() const;
  QString availability() const;
  QObject* sidebar() const;
  QObject* runs() const;
  QObject* agent() const;
  RunModel& runModel() const { return *runs_; }
  QString sandboxFolder() const;

  // Switches the window to the page: the old page stays in front until the
  // new one has been drawn three settled frames, or for at most a second.
  void showPage(Page page, bool animated);
  Q_INVOKABLE void showPage(const QString& page, bool animated = true);
  // The kept showing of the page, made on first request.
  Q_INVOKABLE ostrin::PageShowing* pageShowing(const QString& page);
  // The shell laid out the page being made at that step.
  Q_INVOKABLE void pageAppeared(const QString& page, int step);
  Q_INVOKABLE void reportWindowWidth(qreal width);
  Q_INVOKABLE void clearBusyRequest();
  void setWindowOpen(bool open);

  // A request typed in the window, the summon panel or a menu: its words,
  // trimmed, go to the run model and the agent page is shown. While another
  // request still runs nothing is sent; busyRequest then names the running
  // one and the agent page is shown. Blank words do nothing.
  void send(const std::string& words, const std::vector<DuplicateGroup>& duplicates);
  Q_INVOKABLE void sendRequest(const QString& words);

  // Shows the notice and clears it 2.6 seconds later unless another took its place.
  void announce(const Confirmation& confirmation);
  Q_INVOKABLE void dismissConfirmation();

 signals:
  void pageChanged();
  void stillInFrontChanged();
  void visitedChanged();
  void readyingChanged();
  void makingStepChanged();
  void settingsMadeChanged();
  void busyRequestChanged();
  void confirmationChanged();

 private:
  struct ShowingFlags {
    bool isShown = false;
    bool travels = false;
    bool isEnabled = false;
  };
  ShowingFlags showingFlags(Page page) const;
  void refreshShowings();
  void revealPage(Page page);
  void setPage(Page page);
  void setStillInFront(std::optional<Page> page);
  void setReadying(bool readying);
  void setMakingStep(int step);
  void setVisited(std::set<Page> visited);
  void setBusyRequest(std::optional<std::string> request);
  void setConfirmation(std::optional<Confirmation> confirmation);

  LaunchOptions launch_;
  AppSettings& settings_;
  std::unique_ptr<live::OstrinLive> live_;
  // The engine the page models keep while the live system behind it is
  // rebuilt; runs in flight stay with the engine that started them.
  std::shared_ptr<live::SwitchingEngine> engine_;
  SidebarModel* sidebar_ = nullptr;
  RunModel* runs_ = nullptr;
  AgentPageModel* agent_ = nullptr;

  Page page_ = Page::agent;
  std::optional<Page> stillInFront_;
  std::map<Page, PageShowing*> showings_;
  std::optional<Page> fadingOut_;
  bool readying_ = false;
  int makingStep_ = 0;
  bool makingAnimated_ = false;
  int making_ = 0;
  int settingsMade_ = 0;
  std::set<Page> visited_{Page::agent};
  bool windowOpen_ = true;
  qreal windowWidth_ = 0;
  std::optional<std::string> busyRequest_;
  std::optional<Confirmation> confirmation_;
};

}  // namespace ostrin::kivo
