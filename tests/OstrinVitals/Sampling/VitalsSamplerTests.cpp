#include "OstrinVitals/Sampling/VitalsSampler.hpp"
#include "../Platform/TemporaryFolder.hpp"

#include "OstrinSpec/Health/HealthRecordReading.hpp"

#include <unistd.h>

#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;
using platform::TemporaryFolder;

constexpr const char* meminfo =
    "MemTotal: 1000 kB\nAnonPages: 400 kB\nSUnreclaim: 50 kB\nKernelStack: 10 kB\nPageTables: 40 kB\n"
    "SwapTotal: 100 kB\nSwapFree: 100 kB\n";

std::string statLine(int pid, const std::string& name, std::uint64_t ticks, std::uint64_t memoryPages) {
  return std::to_string(pid) + " (" + name + ") S 1 1 1 0 -1 0 0 0 0 0 " + std::to_string(ticks) +
         " 0 0 0 20 0 1 0 " + std::to_string(pid * 10) + " 1000 " + std::to_string(memoryPages) + " 0 0 0 0 0\n";
}

// A saved machine: two cores, memory, a battery, one network card, processes.
struct SavedMachine {
  TemporaryFolder folder;

  SavedMachine() {
    setTicks(100, 100);
    folder.file("proc/meminfo", meminfo);
    folder.file("proc/pressure/memory", "some avg10=15.00 avg60=0 avg300=0 total=1\n");
    folder.file("sys/devices/cpu_core/cpus", "0\n");
    folder.file("sys/devices/cpu_atom/cpus", "1\n");
    folder.file("sys/class/power_supply/BAT0/uevent",
                "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Discharging\nPOWER_SUPPLY_CAPACITY=80\n"
                "POWER_SUPPLY_ENERGY_FULL=40000000\nPOWER_SUPPLY_ENERGY_FULL_DESIGN=50000000\n");
    process(10, "busy", 0, 300);
    process(11, "idle", 0, 100);
  }

  void setTicks(std::uint64_t busy, std::uint64_t idle) {
    folder.file("proc/stat", "cpu  0 0 0 0\ncpu0 " + std::to_string(busy) + " 0 0 " + std::to_string(idle) + "\ncpu1 " +
                                 std::to_string(busy) + " 0 0 " + std::to_string(idle) + "\n");
  }
  void process(int pid, const std::string& name, std::uint64_t ticks, std::uint64_t pages) {
    folder.file("proc/" + std::to_string(pid) + "/stat", statLine(pid, name, ticks, pages));
  }

  VitalsSampler::Sources sources() const {
    VitalsSampler::Sources sources;
    sources.roots = {folder / "proc", folder / "sys"};
    sources.diskPath = folder.path();
    sources.user = static_cast<std::uint32_t>(::getuid());
    sources.readsInhibitors = false;
    return sources;
  }
};

VitalsSampler::Configuration quick() {
  VitalsSampler::Configuration configuration;
  configuration.warmUp = 100ms;
  configuration.processInterval = 100ms;
  configuration.otherUsersInterval = std::nullopt;
  return configuration;
}

TEST(VitalsSampler, FirstReadingPrimesThenMeasures) {
  SavedMachine machine;
  VitalsSampler sampler(quick(), nullptr, machine.sources());
  const auto first = sampler.snapshot();
  // Nothing moved during the warm-up: idle, not absent.
  EXPECT_EQ(first.cpu.perCore, (std::vector<double>{0, 0}));
  EXPECT_EQ(first.cpu.kinds, (std::vector<VitalsSnapshot::CoreKind>{VitalsSnapshot::CoreKind::performance,
                                                                     VitalsSnapshot::CoreKind::efficiency}));
  EXPECT_EQ(first.cpu.performanceCores, 1);
  EXPECT_EQ(first.cpu.efficiencyCores, 1);
  EXPECT_EQ(first.memory.totalBytes, 1000u * 1024);
  EXPECT_EQ(first.memory.usedBytes, 500u * 1024);
  EXPECT_EQ(first.memory.pressure, VitalsSnapshot::Pressure::warning);
  EXPECT_TRUE(first.power.hasBattery);
  EXPECT_FALSE(first.power.onAC);
  EXPECT_EQ(first.power.charge, 0.8);
  ASSERT_TRUE(first.power.battery);
  EXPECT_EQ(first.power.battery->health, 0.8);
  EXPECT_GT(first.disk.totalBytes, 0u);
  EXPECT_FALSE(first.gpu);
  // No inhibitors were asked: who keeps the machine awake is unknown, not nobody.
  EXPECT_FALSE(first.awake);
  // The priming sweep and the real one measured the processes over the warm-up.
  ASSERT_TRUE(first.heaviestProcesses);
  ASSERT_EQ(first.topProcesses.size(), 2u);
  EXPECT_EQ(first.heaviestProcesses->front().name, "busy");
  EXPECT_EQ(sampler.recentSamples().size(), 1u);

  const auto ticks = platform::ticksPerSecond();
  machine.setTicks(150, 150);
  machine.process(10, "busy", ticks / 5, 300);
  std::this_thread::sleep_for(200ms);
  const auto second = sampler.snapshot();
  EXPECT_EQ(second.cpu.perCore, (std::vector<double>{0.5, 0.5}));
  EXPECT_DOUBLE_EQ(second.cpu.total, 0.5);
  ASSERT_FALSE(second.topProcesses.empty());
  EXPECT_EQ(second.topProcesses.front().name, "busy");
  EXPECT_GT(second.topProcesses.front().cpuPercent, 0);
  EXPECT_EQ(sampler.recentSamples().size(), 2u);
}

