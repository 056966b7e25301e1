#include "CaughtFailure.hpp"
#include "FileTree.hpp"
#include "OstrinSpec/Health/VitalsProviding.hpp"
#include "OstrinTools/MacControl/MacStatusTool.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace ostrin::tools {
namespace {

const Date statusNow = Date(std::chrono::seconds(1'800'000'000));

VitalsSnapshot statusReading(Date at) {
  VitalsSnapshot s;
  s.at = at;
  s.cpu.total = 0.12;
  s.cpu.perCore = std::vector<double>(8, 0.1);
  s.memory.totalBytes = 16'000'000'000;
  s.memory.usedBytes = 9'400'000'000;
  s.memory.appBytes = 5'000'000'000;
  s.memory.wiredBytes = 2'000'000'000;
  s.memory.compressedBytes = 1'000'000'000;
  s.memory.swapUsedBytes = 0;
  s.disk.totalBytes = 494'000'000'000;
  s.disk.availableBytes = 201'000'000'000;
  s.power.hasBattery = true;
  s.power.charge = 0.804;
  s.power.isCharging = true;
  s.uptimeSeconds = 90'060;
  s.network.bytesInPerSecond = 1500.7;
  s.network.bytesOutPerSecond = -3;
  s.topProcesses = {{1, "Safari", 35.2, 800'000'000, false}, {2, "Mail", 2, 200'000'000, false}};
  return s;
}

// Readings handed out in turn, each a second later; recent samples as given.
class StatusVitals final : public VitalsProviding {
 public:
  std::vector<VitalsSample> recent;
  int readings = 0;
  bool sameTime = false;
  VitalsSnapshot snapshot() override {
    return statusReading(statusNow + std::chrono::seconds(sameTime ? 0 : readings++));
  }
  std::unique_ptr<VitalsStream> subscribe(std::chrono::nanoseconds, bool) override { return nullptr; }
  std::vector<VitalsSample> recentSamples() override { return recent; }
};

TEST(MacStatusTool, SaysTheReadingInALineAndADetailedList) {
  const VitalsSnapshot s = statusReading(statusNow);
  EXPECT_EQ(MacStatusTool::digest(s),
            "This Mac now: CPU 12% busy; memory 9.4 GB of 16 GB used, pressure normal; disk 201 GB free of 494 GB; "
            "battery 80%, charging; heat nominal; busiest app Safari at 35% of one core.");
  EXPECT_EQ(MacStatusTool::detail(s),
            "CPU: 12% busy across 8 cores\n"
            "Memory: 9.4 GB used of 16 GB (apps 5 GB, wired 2 GB, compressed 1 GB); swap in use 0 bytes; pressure "
            "normal\n"
            "Disk: 201 GB free of 494 GB\n"
            "Power: battery 80%, charging\n"
            "Heat: nominal\n"
            "Network: 2 KB down and 0 bytes up per second\n"
            "Running for: 1 day 1 hour\n"
            "Busiest apps: Safari 35% of one core, 800 MB; Mail 2% of one core, 200 MB");
}

TEST(MacStatusTool, PowerWordsAndTheBusiestApp) {
  VitalsSnapshot::Power power;
  EXPECT_EQ(MacStatusTool::powerWords(power), "on wall power, no battery");
  power.hasBattery = true;
  power.charge = 0.5;
  power.onAC = true;
  EXPECT_EQ(MacStatusTool::powerWords(power), "battery 50%, plugged in");
  VitalsSnapshot quiet = statusReading(statusNow);
  quiet.topProcesses = {{1, "idle", 0.6, 1000, false}};
  quiet.cpu.performanceCores = 1;
  EXPECT_EQ(MacStatusTool::digest(quiet).find("busiest"), std::string::npos);
  EXPECT_NE(MacStatusTool::detail(quiet).find("Busiest apps: idle 1% of one core"), std::string::npos);
  EXPECT_NE(MacStatusTool::detail(quiet).find("across 1 core (1 performance, 0 efficiency)"), std::string::npos);
}

TEST(MacStatusTool, NeedsASourceOfReadingsAndTopsTheHistoryUpToSix) {
  FileTree tree;
  MacStatusTool tool(ToolSpec("mac_status", "system", "Report.", "Check this Mac", {}, {Effect::reads}, RiskTier::read,
                              Provenance::personal, false),
                     std::chrono::milliseconds(1));
  const ToolContext without{UUID::random(), tree.scope()};
  EXPECT_EQ(failureOf([&] { tool.run(ToolCall{"mac_status", {}}, without, {}); }).kind,
            ToolFailure::Kind::precondition);

  auto vitals = std::make_shared<StatusVitals>();
  vitals->recent = {VitalsSample::fromSnapshot(statusReading(statusNow - std::chrono::seconds(5)))};
  const ToolContext with{UUID::random(), tree.scope(), nullptr, nullptr, vitals};
  const auto result = tool.run(ToolCall{"mac_status", {}}, with, {});
  const auto& reading = result.rich->as<RichResult::Mac>()->payload;
  EXPECT_EQ(reading.now.at, statusNow);
  EXPECT_EQ(reading.history.size(), 6U);
  EXPECT_EQ(reading.history.front().at, statusNow - std::chrono::seconds(5));
  ASSERT_TRUE(result.data.has_value());
  EXPECT_NE(result.data->member("reading"), nullptr);

  vitals->sameTime = true;
  EXPECT_EQ(tool.history(*vitals, statusReading(statusNow), {}).size(), 2U);
}

}  // namespace
}  // namespace ostrin::tools
