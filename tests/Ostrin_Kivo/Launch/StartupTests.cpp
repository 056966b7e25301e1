#include "Ostrin_Kivo/Launch/Startup.hpp"

#include "OstrinSpec/Settings/SettingsStore.hpp"
#include "Ostrin_Kivo/Settings/AppSettings.hpp"
#include "Ostrin_Kivo/Settings/FileSettingsStore.hpp"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <future>
#include <stdexcept>

namespace {

using ostrin::kivo::AppSettings;
using ostrin::kivo::FileSettingsStore;
using ostrin::kivo::LaunchOptions;
using ostrin::kivo::Startup;

// Runs the event loop until the condition holds; the bound only keeps a
// broken build from hanging.
template <typename Condition>
bool startupSettles(Condition condition) {
  QDeadlineTimer deadline(30'000);
  while (!condition() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return condition();
}

class StartupTest : public testing::Test {
 protected:
  void SetUp() override {
    environment.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
  }

  // A start-up whose live system is ready when the test says so, or fails
  // with the message when one is given.
  std::unique_ptr<Startup> startupWith(std::optional<std::string> failure = std::nullopt) {
    auto startup = std::make_unique<Startup>(
        [this, failure](const LaunchOptions&, AppSettings& settings) -> Startup::Assemble {
          readWelcomed = settings.welcomed();
          auto released = gate.get_future().share();
          return [released, failure]() -> Startup::Build {
            released.wait();
            if (failure) throw std::runtime_error(*failure);
            return [] { return std::make_unique<QObject>(); };
          };
        },
        environment);
    ready = std::make_unique<QSignalSpy>(startup.get(), &Startup::ready);
    failed = std::make_unique<QSignalSpy>(startup.get(), &Startup::failed);
    window = std::make_unique<QSignalSpy>(startup.get(), &Startup::windowWanted);
    quit = std::make_unique<QSignalSpy>(startup.get(), &Startup::quitWanted);
    return startup;
  }

  LaunchOptions sandboxLaunch() const {
    LaunchOptions launch;
    launch.sandbox = folder.filePath(QStringLiteral("box")).toStdString();
    return launch;
  }

  void welcome(const LaunchOptions& launch) {
    FileSettingsStore(FileSettingsStore::sandboxFile(*launch.sandbox)).setBool(true, "welcomed");
  }

  QTemporaryDir folder;
  QProcessEnvironment environment;
  std::promise<void> gate;
  std::optional<bool> readWelcomed;
  std::unique_ptr<QSignalSpy> ready, failed, window, quit;
};

TEST_F(StartupTest, AProductReadyBeforeTheFallbackShowsTheWindowOnceWhenReady) {
  auto startup = startupWith();
  startup->setWindowFallback(std::chrono::hours(1));
  startup->finishLaunching(sandboxLaunch());
  EXPECT_TRUE(startup->windowPending());
  EXPECT_EQ(window->count(), 0);
  gate.set_value();
  ASSERT_TRUE(startupSettles([&] { return ready->count() == 1; }));
  EXPECT_EQ(window->count(), 1);
  EXPECT_FALSE(startup->windowPending());
  EXPECT_NE(startup->product(), nullptr);
  EXPECT_EQ(failed->count(), 0);
}

TEST_F(StartupTest, ASlowProductShowsTheStartingWindowFirstAndNotAgain) {
  auto startup = startupWith();
  startup->setWindowFallback(std::chrono::milliseconds(0));
  startup->finishLaunching(sandboxLaunch());
  ASSERT_TRUE(startupSettles([&] { return window->count() == 1; }));
  EXPECT_EQ(ready->count(), 0);
  gate.set_value();
  ASSERT_TRUE(startupSettles([&] { return ready->count() == 1; }));
  EXPECT_EQ(window->count(), 1);
}

TEST_F(StartupTest, AFailingLiveSystemEndsInTheFailedPhaseWithItsMessage) {
  auto startup = startupWith("The support folder cannot be made.");
  startup->setWindowFallback(std::chrono::hours(1));
  startup->finishLaunching(sandboxLaunch());
  gate.set_value();
  ASSERT_TRUE(startupSettles([&] { return failed->count() == 1; }));
  EXPECT_EQ(failed->front().front().toString(), QStringLiteral("The support folder cannot be made."));
  EXPECT_EQ(ready->count(), 0);
  EXPECT_EQ(window->count(), 1);
  EXPECT_EQ(startup->product(), nullptr);
}

TEST_F(StartupTest, LaunchesWithoutAWindowShowOneOnlyWhenThePersonIsNotYetWelcomed) {
  struct QuietCase {
    const char* what;
    bool routines;
    bool quiet;
    bool welcomed;
    int windows;
    int quits;
  };
  for (const QuietCase& c : {QuietCase{"quiet, welcomed", false, true, true, 0, 0},
                             QuietCase{"quiet, not welcomed", false, true, false, 1, 0},
                             QuietCase{"routines, welcomed", true, false, true, 0, 0},
                             QuietCase{"routines, not welcomed", true, false, false, 0, 1}}) {
    SCOPED_TRACE(c.what);
    gate = std::promise<void>();
    QTemporaryDir box;
    LaunchOptions launch;
    launch.sandbox = box.path().toStdString();
    launch.openedForRoutines = c.routines;
    launch.quietAfterUpdate = c.quiet;
    launch.afterUpdate = c.quiet;
    if (c.welcomed) welcome(launch);
    auto startup = startupWith();
    startup->setWindowFallback(std::chrono::milliseconds(0));
    startup->finishLaunching(launch);
    EXPECT_FALSE(startup->windowPending());
    gate.set_value();
    ASSERT_TRUE(startupSettles([&] { return ready->count() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(readWelcomed, c.welcomed);
    EXPECT_EQ(window->count(), c.windows);
    EXPECT_EQ(quit->count(), c.quits);
  }
}

TEST_F(StartupTest, ASandboxKeepsItsSettingsInsideItAndLeavesThePersonsAlone) {
  const LaunchOptions launch = sandboxLaunch();
  auto startup = startupWith();
  startup->finishLaunching(launch);
  startup->settings()->setWelcomed(true);
  gate.set_value();
  ASSERT_TRUE(startupSettles([&] { return ready->count() == 1; }));

  EXPECT_EQ(FileSettingsStore(FileSettingsStore::sandboxFile(*launch.sandbox)).boolValue("welcomed"), true);
  EXPECT_FALSE(std::filesystem::exists(FileSettingsStore::personalFile(environment)));
}

TEST_F(StartupTest, AnOrdinaryLaunchKeepsTheSettingsUnderTheConfigHome) {
  auto startup = startupWith();
  startup->finishLaunching(LaunchOptions{});
  startup->settings()->setWelcomed(true);
  gate.set_value();
  ASSERT_TRUE(startupSettles([&] { return ready->count() == 1; }));
  EXPECT_EQ(FileSettingsStore(folder.filePath(QStringLiteral("config/ostrin/App.plist")).toStdString())
                .boolValue("welcomed"),
            true);
}

}  // namespace
