#include "../Platform/TemporaryFolder.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinVitals/Checkup/CheckupReader.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace ostrin::vitals {
namespace {

using platform::TemporaryFolder;
using Report = CheckupReader::Report;
using Kind = CheckupParsers::ReportKind;
using namespace std::chrono_literals;

const Date checkupNoon = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 12h;

VitalsSnapshot calmSnapshot() {
  VitalsSnapshot snapshot;
  snapshot.at = checkupNoon;
  snapshot.cpu.total = 0.2;
  snapshot.cpu.perCore = {0.1, 0.3};
  snapshot.memory.totalBytes = 16ULL << 30;
  snapshot.memory.usedBytes = 8ULL << 30;
  snapshot.disk = {1'000'000'000'000, 500'000'000'000};
  snapshot.uptimeSeconds = 3 * 86'400;
  return snapshot;
}

CheckupReader::Facts checkupFacts() {
  CheckupReader::Facts facts;
  facts.loadAverages = std::array<double, 3>{0.5, 0.75, 1.0};
  facts.chip = "Example CPU";
  facts.processors = 8;
  facts.installedMemory = 16ULL << 30;
  return facts;
}

const CheckupSection& sectionOf(const MacCheckup& checkup, CheckupArea area) {
  return checkup.sections.at(static_cast<std::size_t>(area));
}

const CheckupReading* readingOf(const CheckupSection& section, const std::string& id) {
  const auto found =
      std::find_if(section.readings.begin(), section.readings.end(), [&](const auto& r) { return r.id == id; });
  return found == section.readings.end() ? nullptr : &*found;
}

std::vector<std::string> findingTitles(const MacCheckup& checkup) {
  std::vector<std::string> titles;
  for (const auto& finding : checkup.findings) titles.push_back(finding.title);
  return titles;
}

std::int64_t pointsOf(const MacCheckup& checkup, CheckupArea area) {
  for (const auto& part : checkup.score.parts) {
    if (part.area == area) return part.points;
  }
  return -1;
}

TEST(CheckupAssembly, ACalmMachineWithEverythingReadScoresFullMarks) {
  CheckupReader::Slow slow;
  slow.fileVault = true;
  slow.reports.emplace();
  const auto checkup = CheckupReader::makeCheckup(calmSnapshot(), slow, checkupFacts(), checkupNoon);
  ASSERT_EQ(checkup.sections.size(), 12U);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(checkup.sections[i].area, static_cast<CheckupArea>(i));
  EXPECT_EQ(checkup.score.value, 100);
  EXPECT_TRUE(checkup.findings.empty());
  EXPECT_EQ(sectionOf(checkup, CheckupArea::performance).verdict, "The processor and heat are fine.");
  EXPECT_EQ(readingOf(sectionOf(checkup, CheckupArea::performance), "load")->value, "0.50 · 0.75 · 1.00");
  EXPECT_EQ(readingOf(sectionOf(checkup, CheckupArea::performance), "uptime")->value, "3 days");
  // What this computer cannot tell is not readable, and never a finding.
  const auto& security = sectionOf(checkup, CheckupArea::security);
  EXPECT_EQ(readingOf(security, "filevault")->value, "On");
  EXPECT_EQ(readingOf(security, "firewall")->value, "Not readable");
  EXPECT_EQ(readingOf(security, "firewall")->status, CheckupStatus::unknown);
  EXPECT_EQ(security.verdict, "This Mac's protections are on.");
}

TEST(CheckupAssembly, TheExamplesGiveTheirFindingsAndPoints) {
  CheckupReader::Slow slow;
  slow.reports.emplace();
  slow.fileVault = false;
  auto snapshot = calmSnapshot();
  snapshot.uptimeSeconds = 14 * 86'400;
  snapshot.cpu.total = 0.81;
  auto checkup = CheckupReader::makeCheckup(snapshot, slow, checkupFacts(), checkupNoon);
  EXPECT_EQ(findingTitles(checkup), (std::vector<std::string>{"Turn on FileVault", "Restart when it suits you"}));
  EXPECT_EQ(checkup.findings[0].action->as<CheckupAction::OpenSettings>()->pane, "FileVault Settings");
  EXPECT_EQ(checkup.findings[1].detail, "This Mac has been on for 14 days without a restart.");
  EXPECT_EQ(pointsOf(checkup, CheckupArea::security), 6);
  EXPECT_EQ(pointsOf(checkup, CheckupArea::performance), 6 + 2);
  EXPECT_EQ(sectionOf(checkup, CheckupArea::performance).verdict, "The processor is busy.");
  EXPECT_EQ(checkup.score.value, 100 - 6 - 8);

  snapshot.uptimeSeconds = 13.9 * 86'400;
  snapshot.cpu.total = 0.8;
  snapshot.thermal = VitalsSnapshot::Thermal::critical;
  checkup = CheckupReader::makeCheckup(snapshot, slow, checkupFacts(), checkupNoon);
  EXPECT_EQ(findingTitles(checkup), (std::vector<std::string>{"Turn on FileVault"}));
  EXPECT_EQ(pointsOf(checkup, CheckupArea::performance), 14);
  EXPECT_EQ(sectionOf(checkup, CheckupArea::performance).verdict,
            "The Mac is very hot, so macOS is slowing it down.");
}

TEST(CheckupAssembly, CrashesAreCountedAndAppsThatKeepCrashingFound) {
  // "Today" begins at midnight where the person is: here, in UTC.
  const std::string zone = std::getenv("TZ") ? std::getenv("TZ") : "";
  const bool hadZone = std::getenv("TZ") != nullptr;
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  CheckupReader::Slow slow;
  slow.reports = std::vector<Report>{{"gedit", Kind::crash, checkupNoon - 1h, "/var/crash/a", false},
                                     {"gedit", Kind::crash, checkupNoon - 2h, "/var/crash/b", false},
                                     {"gedit", Kind::crash, checkupNoon - 23h, "/var/crash/c", false},
                                     {"gimp", Kind::crash, checkupNoon - 30h, "/var/crash/d", false},
                                     {"gimp", Kind::crash, checkupNoon - 24h, "/var/crash/e", false}};
  const auto checkup = CheckupReader::makeCheckup(calmSnapshot(), slow, checkupFacts(), checkupNoon);
  const auto& stability = sectionOf(checkup, CheckupArea::stability);
  // Two today (since midnight), three of one app within a day.
  EXPECT_EQ(readingOf(stability, "crashes")->value, "5, 2 today");
  EXPECT_EQ(readingOf(stability, "crashes")->status, CheckupStatus::attention);
  EXPECT_EQ(pointsOf(checkup, CheckupArea::stability), 10);
  EXPECT_EQ(findingTitles(checkup), (std::vector<std::string>{"gedit crashed 3 times in the last 24 hours"}));
  EXPECT_EQ(stability.verdict, "gedit keeps crashing.");

  // A scan that could list no folder does not say there were no crashes.
  slow.reports.reset();
  const auto unread = CheckupReader::makeCheckup(calmSnapshot(), slow, checkupFacts(), checkupNoon);
  EXPECT_EQ(readingOf(sectionOf(unread, CheckupArea::stability), "crashes")->value, "Not readable");
  EXPECT_EQ(pointsOf(unread, CheckupArea::stability), -1);
  if (hadZone) {
    ::setenv("TZ", zone.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST(CheckupAssembly, DrivesThatReportNothingCostNothing) {
  CheckupReader::Slow slow;
  slow.reports.emplace();
  slow.drives = {{"Quiet SSD", std::nullopt, std::nullopt}};
  auto checkup = CheckupReader::makeCheckup(calmSnapshot(), slow, checkupFacts(), checkupNoon);
  const auto& storage = sectionOf(checkup, CheckupArea::storage);
  EXPECT_EQ(readingOf(storage, "smart-Quiet SSD")->value, "Not readable");
  EXPECT_EQ(pointsOf(checkup, CheckupArea::storage), 0);
  EXPECT_TRUE(checkup.findings.empty());

  slow.drives = {{"Old SSD", "Failing", std::nullopt}, {"Older SSD", "Failing", std::nullopt}};
  checkup = CheckupReader::makeCheckup(calmSnapshot(), slow, checkupFacts(), checkupNoon);
  EXPECT_EQ(pointsOf(checkup, CheckupArea::storage), 20);
  EXPECT_EQ(checkup.findings.size(), 2U);
  EXPECT_EQ(checkup.findings[0].detail, "Old SSD says \"Failing\".");
  EXPECT_EQ(sectionOf(checkup, CheckupArea::storage).verdict, "The drive reports a problem.");
}

TEST(CheckupAssembly, FreeSpaceAndMemoryFollowTheirThresholds) {
  CheckupReader::Slow slow;
  slow.reports.emplace();
  struct FreeCase {
    std::uint64_t available;
    std::int64_t points;
    CheckupStatus status;
  };
  for (const FreeCase& c : std::vector<FreeCase>{{200, 0, CheckupStatus::good},
                                                 {199, 5, CheckupStatus::note},
                                                 {99, 12, CheckupStatus::attention},
                                                 {49, 20, CheckupStatus::attention}}) {
    auto snapshot = calmSnapshot();
    snapshot.disk = {1000, c.available};
    const auto checkup = CheckupReader::makeCheckup(snapshot, slow, checkupFacts(), checkupNoon);
    EXPECT_EQ(pointsOf(checkup, CheckupArea::storage), c.points) << c.available;
    EXPECT_EQ(readingOf(sectionOf(checkup, CheckupArea::storage), "free")->status, c.status) << c.available;
  }
  auto snapshot = calmSnapshot();
  snapshot.memory.pressure = VitalsSnapshot::Pressure::critical;
  snapshot.memory.swapUsedBytes = 9ULL << 30;
  const auto tight = CheckupReader::makeCheckup(snapshot, slow, checkupFacts(), checkupNoon);
  EXPECT_EQ(pointsOf(tight, CheckupArea::memory), 15);
  EXPECT_EQ(tight.findings.at(0).detail,
            "Memory pressure is very high. The Memory list shows which apps hold the most.");
  // Without a snapshot every section is still there, and memory scores nothing.
  const auto blind = CheckupReader::makeCheckup(std::nullopt, slow, checkupFacts(), checkupNoon);
  EXPECT_EQ(blind.sections.size(), 12U);
  EXPECT_EQ(pointsOf(blind, CheckupArea::memory), -1);
  EXPECT_EQ(sectionOf(blind, CheckupArea::storage).verdict, "Couldn't read the free space.");
}

TEST(CheckupAssembly, OnlyAPendingCheckupShowsReading) {
  CheckupReader::Slow slow;
  slow.reports.emplace();
  const auto blind = CheckupReader::makeCheckup(std::nullopt, slow, checkupFacts(), checkupNoon);
  // Nothing pending: what could not be read says so.
  EXPECT_EQ(CheckupReader::provisional(blind, false), blind);
  const auto pending = CheckupReader::provisional(blind, true);
  EXPECT_EQ(sectionOf(pending, CheckupArea::storage).verdict, "Reading the free space…");
  EXPECT_EQ(readingOf(sectionOf(pending, CheckupArea::storage), "free")->value, "Reading…");
  EXPECT_TRUE(readingOf(sectionOf(pending, CheckupArea::storage), "drive")->pending);
  EXPECT_EQ(sectionOf(pending, CheckupArea::security).verdict, "Checking FileVault, the firewall and Gatekeeper…");
  EXPECT_EQ(readingOf(sectionOf(pending, CheckupArea::security), "filevault")->value, "Reading…");
  EXPECT_EQ(CheckupReader::scorePoint(pending).parts.at("performance"), 0);
  EXPECT_EQ(uptimeWords(0), "1 minute");
  EXPECT_EQ(uptimeWords(119), "1 minute");
  EXPECT_EQ(uptimeWords(120), "2 minutes");
  EXPECT_EQ(uptimeWords(3'600), "1 hour");
  EXPECT_EQ(uptimeWords(86'399), "23 hours");
  EXPECT_EQ(uptimeWords(172'800), "2 days");
}

class CheckupHistoryTest : public ::testing::Test {
 protected:
  std::unique_ptr<CheckupReader> reader() {
    CheckupReader::Sources sources;
    sources.roots = {folder / "proc", folder / "sys"};
    sources.reportFolders = {folder / "crash"};
    sources.settings = folder / "etc";
    sources.state = folder / "var";
    sources.now = [this] { return now; };
    sources.facts = checkupFacts;
    return std::make_unique<CheckupReader>(folder.path(), history(), false, sources);
  }
  std::string history() const { return folder / "support/Health/checkups.json"; }

  TemporaryFolder folder;
  Date now = checkupNoon;
};

TEST_F(CheckupHistoryTest, PointsWithinAnHourReplaceTheLastAndOldOnesGo) {
  auto checkups = reader();
  checkups->runCheckup(calmSnapshot());
  now += 59min;
  checkups->runCheckup(calmSnapshot());
  ASSERT_EQ(checkups->scoreHistory().size(), 1U);
  EXPECT_EQ(checkups->scoreHistory()[0].date, now);
  now += 61min;
  checkups->runCheckup(calmSnapshot());
  EXPECT_EQ(checkups->scoreHistory().size(), 2U);
  // The clock went back: the last point is replaced.
  now -= 5h;
  checkups->runCheckup(calmSnapshot());
  EXPECT_EQ(checkups->scoreHistory().size(), 2U);
  now += std::chrono::hours(24 * 91);
  checkups->runCheckup(calmSnapshot());
  ASSERT_EQ(checkups->scoreHistory().size(), 1U);
  EXPECT_EQ(checkups->scoreHistory()[0].value, 100);
  EXPECT_EQ(checkups->scoreHistory()[0].parts.at("security"), 0);
}

TEST_F(CheckupHistoryTest, AHistoryThatDoesNotReadIsKeptAside) {
  folder.file("support/Health/checkups.json", "not JSON");
  auto checkups = reader();
  EXPECT_TRUE(checkups->scoreHistory().empty());
  checkups->runCheckup(calmSnapshot());
  EXPECT_EQ(checkups->scoreHistory().size(), 1U);
  EXPECT_EQ(platform::contentsOf(history() + ".unreadable"), "not JSON");
}

TEST_F(CheckupHistoryTest, QuickCheckupsArePendingUntilAFullOneAndWriteNothing) {
  auto checkups = reader();
  const auto quick = checkups->quickCheckup(calmSnapshot());
  EXPECT_EQ(sectionOf(quick, CheckupArea::security).verdict, "Checking FileVault, the firewall and Gatekeeper…");
  EXPECT_TRUE(checkups->scoreHistory().empty());
  checkups->runCheckup(calmSnapshot());
  const auto later = checkups->quickCheckup(calmSnapshot());
  EXPECT_NE(sectionOf(later, CheckupArea::security).verdict, "Checking FileVault, the firewall and Gatekeeper…");
  checkups->forgetSlowReadings();
  EXPECT_EQ(sectionOf(checkups->quickCheckup(calmSnapshot()), CheckupArea::security).verdict,
            "Checking FileVault, the firewall and Gatekeeper…");
}

TEST(CheckupReadings, ReportsAreRegularFilesOfTheLastThirtyDays) {
  TemporaryFolder folder;
  const auto recent = folder.file("crash/_usr_bin_gedit.1000.crash", "report");
  const auto old = folder.file("crash/_opt_tool_run.1000.crash", "report");
  folder.file("crash/notes.txt", "x");
  ASSERT_EQ(::mkfifo((folder / "crash/_usr_bin_pipe.1000.crash").c_str(), 0600), 0);
  ::symlink(recent.c_str(), (folder / "crash/_usr_bin_link.1000.crash").c_str());
  const auto stamp = [](const std::string& path, Date when) {
    const timespec times[2] = {{std::chrono::system_clock::to_time_t(when), 0},
                               {std::chrono::system_clock::to_time_t(when), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  };
  stamp(recent, checkupNoon - 1h);
  stamp(old, checkupNoon - std::chrono::hours(24 * 31));
  const auto reports = CheckupReader::readReports({folder / "crash", folder / "missing"}, checkupNoon - std::chrono::hours(24 * 30));
  ASSERT_TRUE(reports);
  ASSERT_EQ(reports->size(), 1U);
  EXPECT_EQ((*reports)[0].app, "gedit");
  EXPECT_EQ((*reports)[0].isMacOS, true);
  EXPECT_FALSE(CheckupReader::readReports({folder / "missing"}, checkupNoon));
}

TEST(CheckupReadings, TheMomentsFactsComeFromTheMachinesFiles) {
  TemporaryFolder folder;
  const platform::ReadingRoots roots{folder / "proc", folder / "sys"};
  auto facts = CheckupReader::readFacts(roots, folder / "etc");
  EXPECT_EQ(facts.loadAverages, std::nullopt);
  EXPECT_EQ(facts.model, std::nullopt);
  EXPECT_EQ(facts.batteryCelsius, std::nullopt);
  // Without any supply the machine runs on wall power.
  EXPECT_EQ(facts.powerSource, "Power adapter");

  folder.file("proc/loadavg", "0.50 0.75 1.00 2/345 6789\n");
  folder.file("proc/cpuinfo", "processor\t: 0\nmodel name\t: Example CPU @ 2.00GHz\n");
  folder.file("sys/class/dmi/id/product_name", "ThinkPad X1\n");
  folder.file("etc/os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
  folder.file("sys/class/power_supply/BAT0/uevent",
              "POWER_SUPPLY_TYPE=Battery\nPOWER_SUPPLY_STATUS=Discharging\nPOWER_SUPPLY_CAPACITY=80\n"
              "POWER_SUPPLY_ENERGY_FULL_DESIGN=57000000\nPOWER_SUPPLY_ENERGY_FULL=50000000\nPOWER_SUPPLY_TEMP=312\n");
  folder.folder("sys/class/net/wlan0/wireless");
  folder.file("sys/class/net/wlan0/flags", "0x1003\n");
  facts = CheckupReader::readFacts(roots, folder / "etc");
  EXPECT_EQ(facts.loadAverages, (std::array<double, 3>{0.5, 0.75, 1.0}));
  EXPECT_EQ(facts.chip, "Example CPU @ 2.00GHz");
  EXPECT_EQ(facts.model, "ThinkPad X1");
  EXPECT_EQ(facts.system, "Debian GNU/Linux 12 (bookworm)");
  // The kernel gives tenths of a degree, and capacities in energy here.
  EXPECT_EQ(facts.batteryCelsius, 31.2);
  EXPECT_EQ(facts.batteryCapacityUnit, "mWh");
  EXPECT_EQ(facts.powerSource, "Battery");
  ASSERT_TRUE(facts.wifi);
  EXPECT_EQ(facts.wifi->interface, "wlan0");
}

TEST(CheckupReadings, EncryptionOfTheStartUpDiskComesFromDeviceMapper) {
  TemporaryFolder folder;
  const platform::ReadingRoots roots{folder / "proc", folder / "sys"};
  EXPECT_EQ(CheckupReader::encryptedRoot(roots), std::nullopt);
  folder.file("proc/self/mountinfo", "22 1 0:21 / /proc rw - proc proc rw\n26 1 253:1 / / rw - ext4 /dev/dm-1 rw\n");
  EXPECT_EQ(CheckupReader::encryptedRoot(roots), std::nullopt);
  folder.file("sys/dev/block/253:1/dm/uuid", "LVM-abc\n");
  EXPECT_EQ(CheckupReader::encryptedRoot(roots), false);
  folder.file("sys/dev/block/253:1/slaves/dm-0/dm/uuid", "CRYPT-LUKS2-1234-luks\n");
  EXPECT_EQ(CheckupReader::encryptedRoot(roots), true);
}

}  // namespace
}  // namespace ostrin::vitals
