#pragma once
// The application's start-up, from parsed launch options to a product or a
// failure: it chooses the settings store (the sandbox's own file in sandbox
// mode, the person's otherwise), reads the settings, assembles the live
// system on a worker thread and builds the product back on the user-interface
// thread. It decides whether and when the window is shown: as soon as start-up
// ends, or after the fallback delay with the starting view, and once only by
// this path; a launch for routines or a quiet relaunch shows none.

#include "Ostrin_Kivo/Launch/LaunchOptions.hpp"

#include <QObject>
#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QThread;

namespace ostrin::kivo {

class AppSettings;

class Startup final : public QObject {
  Q_OBJECT

 public:
  // Builds the product on the user-interface thread from what the worker assembled.
  using Build = std::function<std::unique_ptr<QObject>()>;
  // Runs on a worker thread and may take seconds; throws on failure, whose
  // what() is the message the window shows.
  using Assemble = std::function<Build()>;
  // Runs first, on the user-interface thread: reads what it needs of the
  // settings and gives the work to assemble.
  using Prepare = std::function<Assemble(const LaunchOptions&, AppSettings&)>;

  Startup(Prepare prepare, QProcessEnvironment environment, QObject* parent = nullptr);
  ~Startup() override;

  // Launching has finished with these options: the window is made pending
  // unless the launch is for routines or a quiet relaunch, then start-up runs.
  void finishLaunching(const LaunchOptions& launch);

  const LaunchOptions& launch() const { return launch_; }
  // None before start-up has read them.
  AppSettings* settings() const { return settings_; }
  QObject* product() const { return product_.get(); }
  bool windowPending() const { return windowPending_; }
  void setWindowFallback(std::chrono::milliseconds delay) { windowFallback_ = delay; }

 signals:
  // Show the main window (made on first use).
  void windowWanted();
  void ready(QObject* product);
  void failed(const QString& message);
  // A launch for routines before the person was ever welcomed ends here.
  void quitWanted();

 private:
  void startUp();
  void becomeReady(const Build& build);
  void failStart(const QString& message);
  void showPendingWindow();

  Prepare prepare_;
  QProcessEnvironment environment_;
  LaunchOptions launch_;
  AppSettings* settings_ = nullptr;
  std::unique_ptr<QObject> product_;
  bool windowPending_ = false;
  std::chrono::milliseconds windowFallback_{2000};
  QThread* assembling_ = nullptr;
};

}  // namespace ostrin::kivo
