#include "Ostrin_Kivo/Launch/LocalOnlyNetwork.hpp"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace ostrin::kivo {

namespace {

// A reply that fails at once with "access denied" and carries no bytes; its
// signals come from the event loop, as a real reply's would.
class RefusedReply final : public QNetworkReply {
 public:
  RefusedReply(const QNetworkRequest& request, QNetworkAccessManager::Operation operation, QObject* parent)
      : QNetworkReply(parent) {
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    setOpenMode(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setError(QNetworkReply::ContentAccessDenied, QStringLiteral("This view reads no address outside the program."));
    setFinished(true);
    QTimer::singleShot(0, this, [this] {
      emit errorOccurred(QNetworkReply::ContentAccessDenied);
      emit finished();
    });
  }
  void abort() override {}
  qint64 bytesAvailable() const override { return 0; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
};

class LocalOnlyAccessManager final : public QNetworkAccessManager {
 public:
  using QNetworkAccessManager::QNetworkAccessManager;

 protected:
  QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                               QIODevice* outgoingData) override {
    if (isLocalScheme(request.url().scheme())) {
      return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    }
    return new RefusedReply(request, operation, this);
  }
};

}  // namespace

QNetworkAccessManager* LocalOnlyNetworkFactory::create(QObject* parent) { return new LocalOnlyAccessManager(parent); }

bool isLocalScheme(const QString& scheme) {
  return scheme.compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0 ||
         scheme.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0;
}

}  // namespace ostrin::kivo
