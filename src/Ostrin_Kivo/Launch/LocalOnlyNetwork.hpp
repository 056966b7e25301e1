#pragma once
// The QML engine's network access for this program: it answers qrc: and file:
// addresses and refuses every other one without opening a connection. A view
// whose text or image source comes from a file name, an answer or a web page
// therefore fetches nothing; whatever leaves this computer goes through the
// egress ledger, never through a view.

#include <QQmlNetworkAccessManagerFactory>

namespace ostrin::kivo {

class LocalOnlyNetworkFactory final : public QQmlNetworkAccessManagerFactory {
 public:
  QNetworkAccessManager* create(QObject* parent) override;
};

// True for the schemes the engine may read: qrc and file.
bool isLocalScheme(const QString& scheme);

}  // namespace ostrin::kivo
