#pragma once
// How far start-up has come, which the main window's root view draws: the
// starting view while the live system is assembled, the failure view with
// its message when it cannot be, then the product. Start-up sets the phase
// once; there is no way back to starting and no retry.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace ostrin {

class AppState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application's one state is made at start-up")
  Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
  // "ready", "failed" or "starting", for the views.
  Q_PROPERTY(QString phaseName READ phaseName NOTIFY phaseChanged)
  Q_PROPERTY(QObject* product READ product NOTIFY phaseChanged)
  Q_PROPERTY(QString message READ message NOTIFY phaseChanged)

 public:
  enum class Phase { ready, failed, starting };
  Q_ENUM(Phase)

  explicit AppState(QObject* parent = nullptr);

  Phase phase() const { return phase_; }
  QString phaseName() const;
  QObject* product() const { return product_; }
  QString message() const { return message_; }

  // Start-up ended with the product; false (and nothing changes) once the
  // phase was already set.
  bool setReady(QObject* product);
  // Start-up failed with the message shown to the person.
  bool setFailed(const QString& message);

 signals:
  void phaseChanged();

 private:
  Phase phase_ = Phase::starting;
  QPointer<QObject> product_;
  QString message_;
};

}  // namespace ostrin
