#pragma once
// The page stack's rules as the shell's view binds to them, with pages as
// their raw texts ("agent") and no page as the empty text: which page is in
// front, which making step a page is built to, which pages are hosted, and
// the texts of the busy alert and the agent page's line.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace ostrin {

class ShellRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString busyTitle READ busyTitle CONSTANT)

 public:
  explicit ShellRules(QObject* parent = nullptr);

  QString busyTitle() const;

  Q_INVOKABLE QString frontPage(const QString& page, const QString& stillInFront) const;
  // -1 when the page is not being built.
  Q_INVOKABLE int makingStep(const QString& of, const QString& page, const QString& stillInFront, bool readying,
                             int makingStep) const;
  Q_INVOKABLE bool isInFront(const QString& of, const QString& page, const QString& stillInFront, bool readying,
                             int makingStep) const;
  Q_INVOKABLE QStringList hosted(const QString& page, const QString& stillInFront, const QStringList& visited) const;
  Q_INVOKABLE QString busyMessage(const QString& runningRequest) const;
  Q_INVOKABLE QString agentSubtitle(bool webSearch) const;
};

}  // namespace ostrin
