#pragma once
// A product as the shell's view reads it, with the page state set by hand,
// so the shell, its page stack and its shortcuts can be tested without the
// live system.

#include "OstrinDesign/Shell/SidebarModel.hpp"
#include "OstrinDesign/Style/PageShowing.hpp"

#include <QObject>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

namespace ostrin {

class FakeProduct : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString page MEMBER page NOTIFY changed)
  Q_PROPERTY(QString stillInFront MEMBER stillInFront NOTIFY changed)
  Q_PROPERTY(QStringList visited MEMBER visited NOTIFY changed)
  Q_PROPERTY(bool readying MEMBER readying NOTIFY changed)
  Q_PROPERTY(int makingStep MEMBER makingStep NOTIFY changed)
  Q_PROPERTY(int settingsMade MEMBER settingsMade NOTIFY settingsMadeChanged)
  Q_PROPERTY(QString busyRequest MEMBER busyRequest NOTIFY changed)
  Q_PROPERTY(QString availability MEMBER availability NOTIFY changed)
  Q_PROPERTY(QObject* sidebar READ sidebarObject CONSTANT)

 public:
  QString page = QStringLiteral("agent");
  QString stillInFront;
  QStringList visited{QStringLiteral("agent")};
  bool readying = false;
  int makingStep = 0;
  int settingsMade = 0;
  QString busyRequest;
  QString availability = QStringLiteral("ready");
  SidebarModel sidebarModel;
  std::map<QString, PageShowing*> showings;
  std::vector<std::pair<QString, int>> appeared;
  std::vector<double> widths;

  QObject* sidebarObject() { return &sidebarModel; }

  // Shows the page at once, as the product does once a change has ended.
  void show(const QString& shown) {
    page = shown;
    stillInFront.clear();
    if (!visited.contains(shown) && shown != QStringLiteral("settings")) visited.append(shown);
    for (auto& [name, showing] : showings) showing->update(name == shown, false, name == shown);
    emit changed();
  }

  Q_INVOKABLE ostrin::PageShowing* pageShowing(const QString& of) {
    auto& showing = showings[of];
    if (!showing) showing = new PageShowing(of == page, false, of == page, this);
    return showing;
  }
  Q_INVOKABLE void pageAppeared(const QString& of, int step) { appeared.emplace_back(of, step); }
  Q_INVOKABLE void reportWindowWidth(double width) { widths.push_back(width); }
  Q_INVOKABLE void clearBusyRequest() {
    busyRequest.clear();
    emit changed();
  }

 signals:
  void changed();
  void settingsMadeChanged();
};

}  // namespace ostrin
