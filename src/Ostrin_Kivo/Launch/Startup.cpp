#include "Ostrin_Kivo/Launch/Startup.hpp"

#include "Ostrin_Kivo/Settings/AppSettings.hpp"
#include "Ostrin_Kivo/Settings/FileSettingsStore.hpp"

#include <QThread>
#include <QTimer>

#include <exception>

namespace ostrin::kivo {

Startup::Startup(Prepare prepare, QProcessEnvironment environment, QObject* parent)
    : QObject(parent), prepare_(std::move(prepare)), environment_(std::move(environment)) {}

Startup::~Startup() {
  // The worker holds nothing of ours but what it was given; waiting keeps the
  // live system it may still be assembling from outliving the process's exit.
  if (assembling_) assembling_->wait();
}

void Startup::finishLaunching(const LaunchOptions& launch) {
  launch_ = launch;
  if (!launch_.openedForRoutines && !launch_.quietAfterUpdate) {
    windowPending_ = true;
    QTimer::singleShot(windowFallback_, this, [this] { showPendingWindow(); });
  }
  startUp();
}

void Startup::startUp() {
  std::shared_ptr<SettingsStore> store = std::make_shared<FileSettingsStore>(
      launch_.sandbox ? FileSettingsStore::sandboxFile(*launch_.sandbox) : FileSettingsStore::personalFile(environment_));
  settings_ = new AppSettings(std::move(store), true, this);
  Assemble assemble;
  try {
    assemble = prepare_(launch_, *settings_);
  } catch (const std::exception& error) {
    failStart(QString::fromStdString(error.what()));
    return;
  }
  assembling_ = QThread::create([this, assemble = std::move(assemble)] {
    Build build;
    QString message;
    try {
      build = assemble();
    } catch (const std::exception& error) {
      message = QString::fromStdString(error.what());
      if (message.isEmpty()) message = QStringLiteral("The live system could not be put together.");
    }
    QMetaObject::invokeMethod(
        this, [this, build = std::move(build), message] { build ? becomeReady(build) : failStart(message); },
        Qt::QueuedConnection);
  });
  assembling_->setParent(this);
  assembling_->start();
}

void Startup::becomeReady(const Build& build) {
  try {
    product_ = build();
  } catch (const std::exception& error) {
    failStart(QString::fromStdString(error.what()));
    return;
  }
  emit ready(product_.get());
  showPendingWindow();
  const bool welcomed = settings_->welcomed();
  if (launch_.quietAfterUpdate && !welcomed) emit windowWanted();
  if (launch_.openedForRoutines && !welcomed) emit quitWanted();
}

void Startup::failStart(const QString& message) {
  emit failed(message);
  showPendingWindow();
}

void Startup::showPendingWindow() {
  if (!windowPending_) return;
  windowPending_ = false;
  emit windowWanted();
}

}  // namespace ostrin::kivo
