#pragma once
// Whether one page of the window is on screen, travels in the page change
// under way, and may take focus, clicks and keys. The product keeps one per
// page and brings it up to date as pages change; views inside the page bind
// to it so that a hidden page builds nothing new, shows no help and takes no
// shortcut. Each flag notifies only when it really changes.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace ostrin {

class PageShowing : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Each page's showing is made by the product")
  Q_PROPERTY(bool isShown READ isShown NOTIFY isShownChanged)
  Q_PROPERTY(bool travels READ travels NOTIFY travelsChanged)
  Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)

 public:
  PageShowing(bool isShown, bool travels, bool isEnabled, QObject* parent = nullptr);

  bool isShown() const { return isShown_; }
  bool travels() const { return travels_; }
  bool isEnabled() const { return isEnabled_; }

  // Brings the three flags to the given values; a flag that already holds
  // its value tells nobody.
  void update(bool isShown, bool travels, bool isEnabled);

  // A view outside any page counts as shown.
  static bool isShownOrFree(const PageShowing* showing);

 signals:
  void isShownChanged();
  void travelsChanged();
  void isEnabledChanged();

 private:
  bool isShown_;
  bool travels_;
  bool isEnabled_;
};

}  // namespace ostrin
