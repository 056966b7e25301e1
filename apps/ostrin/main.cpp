// The program ostrin: checks that its arguments can start it (else an alert
// says why) and that a window can open, then runs start-up, which shows the
// main window at once or within two seconds and makes the product around the
// live system.
#include <QDir>
#include <QGuiApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <string>
#include <vector>

#include "OstrinDesign/Shell/AppState.hpp"
#include "Ostrin_Kivo/Launch/DisplayCheck.hpp"
#include "Ostrin_Kivo/Launch/LaunchOptions.hpp"
#include "Ostrin_Kivo/Launch/Startup.hpp"
#include "Ostrin_Kivo/Product/ProductMaking.hpp"
#include "Ostrin_Kivo/Window/CannotStartAlert.hpp"
#include "Ostrin_Kivo/Window/WindowHost.hpp"

int main(int argc, char** argv) {
  using namespace ostrin::kivo;
  const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const std::vector<std::string> arguments(argv, argv + argc);
  LaunchOptions launch;
  try {
    launch = LaunchOptions::parse(arguments, QDir::currentPath().toStdString());
  } catch (const LaunchOptions::Problem& problem) {
    // Said on standard error too, for a launch from a terminal or a script
    // and for one without a display to show the alert on.
    std::fprintf(stderr, "Ostrin Kivo cannot start this way. %s\n", problem.what());
    if (!hasDisplay(environment)) return 2;
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Ostrin Kivo"));
    const CannotStartAlert alert(QString::fromStdString(problem.sentence));
    if (alert.window() != nullptr) QGuiApplication::exec();
    return 2;
  }
  if (!hasDisplay(environment)) {
    std::fprintf(stderr, "%s\n", qPrintable(noDisplaySentence()));
    return 2;
  }

  QGuiApplication application(argc, argv);
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Ostrin Kivo"));
  ostrin::AppState state;
  Startup startup(productMaking(modelSettingFrom(arguments)), environment);
  WindowHost host(state);
  QObject::connect(&startup, &Startup::windowWanted, &host, &WindowHost::show);
  QObject::connect(&startup, &Startup::ready, &state, [&state](QObject* product) { state.setReady(product); });
  QObject::connect(&startup, &Startup::failed, &state, [&state](const QString& message) { state.setFailed(message); });
  QObject::connect(&startup, &Startup::quitWanted, &application, &QCoreApplication::quit, Qt::QueuedConnection);
  startup.finishLaunching(launch);
  return QGuiApplication::exec();
}
