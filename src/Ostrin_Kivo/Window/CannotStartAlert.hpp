#pragma once
// The alert a launch gets when its arguments cannot start the program: a
// small window that says "Ostrin Kivo cannot start this way" with the
// problem's own sentence and one button, Quit. It is shown before anything
// is built; the program ends when it is dismissed. Its views read nothing
// from outside the program, as the main window's do.

#include "Ostrin_Kivo/Launch/LocalOnlyNetwork.hpp"

#include <QQmlApplicationEngine>
#include <QString>

class QQuickWindow;

namespace ostrin::kivo {

class CannotStartAlert {
 public:
  // Makes the alert and shows it.
  explicit CannotStartAlert(const QString& problem);

  // None when the view could not be loaded.
  QQuickWindow* window() const { return window_; }
  QQmlEngine& engine() { return engine_; }

 private:
  LocalOnlyNetworkFactory network_;
  QQmlApplicationEngine engine_;
  QQuickWindow* window_ = nullptr;
};

}  // namespace ostrin::kivo
