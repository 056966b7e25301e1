#include "Ostrin_Kivo/Window/WindowHost.hpp"

#include "OstrinDesign/Shell/AppState.hpp"
#include "OstrinDesign/Style/Design.hpp"
#include "Ostrin_Kivo/Product/Product.hpp"

#include <QQuickWindow>

namespace ostrin::kivo {

namespace {

Product* hostedProduct(const AppState& state) { return qobject_cast<Product*>(state.product()); }

}  // namespace

WindowHost::WindowHost(AppState& state, QObject* parent) : QObject(parent), state_(state) {
  configure(engine_, network_);
}

WindowHost::~WindowHost() = default;

void WindowHost::configure(QQmlEngine& engine, LocalOnlyNetworkFactory& network) {
  engine.setNetworkAccessManagerFactory(&network);
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  installDesign(engine);
}

void WindowHost::show() {
  if (window_ != nullptr) {
    if (Product* product = hostedProduct(state_); product != nullptr && !product->windowOpen()) {
      product->setWindowOpen(true);
    }
    window_->show();
    window_->raise();
    window_->requestActivate();
    return;
  }
  engine_.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&state_)}});
  engine_.load(QUrl(QStringLiteral("qrc:/qt/qml/Ostrin_Kivo/MainWindow.qml")));
  if (engine_.rootObjects().isEmpty()) return;
  window_ = qobject_cast<QQuickWindow*>(engine_.rootObjects().front());
  if (window_ == nullptr) return;
  connect(window_, &QWindow::visibleChanged, this, [this](bool visible) {
    if (Product* product = hostedProduct(state_); product != nullptr && !visible) product->setWindowOpen(false);
  });
  window_->show();
  window_->requestActivate();
}

}  // namespace ostrin::kivo
