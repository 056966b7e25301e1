#include "Ostrin_Kivo/Launch/LocalOnlyNetwork.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>

namespace {

using ostrin::kivo::LocalOnlyNetworkFactory;

// Runs the event loop until the condition holds or a generous bound passes;
// the bound only keeps a broken build from hanging.
template <typename Condition>
bool localNetworkSettles(Condition condition) {
  QDeadlineTimer deadline(30'000);
  while (!condition() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return condition();
}

class LocalOnlyNetworkTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    engine.setNetworkAccessManagerFactory(&factory);
  }

  // The status of an Image whose source is the address, once it stops loading.
  int imageStatus(const QString& source) {
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nImage { source: \"%1\" }").arg(source).toUtf8(), QUrl());
    std::unique_ptr<QObject> image(component.create());
    EXPECT_NE(image, nullptr) << component.errorString().toStdString();
    if (!image) return -1;
    constexpr int loading = 2;
    localNetworkSettles([&] { return image->property("status").toInt() != loading; });
    return image->property("status").toInt();
  }

  QString serverAddress() const { return QStringLiteral("http://127.0.0.1:%1/picture.png").arg(server.serverPort()); }

  QTcpServer server;
  LocalOnlyNetworkFactory factory;
  QQmlEngine engine;
};

TEST_F(LocalOnlyNetworkTest, AViewWithAnImageOnTheWebFetchesNothing) {
  constexpr int error = 3;
  EXPECT_EQ(imageStatus(serverAddress()), error);
  QCoreApplication::processEvents();
  EXPECT_FALSE(server.hasPendingConnections());
}

TEST_F(LocalOnlyNetworkTest, AViewStillShowsAPictureFromAFile) {
  QTemporaryDir folder;
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString file = folder.filePath(QStringLiteral("picture.png"));
  ASSERT_TRUE(picture.save(file));
  constexpr int ready = 1;
  EXPECT_EQ(imageStatus(QUrl::fromLocalFile(file).toString()), ready);
}

TEST_F(LocalOnlyNetworkTest, TheManagerRefusesTheWebAndReadsFiles) {
  std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));

  std::unique_ptr<QNetworkReply> web(manager->get(QNetworkRequest(QUrl(serverAddress()))));
  ASSERT_TRUE(localNetworkSettles([&] { return web->isFinished(); }));
  EXPECT_EQ(web->error(), QNetworkReply::ContentAccessDenied);
  EXPECT_TRUE(web->readAll().isEmpty());

  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("note.txt"));
  QFile note(file);
  ASSERT_TRUE(note.open(QIODevice::WriteOnly));
  note.write("kept here");
  note.close();
  std::unique_ptr<QNetworkReply> local(manager->get(QNetworkRequest(QUrl::fromLocalFile(file))));
  ASSERT_TRUE(localNetworkSettles([&] { return local->isFinished(); }));
  EXPECT_EQ(local->error(), QNetworkReply::NoError);
  EXPECT_EQ(local->readAll(), QByteArray("kept here"));

  QCoreApplication::processEvents();
  EXPECT_FALSE(server.hasPendingConnections());
}

TEST(LocalOnlyNetworkSchemes, OnlyQrcAndFileAreLocal) {
  struct SchemeCase {
    const char* scheme;
    bool local;
  };
  for (const SchemeCase& c : {SchemeCase{"qrc", true}, SchemeCase{"file", true}, SchemeCase{"FILE", true},
                              SchemeCase{"http", false}, SchemeCase{"https", false}, SchemeCase{"ftp", false},
                              SchemeCase{"data", false}, SchemeCase{"", false}}) {
    EXPECT_EQ(ostrin::kivo::isLocalScheme(QString::fromLatin1(c.scheme)), c.local) << c.scheme;
  }
}

}  // namespace
