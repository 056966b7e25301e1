#include "OstrinLiteLive/StandIns/StandInProcesses.hpp"

#include "OstrinSpec/Coding/Coding.hpp"

#include "../Platform/TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ostrin::live {
namespace {

using platform::contentsOf;
using platform::TemporaryFolder;

constexpr std::uint64_t processesMiB = 1'048'576;

std::vector<std::int32_t> pidsOf(const std::vector<LoadProcess>& processes) {
  std::vector<std::int32_t> pids;
  for (const auto& process : processes) pids.push_back(process.pid);
  return pids;
}

LoadReading firstReading(StandInProcesses& processes) {
  const auto reading = processes.readLoad(2.5, {});
  EXPECT_TRUE(reading.has_value());
  return reading.value_or(LoadReading{});
}

TEST(StandInProcesses, TheFirstReadingOfEachSceneIsTheMadeUpMacsLoad) {
  struct SceneCase {
    LoadScene scene;
    std::vector<std::int32_t> order;
    std::size_t apps;
    double performance;
    double efficiency;
    double processor;
    std::uint64_t memoryMiB;
    VitalsSnapshot::Pressure pressure;
    std::uint64_t swap;
  };
  const std::vector<SceneCase> cases{
      {LoadScene::calm,
       {160, 880, 612, 640, 6120, 330, 405, 520, 702, 6131, 6140, 744, 410, 733},
       7, 0.1688125, 0.18 + 7.1 / 600, 0.182625, 14'900, VitalsSnapshot::Pressure::normal, 0},
      {LoadScene::busy,
       {4211, 4520, 4533, 6120, 520, 6131, 160, 330, 6140, 702, 880, 612, 640, 405, 744, 410, 733},
       7, 0.8329375, 0.18 + 103.7 / 600, 0.544875, 21'370, VitalsSnapshot::Pressure::warning, 536'870'912},
  };
  for (const auto& c : cases) {
    StandInProcesses processes(c.scene, std::nullopt, {});
    const LoadReading reading = firstReading(processes);
    EXPECT_EQ(pidsOf(reading.processes), c.order) << toString(c.scene);
    EXPECT_EQ(reading.apps.size(), c.apps);
    EXPECT_DOUBLE_EQ(reading.seconds, 2.5);
    EXPECT_NEAR(*reading.performance, c.performance, 1e-12) << toString(c.scene);
    EXPECT_NEAR(*reading.efficiency, c.efficiency, 1e-12) << toString(c.scene);
    EXPECT_NEAR(reading.processor, c.processor, 1e-12) << toString(c.scene);
    EXPECT_EQ(reading.performanceCores, 4);
    EXPECT_EQ(reading.efficiencyCores, 6);
    EXPECT_EQ(reading.memoryUsed, c.memoryMiB * processesMiB) << toString(c.scene);
    EXPECT_EQ(reading.memoryTotal, 25'769'803'776u);
    EXPECT_EQ(reading.pressure, c.pressure) << toString(c.scene);
    EXPECT_EQ(reading.swapUsed, c.swap);
    EXPECT_EQ(reading.ostrin, 880);
    EXPECT_EQ(reading.thermal, VitalsSnapshot::Thermal::nominal);
    EXPECT_EQ(reading.disk, (VitalsSnapshot::Disk{494'384'795'648, 186'420'318'208}));
    EXPECT_EQ(reading.batteryHealth, 0.91);
  }
}

TEST(StandInProcesses, AppsAreMeasuredFromTheirProcessesAndTheRowsFromTheirLoad) {
  StandInProcesses processes(LoadScene::busy, std::nullopt, {});
  const LoadReading reading = firstReading(processes);
  const auto chrome = std::find_if(reading.apps.begin(), reading.apps.end(),
                                   [](const LoadApp& app) { return app.name == "Google Chrome"; });
  ASSERT_NE(chrome, reading.apps.end());
  EXPECT_EQ(chrome->memoryBytes, (620u + 980 + 830 + 410) * processesMiB);
  EXPECT_DOUBLE_EQ(chrome->cpuPercent, 4 + 58 + 27 + 9);
  // The developer tool owns its compiler processes through their app bundle.
  EXPECT_DOUBLE_EQ(reading.apps[2].cpuPercent, 3 + 92 + 74);
  // The stored apps keep no measurements of their own.
  EXPECT_EQ(processes.record().apps[1].memoryBytes, 0u);
  const auto ffmpeg = std::find_if(reading.processes.begin(), reading.processes.end(),
                                   [](const LoadProcess& p) { return p.pid == 4211; });
  EXPECT_EQ(ffmpeg->cpuSeconds, 972);
  EXPECT_EQ(ffmpeg->energyWatts, 6.2);
  EXPECT_EQ(ffmpeg->parent, 400);
  EXPECT_FALSE(ffmpeg->app.has_value());
}

TEST(StandInProcesses, MovingTheRenderersToTheBackgroundShiftsTheirLoadToTheEfficiencyCores) {
  StandInProcesses processes(LoadScene::busy, std::nullopt, {});
  const std::uint64_t before = firstReading(processes).memoryUsed;
  processes.setBackground(6120, 1120, true);
  processes.setBackground(6131, 1131, true);
  const LoadReading reading = firstReading(processes);
  EXPECT_NEAR(*reading.performance, 0.7160625, 1e-12);
  EXPECT_NEAR(*reading.efficiency, 0.18 + (0.2 * 433.5 + 0.8 * 85) / 600, 1e-12);
  EXPECT_NEAR(reading.processor, 0.549125, 1e-12);
  EXPECT_EQ(reading.memoryUsed, before);
  EXPECT_EQ(processes.isInBackground(6120, 1120), true);
  EXPECT_EQ(processes.isInBackground(6140, 1140), false);
  EXPECT_EQ(processes.isInBackground(6120, 999), std::nullopt);
  const auto record = processes.record();
  EXPECT_EQ(record.events, (std::vector<std::string>{"background Google Chrome 6120", "background Google Chrome 6131"}));
  EXPECT_EQ(record.moved(), (std::vector<std::string>{"Google Chrome 6120", "Google Chrome 6131"}));
  processes.setBackground(6120, 1120, false);
  EXPECT_EQ(processes.record().events.back(), "usual Google Chrome 6120");
  EXPECT_EQ(processes.record().moved().size(), 2u);
}

TEST(StandInProcesses, RefusesToMoveWhatIsNotThePersonsOwnOrIsGone) {
  struct RefusalCase {
    std::string what;
    std::int32_t pid;
    std::uint64_t started;
    ProcessControlFailure failure;
  };
  const std::vector<RefusalCase> cases{
      {"the window server, another user's", 160, 160, ProcessControlFailure::notAllowed()},
      {"Finder, a system app", 410, 400, ProcessControlFailure::notAllowed()},
      {"the Dock", 405, 405, ProcessControlFailure::notAllowed()},
      {"FaceTime", 520, 1050, ProcessControlFailure::notAllowed()},
      {"the application itself", 880, 2000, ProcessControlFailure::notAllowed()},
      {"a renderer under another start time", 6120, 1121, ProcessControlFailure::gone()},
      {"a process not listed", 9999, 1, ProcessControlFailure::gone()},
  };
  StandInProcesses processes(LoadScene::busy, std::nullopt, {});
  for (const auto& c : cases) {
    try {
      processes.setBackground(c.pid, c.started, true);
      ADD_FAILURE() << c.what << " was moved";
    } catch (const ProcessControlFailure& failure) {
      EXPECT_EQ(failure, c.failure) << c.what;
    }
  }
  EXPECT_TRUE(processes.record().events.empty());
  EXPECT_EQ(processes.record().processes, StandInProcesses::madeUpProcesses(LoadScene::busy));
}

TEST(StandInProcesses, QuittingTheBrowserEndsItsHelpersAndLiftsThePressure) {
  StandInProcesses processes(LoadScene::busy, std::nullopt, {});
  const LoadApp chrome = processes.record().apps[1];
  EXPECT_TRUE(processes.quitApp(chrome, {}));
  const LoadReading reading = firstReading(processes);
  EXPECT_EQ(reading.processes.size(), 13u);
  EXPECT_EQ(reading.apps.size(), 6u);
  EXPECT_EQ(reading.memoryUsed, 18'530 * processesMiB);
  EXPECT_EQ(reading.pressure, VitalsSnapshot::Pressure::normal);
  EXPECT_EQ(reading.swapUsed, 0u);
  EXPECT_EQ(processes.record().quit(), std::vector<std::string>{"Google Chrome"});

  // The developer tool takes both compiler processes with it.
  EXPECT_TRUE(processes.quitApp(processes.record().apps[1], {}));
  const auto left = pidsOf(firstReading(processes).processes);
  for (const std::int32_t gone : {640, 4520, 4533}) EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0) << gone;
}

TEST(StandInProcesses, AQuitIsRefusedForItselfAndAnAppThatAsksToSave) {
  StandInProcesses processes(LoadScene::calm, std::nullopt, {"Xcode"});
  const auto apps = processes.record().apps;
  EXPECT_FALSE(processes.quitApp(apps[6], {}));  // the application itself
  EXPECT_FALSE(processes.quitApp(apps[2], {}));  // Xcode, with unsaved work
  LoadApp notRunning;
  notRunning.name = "Safari";
  notRunning.pid = 4242;
  EXPECT_TRUE(processes.quitApp(notRunning, {}));
  EXPECT_EQ(processes.record().apps, apps);
  EXPECT_TRUE(processes.record().events.empty());
}

TEST(StandInProcesses, WritesItsWholeStateAfterOpeningAndEveryChange) {
  TemporaryFolder folder;
  const std::string file = folder / "support/stand-in-processes.json";
  platform::writeFileAt(file, "an earlier launch");
  StandInProcesses processes(LoadScene::calm, file, {});
  const std::string opened = contentsOf(file);
  EXPECT_LT(opened.find("\"apps\""), opened.find("\"events\""));
  EXPECT_LT(opened.find("\"processes\""), opened.find("\"scene\""));
  EXPECT_NE(opened.find("\n  \"scene\" : \"calm\""), std::string::npos) << opened;
  EXPECT_EQ(decodedFromText<StandInProcesses::Record>(opened), processes.record());

  processes.setBackground(6120, 1120, true);
  EXPECT_EQ(decodedFromText<StandInProcesses::Record>(contentsOf(file)).events,
            std::vector<std::string>{"background Google Chrome 6120"});

  // Without a file the same state is kept and nothing is written.
  StandInProcesses unwritten(LoadScene::calm, std::nullopt, {});
  unwritten.setBackground(6120, 1120, true);
  EXPECT_EQ(unwritten.record(), processes.record());
}

}  // namespace
}  // namespace ostrin::live
