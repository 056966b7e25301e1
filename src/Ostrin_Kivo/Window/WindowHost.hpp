#pragma once
// The main window: made from its view on the first show, with the start-up
// state and the agent page, then shown again and brought to the front on
// every later show. Its views read nothing from outside the program. Closing
// it tells the product the window is closed.

#include "Ostrin_Kivo/Launch/LocalOnlyNetwork.hpp"

#include <QObject>
#include <QQmlApplicationEngine>

class QQuickWindow;

namespace ostrin {
class AppState;
}

namespace ostrin::kivo {

class WindowHost final : public QObject {
  Q_OBJECT

 public:
  explicit WindowHost(AppState& state, QObject* parent = nullptr);
  ~WindowHost() override;

  void show();
  // None before the first show, or when the view could not be loaded.
  QQuickWindow* window() const { return window_; }
  QQmlEngine& engine() { return engine_; }

  // Puts this program's rules on an engine: local addresses only, the
  // program's QML modules on the import path, the design's symbols.
  static void configure(QQmlEngine& engine, LocalOnlyNetworkFactory& network);

 private:
  LocalOnlyNetworkFactory network_;
  QQmlApplicationEngine engine_;
  AppState& state_;
  QQuickWindow* window_ = nullptr;
};

}  // namespace ostrin::kivo
