// The program ostrin: checks that a window can open, then loads the main
// window from the program's QML modules.
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <cstdio>

#include "Ostrin_Kivo/Launch/DisplayCheck.hpp"
#include "Ostrin_Kivo/Launch/LocalOnlyNetwork.hpp"

int main(int argc, char** argv) {
  if (!ostrin::kivo::hasDisplay(QProcessEnvironment::systemEnvironment())) {
    std::fprintf(stderr, "%s\n", qPrintable(ostrin::kivo::noDisplaySentence()));
    return 2;
  }
  QGuiApplication application(argc, argv);
  ostrin::kivo::LocalOnlyNetworkFactory network;
  QQmlApplicationEngine engine;
  engine.setNetworkAccessManagerFactory(&network);
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Ostrin_Kivo/MainWindow.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  return QGuiApplication::exec();
}
