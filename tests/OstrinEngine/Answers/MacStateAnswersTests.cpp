#include "OstrinEngine/Answers/MacStateAnswers.hpp"

#include "MacReading.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::engine {
namespace {

using Battery = VitalsSnapshot::Power::Battery;
using Thermal = VitalsSnapshot::Thermal;
using Pressure = VitalsSnapshot::Pressure;

VitalsSnapshot busyMac(double load, std::vector<VitalsSnapshot::AppUsage> apps) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.cpu.total = load;
  snapshot.apps = std::move(apps);
  return snapshot;
}

VitalsSnapshot laptop() {
  VitalsSnapshot snapshot = calmMac();
  snapshot.power.hasBattery = true;
  snapshot.power.charge = 0.8;
  snapshot.power.isCharging = false;
  snapshot.power.onAC = false;
  Battery battery;
  battery.cycleCount = 120;
  battery.health = 0.92;
  battery.condition = Battery::Condition::normal;
  battery.watts = -8.5;
  battery.minutesToEmpty = 300;
  snapshot.power.battery = battery;
  return snapshot;
}

const std::string calmFigures = "Memory pressure is normal (8 GB of 16 GB in use), 500 GB of the disk is free";

TEST(OverallAnswer, GivesAVerdictAndOnePassOverTheMac) {
  EXPECT_EQ(overallAnswer(calmMac()),
            "Your Mac looks fine. The processor is 20% busy. " + calmFigures + ", and it is running cool.");
  EXPECT_EQ(overallAnswer(busyMac(0.8, {app("Xcode", 300)})),
            "Your Mac is fine, just working hard right now. The processor is 80% busy; the busiest app is Xcode, "
            "using about 3 cores. " + calmFigures + ", and it is running cool. Quitting Xcode would help most.");
  EXPECT_EQ(overallAnswer(busyMac(0.9, {app("Xcode", 700)})),
            "Your Mac is fine, just working hard right now. The processor is 90% busy, most of it Xcode (about 7 "
            "cores). " + calmFigures + ", and it is running cool. Quitting Xcode would help most.");
  VitalsSnapshot troubled = calmMac();
  troubled.memory.pressure = Pressure::warning;
  troubled.thermal = Thermal::serious;
  troubled.disk = {2'000'000'000'000ULL, 19'000'000'000ULL};
  EXPECT_EQ(overallAnswer(troubled),
            "Your Mac needs a look: memory is running short, it is running hot and the disk is nearly full. The "
            "processor is 20% busy. Memory is getting tight (8 GB of 16 GB in use), 19 GB of the disk is free, which "
            "is little, and it is running hot, so macOS is slowing it down.");
  EXPECT_EQ(overallAnswer(laptop()), "Your Mac looks fine. The processor is 20% busy. " + calmFigures +
                                         ", and it is running cool. The battery is at 80%, its condition Normal.");
  VitalsSnapshot unread = laptop();
  unread.power.battery.reset();
  unread.thermal = Thermal::fair;
  EXPECT_EQ(overallAnswer(unread), "Your Mac looks fine. The processor is 20% busy. " + calmFigures +
                                       ", and it is warm, which is normal under load. The battery is at 80%.");
}

TEST(OverallAnswer, CallsADiskNearlyFullByBytesOrShare) {
  const std::pair<VitalsSnapshot::Disk, bool> disks[] = {{{2'000'000'000'000ULL, 19'000'000'000ULL}, true},
                                                         {{4'000'000'000'000ULL, 100'000'000'000ULL}, true},
                                                         {{256'000'000'000ULL, 25'000'000'000ULL}, false},
                                                         {{0, 0}, false}};
  for (const auto& [disk, full] : disks) {
    VitalsSnapshot snapshot = calmMac();
    snapshot.disk = disk;
    EXPECT_EQ(overallAnswer(snapshot).find("the disk is nearly full") != std::string::npos, full) << disk.availableBytes;
  }
}

TEST(SlowAnswer, NamesTheCausesAndTheAppToQuit) {
  EXPECT_EQ(slowAnswer(busyMac(0.9, {app("Xcode", 700)})),
            "Your Mac is slow because the processor is 90% busy, most of it Xcode (about 7 cores). Quitting Xcode "
            "would help most.");
  EXPECT_EQ(slowAnswer(busyMac(0.6, {app("Blender", 250)})),
            "Your Mac is slow because the processor is 60% busy, and Blender is using about 3 cores. Quitting Blender "
            "would help most.");
  VitalsSnapshot squeezed = busyMac(0.3, {app("Ostrin", 10, 4 * gibibyte), app("Mail", 5, 2 * gibibyte)});
  squeezed.memory.pressure = Pressure::warning;
  EXPECT_EQ(slowAnswer(squeezed),
            "Your Mac is slow because memory is running short: 8 GB of 16 GB is in use and macOS is squeezing apps to "
            "fit. Quitting Mail, which uses 2 GB, would help most.");
  EXPECT_EQ(slowAnswer(busyMac(0.85, {app("Ostrin", 120), app("Safari", 60)})),
            "Your Mac is slow because the processor is 85% busy. Ostrin's own work is part of the load, and it stops "
            "when that work is done.");
  VitalsSnapshot warm = busyMac(0.2, {app("Music", 60)});
  warm.thermal = Thermal::fair;
  EXPECT_EQ(slowAnswer(warm),
            "Nothing is slowing your Mac down right now. The processor is 20% busy, memory pressure is normal (8 GB of "
            "16 GB in use), 500 GB of the disk is free, and it is running warm, which is normal under load. The "
            "busiest app is Music, using about half a core. If it felt slow a moment ago, that has passed: Health "
            "shows it live.");
  VitalsSnapshot full = calmMac();
  full.disk.availableBytes = 10'000'000'000ULL;
  full.thermal = Thermal::critical;
  EXPECT_EQ(slowAnswer(full),
            "Your Mac is slow because it is running hot, so macOS is slowing it down to cool it and the disk is nearly "
            "full, with 10 GB left.");
}

TEST(ProcessorAnswer, GivesTheLoadTheBusiestAppsAndANamedProcess) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.cpu.total = 0.4;
  snapshot.topProcesses = {process("kernel_task", 150), process("Safari", 5)};
  EXPECT_EQ(processorAnswer(snapshot, "is kernel_task using my cpu"),
            "The processor is 40% busy across its 8 cores. The busiest app is kernel_task, using about 2 cores. "
            "kernel_task is using about 2 cores right now.");
  EXPECT_EQ(processorAnswer(snapshot, "how much cpu is safari using"),
            "The processor is 40% busy across its 8 cores. The busiest app is kernel_task, using about 2 cores. Safari "
            "is using about half a core right now.");
  snapshot.topProcesses = {process("Xcode", 90), process("Safari", 30), process("Music", 25), process("Mail", 20),
                           process("Notes", 19)};
  snapshot.cpu.perCore.clear();
  EXPECT_EQ(processorAnswer(snapshot, "is kernel_task busy"),
            "The processor is 40% busy. Using the most: Xcode (about one core), Safari (about half a core) and Music "
            "(about half a core). kernel_task isn't among the busiest right now. macOS uses it to keep the Mac cool "
            "when it runs hot.");
  EXPECT_EQ(processorAnswer(calmMac(), "how busy is the processor"), "The processor is 20% busy across its 8 cores.");
}

TEST(MemoryAnswers, SayWhatIsInUseAndByWhom) {
  VitalsSnapshot snapshot = busyMac(0.2, {app("Safari", 10, 3 * gibibyte), app("Mail", 5, gibibyte),
                                          app("Notes", 1, gibibyte / 2), app("Music", 1, gibibyte / 4)});
  EXPECT_EQ(memoryUseAnswer(snapshot),
            "8 GB of your 16 GB of memory is in use, and pressure is normal, so there is room to spare. Using the "
            "most: Safari (3 GB), Mail (1 GB) and Notes (512 MB).");
  EXPECT_EQ(memorySizeAnswer(snapshot),
            "Your Mac has 16 GB of memory, and about 8 GB of it is in use now, so there is room to spare.");
  snapshot.memory.pressure = Pressure::critical;
  EXPECT_EQ(memorySizeAnswer(snapshot),
            "Your Mac has 16 GB of memory, and about 8 GB of it is in use now: it is short, and apps will slow down "
            "until some are quit. Using the most: Safari (3 GB), Mail (1 GB) and Notes (512 MB).");
  EXPECT_EQ(memoryUseAnswer(calmMac()),
            "8 GB of your 16 GB of memory is in use, and pressure is normal, so there is room to spare.");
}

TEST(HeatAndFan, SpeakInLevelsAndProcessorLoad) {
  VitalsSnapshot hot = busyMac(0.5, {app("Xcode", 300), app("Safari", 80)});
  hot.thermal = Thermal::serious;
  EXPECT_EQ(heatParts(hot),
            (HeatParts{"Your Mac is hot, and macOS is slowing it down to cool it.",
                       " The processor is 50% busy, and the busiest are Xcode (about 3 cores) and Safari (about one "
                       "core).",
                       " Quitting Xcode when you can will cool it down."}));
  EXPECT_EQ(heatParts(busyMac(0.35, {app("Xcode", 300)})),
            (HeatParts{"Your Mac is running cool.", " The processor is 35% busy.", ""}));
  EXPECT_EQ(fanAnswer(busyMac(0.7, {app("Blender", 250)})),
            "Your Mac isn't hot, but it is working hard. The processor is 70% busy, and the busiest app is Blender, "
            "using about 3 cores: that is why the fan is working.");
  VitalsSnapshot fair = busyMac(0.3, {});
  fair.thermal = Thermal::fair;
  EXPECT_EQ(fanAnswer(fair),
            "Your Mac is warm, which is normal while it works hard. The processor is 30% busy: that is why the fan is "
            "working.");
  EXPECT_EQ(fanAnswer(busyMac(0.5, {app("Xcode", 150)})),
            "Your Mac is running cool. The processor is 50% busy, and the busiest app is Xcode, using about 2 cores. "
            "Nothing is working it hard right now, so the fan should be quiet; if it stays loud, something may be "
            "blocking its vents.");
}

TEST(BatteryAnswer, WordsChargeHealthConditionAndFlow) {
  EXPECT_EQ(batteryAnswer(laptop(), "how's my battery"),
            "Your battery is at 80%, on battery, with about 5 hours left. It holds 92% of what it held when new and "
            "has been through 120 charge cycles. macOS says its condition is Normal. Your Mac is drawing 8.5 W from it "
            "now.");
  EXPECT_EQ(batteryAnswer(laptop(), "how many cycles does my battery have"),
            "Your battery has been through 120 charge cycles. Your battery is at 80%, on battery, with about 5 hours "
            "left. It holds 92% of what it held when new. macOS says its condition is Normal. Your Mac is drawing 8.5 "
            "W from it now.");
  VitalsSnapshot charging = laptop();
  charging.power.charge = 0.6;
  charging.power.isCharging = true;
  charging.power.onAC = true;
  charging.power.battery->cycleCount = 1;
  charging.power.battery->health.reset();
  charging.power.battery->minutesToFull = 45;
  charging.power.battery->watts = 12.4;
  charging.power.battery->condition = Battery::Condition::serviceRecommended;
  charging.power.battery->conditionWords = "Service Battery";
  EXPECT_EQ(batteryAnswer(charging, "battery"),
            "Your battery is at 60%, charging (45 minutes to full). It has been through 1 charge cycle. macOS "
            "recommends having it serviced (it says \u201CService Battery\u201D). It is charging at 12 W.");
  charging.power.battery->watts = 0.05;
  EXPECT_EQ(batteryAnswer(charging, "battery").find("It is charging at"), std::string::npos);
  VitalsSnapshot desktop = busyMac(0.3, {app("Xcode", 80, 0, 6.2), app("Mail", 10, 0, 0.01)});
  EXPECT_EQ(batteryAnswer(desktop, "how many battery cycles"),
            "This Mac has no battery, so it has no charge cycles: it runs on wall power.");
  EXPECT_EQ(batteryAnswer(desktop, "what's draining my battery"),
            "This Mac has no battery: it runs on wall power. Using the most energy: Xcode (6.2 W).");
  EXPECT_EQ(batteryAnswer(calmMac(), "what's draining my battery"), "This Mac has no battery: it runs on wall power.");
}

TEST(EnergyAnswer, OrdersAppsByWattsOrByProcessorWhenMacOSGivesNone) {
  VitalsSnapshot quiet = busyMac(0.2, {app("Safari", 10, 0, 0.01), app("Mail", 5, 0, 0.02), app("WindowServer", 80)});
  quiet.apps->back().isApp = false;
  EXPECT_EQ(energyAnswer(quiet),
            "Nothing is using much energy right now: no app uses more than a twentieth of a watt. WindowServer, a part "
            "of macOS, is busy too (about one core), but macOS doesn't report its energy.");
  VitalsSnapshot unreported = busyMac(0.2, {app("Safari", 30), app("Mail", 4)});
  EXPECT_EQ(energyAnswer(unreported),
            "macOS doesn't report the energy each app uses on this Mac. By the processor, which uses most of it, the "
            "busiest are Safari (about half a core).");
  EXPECT_EQ(energyAnswer(busyMac(0.2, {})), "macOS doesn't report the energy each app uses on this Mac.");
  VitalsSnapshot drawing = laptop();
  drawing.apps = {app("Mail", 5, 0, 0.5), app("Xcode", 150, 0, 9.5), app("Music", 20, 0, 0.5), app("Notes", 1, 0, 0.2)};
  EXPECT_EQ(energyAnswer(drawing),
            "Using the most energy now: Xcode (9.5 W), Mail (0.5 W) and Music (0.5 W). In all, your Mac is drawing "
            "8.5 W from its battery.");
  VitalsSnapshot noApps = calmMac();
  noApps.topProcesses = {process("Safari", 40)};
  EXPECT_EQ(energyAnswer(noApps), "The busiest apps, which use the most energy, are Safari (about half a core).");
  EXPECT_EQ(energyAnswer(calmMac()), "Nothing is using much energy right now: the processor is 20% busy.");
}

TEST(DiskActivityAnswer, SaysHowFastAndWhoReadsAndWrites) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.diskActivity = VitalsSnapshot::DiskActivity{30'000'000, 2'000'000};
  auto reader = app("Photos", 10);
  reader.diskReadPerSecond = 25'000'000;
  reader.diskWrittenPerSecond = 100'000;
  auto idle = app("Notes", 1);
  idle.diskReadPerSecond = 49'999;
  snapshot.apps = {idle, reader};
  EXPECT_EQ(diskActivityAnswer(snapshot),
            "Your disk is reading 30 MB/s and writing 2 MB/s right now. Reading and writing the most: Photos (25 MB/s "
            "read, 100 KB/s written). No app is doing most of the writing: that is macOS's own work, like Spotlight "
            "indexing or a backup. For what fills your disk, ask what's using your disk space.");
  EXPECT_EQ(diskActivityAnswer(calmMac()),
            "Nothing is reading or writing much: the disk is quiet. For what fills your disk, ask what's using your "
            "disk space.");
  VitalsSnapshot system = calmMac();
  system.diskActivity = VitalsSnapshot::DiskActivity{1'000'000, 500'000};
  EXPECT_EQ(diskActivityAnswer(system),
            "Your disk is reading 1 MB/s and writing 500 KB/s right now. No app of yours is reading or writing much: "
            "it is macOS's own work, like Spotlight indexing or a backup. For what fills your disk, ask what's using "
            "your disk space.");
  system.diskActivity = VitalsSnapshot::DiskActivity{600'000, 300'000};
  EXPECT_EQ(diskActivityAnswer(system),
            "Your disk is reading 600 KB/s and writing 300 KB/s right now. Nothing is reading or writing much: the "
            "disk is quiet. For what fills your disk, ask what's using your disk space.");
  // The whole-Mac reading lags behind the apps' own: their sum stands.
  VitalsSnapshot lagging = calmMac();
  lagging.diskActivity = VitalsSnapshot::DiskActivity{100'000, 0};
  auto writer = app("Backup", 5);
  writer.diskReadPerSecond = 3'000'000;
  writer.diskWrittenPerSecond = 2'000'000;
  lagging.apps = {writer};
  EXPECT_EQ(diskActivityAnswer(lagging),
            "Your disk is reading 3 MB/s and writing 2 MB/s right now. Reading and writing the most: Backup (3 MB/s "
            "read, 2 MB/s written). For what fills your disk, ask what's using your disk space.");
}

TEST(UptimeAndNetwork, AreAnsweredFromTheReading) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.uptimeSeconds = 90'000;
  EXPECT_EQ(uptimeAnswer(snapshot), "Your Mac has been on for 1 day and 1 hour since it last started.");
  const std::string closing =
      " macOS doesn't tell apps which app uses the network; Activity Monitor's Network tab shows it.";
  snapshot.network = {999, 999};
  EXPECT_EQ(networkAnswer(snapshot),
            "Your Mac's network is quiet right now: less than 1 KB a second each way." + closing);
  snapshot.network = {1000, 250};
  EXPECT_EQ(networkAnswer(snapshot), "Right now your Mac is downloading 1 KB and uploading 250 bytes a second." + closing);
}

TEST(HealthScoreAnswer, GradesTheScoreAndNamesWhatLowersIt) {
  using Kind = HealthScore::Penalty::Kind;
  const HealthScore::Penalty memory{Kind::memory, 5, "Memory is under pressure: 8 GB of 16 GB in use", {}, {}};
  const HealthScore::Penalty heat{Kind::heat, 3, "Your Mac is warm", {}, {}};
  const HealthScore::Penalty disk{Kind::disk, 2, "Only 9% of the disk is free: 90 GB of 1 TB", {}, {}};
  const HealthScore::Penalty battery{Kind::battery, 5, "The battery holds 70% of what it held new", {}, {}};
  const std::string diskClosing =
      " Freeing disk space would raise it: ask \u201Cwhat's using my disk space\u201D to see what fills it.";
  const std::string batteryClosing = " Balancing the load can't change the battery's health: only a new battery can.";
  struct Case {
    std::string request;
    std::int64_t value;
    std::vector<HealthScore::Penalty> penalties;
    std::string reply;
  };
  const Case cases[] = {
      {"why is my score low", 90, {heat},
       "Your Mac's health score is 90 out of 100: Excellent. That isn't low. What lowers it: your Mac is warm "
       "(\u22123)."},
      {"why is my score so bad", 95, {},
       "Your Mac's health score is 95 out of 100: Excellent. It isn't low: nothing is lowering it."},
      {"what's my mac's health score", 100, {},
       "Your Mac's health score is 100 out of 100: Excellent. Nothing is lowering it: memory, the processor, heat and "
       "the disk are all fine."},
      {"what's my health score", 89, {memory, heat},
       "Your Mac's health score is 89 out of 100: Good. What lowers it: memory is under pressure: 8 GB of 16 GB in use "
       "(\u22125); and your Mac is warm (\u22123)."},
      {"health score", 74, {memory, heat, disk},
       "Your Mac's health score is 74 out of 100: Fair. What lowers it: memory is under pressure: 8 GB of 16 GB in use "
       "(\u22125); your Mac is warm (\u22123); and only 9% of the disk is free: 90 GB of 1 TB (\u22122)." +
           diskClosing},
      {"why is my score low", 49, {battery, disk},
       "Your Mac's health score is 49 out of 100: Poor. What lowers it: the battery holds 70% of what it held new "
       "(\u22125); and only 9% of the disk is free: 90 GB of 1 TB (\u22122)." +
           diskClosing + batteryClosing},
  };
  for (const auto& c : cases) EXPECT_EQ(healthScoreAnswer(c.request, c.value, c.penalties), c.reply) << c.request;
}

TEST(HealthScoreAnswer, LineGradesAtTheBoundaries) {
  const std::pair<std::int64_t, std::string> cases[] = {
      {90, "Excellent"}, {89, "Good"}, {75, "Good"}, {74, "Fair"}, {50, "Fair"}, {49, "Poor"}, {0, "Poor"}};
  for (const auto& [value, grade] : cases) {
    EXPECT_EQ(healthScoreLine(value), "Health score: " + std::to_string(value) + " out of 100, " + grade + ".");
  }
}

TEST(MacStateAnswer, HandsEachKindOfQuestionToItsAnswer) {
  VitalsSnapshot snapshot = calmMac();
  snapshot.thermal = Thermal::serious;
  snapshot.uptimeSeconds = 90'000;
  struct Case {
    std::string request;
    std::optional<std::string> reply;
  };
  const auto heat = heatParts(snapshot);
  const Case cases[] = {
      {"what's my mac's health score",
       "Your Mac's health score is 85 out of 100: Good. What lowers it: your Mac is hot, so macOS is slowing the chip "
       "to cool it (\u221215)."},
      {"how is my mac's health", "Health score: 85 out of 100, Good. " + overallAnswer(snapshot)},
      {"how's my mac doing", overallAnswer(snapshot)},
      {"is my mac hot",
       heat.headline + heat.processor + heat.advice + " macOS reports how hot it is as a level, not in degrees."},
      {"why is my mac so slow", slowAnswer(snapshot)},
      {"how much ram do i have", memorySizeAnswer(snapshot)},
      {"memmory usage", memoryUseAnswer(snapshot)},
      {"is kernel_task using the cpu", processorAnswer(snapshot, "is kernel_task using the cpu")},
      {"how long has my mac been on", "Your Mac has been on for 1 day and 1 hour since it last started."},
      {"rename my photos", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(macStateAnswer(c.request, snapshot, {}, false, false), c.reply) << c.request;
}

TEST(MacStateAnswer, ScoresWithTheRecentSamples) {
  VitalsSnapshot snapshot = calmMac();
  VitalsSample hot;
  hot.at = snapshot.at - std::chrono::seconds(10);
  hot.thermal = Thermal::critical;
  EXPECT_EQ(macStateAnswer("what is my mac's health score", snapshot, {hot}, false, false),
            "Your Mac's health score is 85 out of 100: Good. What lowers it: your Mac was hot in the last half minute "
            "(\u221215).");
}

}  // namespace
}  // namespace ostrin::engine