TEST(VitalsSampler, UnreadableFiguresFallBack) {
  SavedMachine machine;
  VitalsSampler sampler(quick(), nullptr, machine.sources());
  machine.setTicks(100, 100);
  sampler.snapshot();
  machine.setTicks(200, 100);
  std::this_thread::sleep_for(150ms);
  const auto busy = sampler.snapshot();
  EXPECT_DOUBLE_EQ(busy.cpu.total, 1);
  // Ticks and memory become unreadable: the last figures stand.
  std::filesystem::remove(machine.folder / "proc/stat");
  std::filesystem::remove(machine.folder / "proc/meminfo");
  std::this_thread::sleep_for(150ms);
  const auto blind = sampler.snapshot();
  EXPECT_DOUBLE_EQ(blind.cpu.total, 1);
  EXPECT_EQ(blind.memory, busy.memory);
}

TEST(VitalsSampler, ReadingsStartedMeanwhileAreShared) {
  SavedMachine machine;
  VitalsSampler sampler(quick(), nullptr, machine.sources());
  std::vector<std::future<VitalsSnapshot>> callers;
  for (int i = 0; i < 4; ++i) callers.push_back(std::async(std::launch::async, [&] { return sampler.snapshot(); }));
  std::vector<VitalsSnapshot> snapshots;
  for (auto& caller : callers) snapshots.push_back(caller.get());
  for (const auto& snapshot : snapshots) EXPECT_EQ(snapshot.at, snapshots.front().at);
  EXPECT_EQ(sampler.recentSamples().size(), 1u);
}

TEST(VitalsSampler, WithoutSweepNoProcesses) {
  SavedMachine machine;
  auto configuration = quick();
  configuration.topProcessCount = 0;
  VitalsSampler sampler(configuration, nullptr, machine.sources());
  const auto snapshot = sampler.snapshot();
  EXPECT_TRUE(snapshot.topProcesses.empty());
  EXPECT_FALSE(snapshot.heaviestProcesses);
  EXPECT_FALSE(snapshot.apps);
  EXPECT_FALSE(snapshot.diskActivity);
  EXPECT_FALSE(snapshot.awake);
}

TEST(VitalsSampler, SubscribersGetReadingsAtTheirPace) {
  SavedMachine machine;
  auto sampler = std::make_unique<VitalsSampler>(quick(), nullptr, machine.sources());
  auto fast = sampler->subscribe(100ms, false);
  auto slow = sampler->subscribe(10s, true);
  std::stop_source stop;
  const auto first = fast->next(stop.get_token());
  const auto second = fast->next(stop.get_token());
  ASSERT_TRUE(first && second);
  EXPECT_LT(first->at, second->at);
  // The slow subscriber got the first reading and holds only the newest.
  const auto once = slow->next(stop.get_token());
  ASSERT_TRUE(once);
  std::jthread stopper([&] {
    std::this_thread::sleep_for(200ms);
    stop.request_stop();
  });
  EXPECT_FALSE(slow->next(stop.get_token()));
  // Once the sampler is gone its streams end.
  fast.reset();
  sampler.reset();
  std::stop_source never;
  EXPECT_FALSE(slow->next(never.get_token()));
}

TEST(VitalsSampler, ReadsThisMachine) {
  class Record final : public HealthRecordReading {
   public:
    std::vector<HealthPoint> points(Date, Date) override { return {}; }
    std::optional<Date> firstDate() override { return std::nullopt; }
  };
  const auto record = std::make_shared<Record>();
  VitalsSampler sampler(VitalsSampler::Configuration{}, record, VitalsSampler::liveSources());
  EXPECT_EQ(sampler.healthRecord(), record);
  const auto snapshot = sampler.snapshot();
  EXPECT_FALSE(snapshot.cpu.perCore.empty());
  EXPECT_EQ(snapshot.cpu.kinds.size(), snapshot.cpu.perCore.size());
  EXPECT_GT(snapshot.memory.totalBytes, 0u);
  EXPECT_GT(snapshot.uptimeSeconds, 0);
  // This test's own process is among the person's processes.
  ASSERT_TRUE(snapshot.heaviestProcesses);
  EXPECT_FALSE(snapshot.heaviestProcesses->empty());
}

}  // namespace
}  // namespace ostrin::vitals
