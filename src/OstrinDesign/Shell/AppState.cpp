#include "OstrinDesign/Shell/AppState.hpp"

namespace ostrin {

AppState::AppState(QObject* parent) : QObject(parent) {}

QString AppState::phaseName() const {
  switch (phase_) {
    case Phase::ready: return QStringLiteral("ready");
    case Phase::failed: return QStringLiteral("failed");
    case Phase::starting: return QStringLiteral("starting");
  }
  return QStringLiteral("starting");
}

bool AppState::setReady(QObject* product) {
  if (phase_ != Phase::starting || product == nullptr) return false;
  phase_ = Phase::ready;
  product_ = product;
  emit phaseChanged();
  return true;
}

bool AppState::setFailed(const QString& message) {
  if (phase_ != Phase::starting) return false;
  phase_ = Phase::failed;
  message_ = message;
  emit phaseChanged();
  return true;
}

}  // namespace ostrin
