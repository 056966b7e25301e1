#pragma once
// The prompt bar's rules as the view binds to them: whether words may be
// sent, the placeholder shown, what Return and the send button do, and the
// bar's measures. The agent's availability travels as its raw text; the
// empty text and "ready" mean it can run.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace ostrin {

class PromptRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit PromptRules(QObject* parent = nullptr);

  // The field takes words only while the agent can run.
  Q_INVOKABLE bool takesWords(const QString& unavailable) const;
  Q_INVOKABLE bool canSend(const QString& words, const QString& unavailable) const;
  // attachedFiles below 0: the owner takes no attachments.
  Q_INVOKABLE QString placeholder(const QString& placeholder, const QString& unavailable, int attachedFiles) const;
  // "send", "stop" or "" for what Return and the button do.
  Q_INVOKABLE QString submitAction(bool isRunning, const QString& words, const QString& unavailable) const;
  Q_INVOKABLE QString pressAction(bool isRunning, const QString& words, const QString& unavailable) const;
  Q_INVOKABLE bool buttonEnabled(bool isRunning, const QString& words, const QString& unavailable) const;
  Q_INVOKABLE QString buttonHelp(bool isRunning) const;
  Q_INVOKABLE QVariantMap measures(bool compact) const;
  // The dropped file addresses that may join the attached paths, as paths:
  // files and folders that are there, not attached yet, and whose paths
  // hold no line break or quotation mark.
  Q_INVOKABLE QStringList acceptedDrops(const QVariantList& urls, const QStringList& attached) const;
};

}  // namespace ostrin
