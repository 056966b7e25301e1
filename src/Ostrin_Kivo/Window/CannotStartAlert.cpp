#include "Ostrin_Kivo/Window/CannotStartAlert.hpp"

#include "Ostrin_Kivo/Window/WindowHost.hpp"

#include <QQuickWindow>

namespace ostrin::kivo {

CannotStartAlert::CannotStartAlert(const QString& problem) {
  WindowHost::configure(engine_, network_);
  engine_.setInitialProperties({{QStringLiteral("problem"), problem}});
  engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Ostrin_Kivo/CannotStartAlert.qml")));
  if (engine_.rootObjects().isEmpty()) return;
  window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().front());
  if (window_ == nullptr) return;
  window_->show();
  window_->requestActivate();
}

}  // namespace ostrin::kivo
