#include "../../Platform/TemporaryFolder.hpp"
#include "OstrinVitals/Checkup/CheckupReader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;
using Report = CheckupReader::Report;
using ReportKind = CheckupParsers::ReportKind;

const Date itemsNoon = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 12h;

// Midnight is where the person is; the tests put the person in UTC.
class CheckupItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hadZone_ = std::getenv("TZ") != nullptr;
    if (hadZone_) zone_ = std::getenv("TZ");
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      ::setenv("TZ", zone_.c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

  static VitalsSnapshot snapshot() {
    VitalsSnapshot snapshot;
    snapshot.cpu.total = 0.2;
    snapshot.memory.totalBytes = 16ULL << 30;
    snapshot.disk = {1'000'000'000'000, 500'000'000'000};
    snapshot.uptimeSeconds = 86'400;
    return snapshot;
  }
  static CheckupReader::Slow slow() {
    CheckupReader::Slow slow;
    slow.reports.emplace();
    return slow;
  }
  MacCheckup checkup(const std::optional<VitalsSnapshot>& shot, const CheckupReader::Slow& readings) const {
    return CheckupReader::makeCheckup(shot, readings, facts, itemsNoon);
  }
  static const CheckupSection& section(const MacCheckup& checkup, CheckupArea area) {
    return checkup.sections.at(static_cast<std::size_t>(area));
  }
  static const CheckupReading& reading(const MacCheckup& checkup, CheckupArea area, const std::string& id) {
    const auto& readings = section(checkup, area).readings;
    const auto found = std::find_if(readings.begin(), readings.end(), [&](const auto& r) { return r.id == id; });
    if (found == readings.end()) throw std::runtime_error("no reading " + id);
    return *found;
  }
  static bool hasReading(const MacCheckup& checkup, CheckupArea area, const std::string& id) {
    const auto& readings = section(checkup, area).readings;
    return std::any_of(readings.begin(), readings.end(), [&](const auto& r) { return r.id == id; });
  }
  static std::optional<std::int64_t> points(const MacCheckup& checkup, CheckupArea area) {
    for (const auto& part : checkup.score.parts) {
      if (part.area == area) return part.points;
    }
    return std::nullopt;
  }
  static std::vector<std::string> findingIds(const MacCheckup& checkup, CheckupArea area) {
    std::vector<std::string> ids;
    for (const auto& finding : checkup.findings) {
      if (finding.area == area) ids.push_back(finding.id);
    }
    return ids;
  }

  CheckupReader::Facts facts;

 private:
  bool hadZone_ = false;
  std::string zone_;
};

VitalsSnapshot::Power::Battery battery(double health, std::int64_t cycles) {
  VitalsSnapshot::Power::Battery battery;
  battery.health = health;
  battery.cycleCount = cycles;
  battery.condition = VitalsSnapshot::Power::Battery::Condition::normal;
  return battery;
}

TEST_F(CheckupItemsTest, TheBatteryIsJudgedByItsHealthCyclesAndHeat) {
  // Nothing read is no battery known, not no battery.
  auto blind = checkup(std::nullopt, slow());
  EXPECT_EQ(section(blind, CheckupArea::battery).verdict, "Couldn't read the battery.");
  EXPECT_EQ(points(blind, CheckupArea::battery), std::nullopt);
  auto desk = checkup(snapshot(), slow());
  EXPECT_EQ(reading(desk, CheckupArea::battery, "battery").value, "None");
  EXPECT_EQ(section(desk, CheckupArea::battery).verdict, "This Mac has no battery: it runs on its power adapter.");
  EXPECT_EQ(points(desk, CheckupArea::battery), 0);

  struct BatteryCase {
    double health;
    std::int64_t cycles;
    bool service;
    double celsius;
    std::int64_t points;
    std::string verdict;
    CheckupStatus cyclesStatus;
    CheckupStatus heatStatus;
  };
  for (const auto& c : std::vector<BatteryCase>{
           {0.8, 999, false, 39.9, 0, "The battery is healthy.", CheckupStatus::good, CheckupStatus::good},
           {0.79, 1000, false, 40, 5, "The battery has worn down.", CheckupStatus::note, CheckupStatus::note},
           {0.7, 10, true, 30, 10, "macOS recommends servicing the battery.", CheckupStatus::good,
            CheckupStatus::good}}) {
    auto shot = snapshot();
    shot.power.hasBattery = true;
    shot.power.battery = battery(c.health, c.cycles);
    if (c.service) shot.power.battery->condition = VitalsSnapshot::Power::Battery::Condition::serviceRecommended;
    facts.batteryCelsius = c.celsius;
    const auto made = checkup(shot, slow());
    EXPECT_EQ(points(made, CheckupArea::battery), c.points) << c.health;
    EXPECT_EQ(section(made, CheckupArea::battery).verdict, c.verdict) << c.health;
    EXPECT_EQ(reading(made, CheckupArea::battery, "cycles").status, c.cyclesStatus) << c.health;
    EXPECT_EQ(reading(made, CheckupArea::battery, "temperature").status, c.heatStatus) << c.health;
    EXPECT_EQ(reading(made, CheckupArea::battery, "condition").status,
              c.service ? CheckupStatus::attention : CheckupStatus::good);
    EXPECT_EQ(findingIds(made, CheckupArea::battery),
              c.service ? std::vector<std::string>{"battery-service"} : std::vector<std::string>{});
  }

  struct ChargeCase {
    std::optional<std::int64_t> toFull;
    std::optional<std::int64_t> toEmpty;
    std::string value;
  };
  for (const auto& c : std::vector<ChargeCase>{{90, 45, "50%, full in 1 h 30 min"},
                                               {std::nullopt, 45, "50%, 45 min left"},
                                               {std::nullopt, std::nullopt, "50%"}}) {
    auto shot = snapshot();
    shot.power.hasBattery = true;
    shot.power.charge = 0.5;
    shot.power.battery = battery(0.9, 10);
    shot.power.battery->minutesToFull = c.toFull;
    shot.power.battery->minutesToEmpty = c.toEmpty;
    EXPECT_EQ(reading(checkup(shot, slow()), CheckupArea::battery, "charge").value, c.value);
  }
}

TEST_F(CheckupItemsTest, WhatKeepsItAwakeCountsAfterTwoMinutes) {
  using Holder = VitalsSnapshot::Awake::Holder;
  const auto holder = [](std::string name, std::int32_t pid, std::optional<Date> since, bool ostrin) {
    Holder made;
    made.name = std::move(name);
    made.pid = pid;
    made.since = since;
    made.isOstrin = ostrin;
    return made;
  };
  auto shot = snapshot();
  shot.awake =
      VitalsSnapshot::Awake{{holder("Ostrin", 1, std::nullopt, true), holder("Young", 2, itemsNoon - 119s, false)},
                            std::nullopt,
                            std::nullopt};
  auto made = checkup(shot, slow());
  EXPECT_EQ(reading(made, CheckupArea::energy, "awake").value, "Nothing");
  EXPECT_EQ(section(made, CheckupArea::energy).verdict, "Nothing is keeping the Mac awake now.");
  EXPECT_FALSE(hasReading(made, CheckupArea::energy, "wake"));

  shot.awake->holders.push_back(holder("Player", 3, itemsNoon - 120s, false));
  shot.awake->holders.push_back(holder("Copier", 4, std::nullopt, false));
  auto readings = slow();
  readings.lastWake = "IR-PCI-MSI 327680-edge xhci_hcd";
  made = checkup(shot, readings);
  const auto& awake = reading(made, CheckupArea::energy, "awake");
  EXPECT_EQ(awake.value, "Player, Copier");
  EXPECT_EQ(awake.status, CheckupStatus::note);
  EXPECT_EQ(awake.action, (CheckupAction{CheckupAction::Quit{3, "Player"}}));
  EXPECT_EQ(section(made, CheckupArea::energy).verdict, "An app is keeping the Mac awake.");
  EXPECT_EQ(reading(made, CheckupArea::energy, "wake").value, "A USB device");
  // Without a snapshot the holders are unknown, the last wake still shown.
  made = checkup(std::nullopt, readings);
  EXPECT_EQ(reading(made, CheckupArea::energy, "awake").status, CheckupStatus::unknown);
  EXPECT_EQ(section(made, CheckupArea::energy).verdict, "Couldn't read what keeps it awake.");
  EXPECT_TRUE(hasReading(made, CheckupArea::energy, "wake"));
}

Report crashOf(const std::string& app, Date when, std::optional<bool> isMacOS = false) {
  return Report{app, ReportKind::crash, when, "/var/crash/" + app + std::to_string(when.time_since_epoch().count()),
                isMacOS};
}

TEST_F(CheckupItemsTest, CrashesWithinADayAndAcrossAMonthGiveTheirFindings) {
  struct StabilityCase {
    std::string what;
    std::vector<Report> reports;
    std::string crashes;
    CheckupStatus status;
    std::int64_t points;
    std::vector<std::string> titles;
    std::string verdict;
  };
  const auto yesterday = itemsNoon - 13h;  // 23:00 the day before
  for (const auto& c : std::vector<StabilityCase>{
           {"three within a day",
            {crashOf("tool", itemsNoon - 1h), crashOf("tool", itemsNoon - 2h), crashOf("tool", itemsNoon - 86'399s)},
            "3, 2 today",
            CheckupStatus::attention,
            10,
            {"tool crashed 3 times in the last 24 hours"},
            "tool keeps crashing."},
           {"a day old to the second is not recent",
            {crashOf("tool", itemsNoon - 1h), crashOf("tool", itemsNoon - 2h), crashOf("tool", itemsNoon - 86'400s)},
            "3, 2 today",
            CheckupStatus::good,
            2,
            {"tool keeps crashing"},
            "3 crashes and 0 hangs in the last 30 days."},
           {"all before midnight",
            {crashOf("tool", yesterday), crashOf("tool", yesterday - 1h), crashOf("tool", yesterday - 2h)},
            "3",
            CheckupStatus::attention,
            10,
            {"tool crashed 3 times yesterday"},
            "tool keeps crashing. Nothing has crashed since midnight."},
           {"two in a month",
            {crashOf("tool", itemsNoon - 100h), crashOf("tool", itemsNoon - 200h)},
            "2",
            CheckupStatus::good,
            0,
            {},
            "2 crashes and 0 hangs in the last 30 days."},
           {"part of the system",
            {crashOf("daemon", itemsNoon - 100h, true), crashOf("daemon", itemsNoon - 200h, true),
             crashOf("daemon", itemsNoon - 300h, true)},
            "3",
            CheckupStatus::good,
            2,
            {"A part of macOS keeps crashing"},
            "3 crashes and 0 hangs in the last 30 days."}}) {
    auto readings = slow();
    readings.reports = c.reports;
    const auto made = checkup(snapshot(), readings);
    const auto& crashes = reading(made, CheckupArea::stability, "crashes");
    EXPECT_EQ(crashes.value, c.crashes) << c.what;
    EXPECT_EQ(crashes.status, c.status) << c.what;
    EXPECT_EQ(points(made, CheckupArea::stability), c.points) << c.what;
    std::vector<std::string> titles;
    for (const auto& finding : made.findings) titles.push_back(finding.title);
    EXPECT_EQ(titles, c.titles) << c.what;
    EXPECT_EQ(section(made, CheckupArea::stability).verdict, c.verdict) << c.what;
    EXPECT_EQ(section(made, CheckupArea::stability).listTitle, "By app") << c.what;
  }
  auto readings = slow();
  readings.reports = {crashOf("daemon", itemsNoon - 100h, true), crashOf("daemon", itemsNoon - 200h, true),
                      crashOf("daemon", itemsNoon - 300h, true)};
  EXPECT_EQ(checkup(snapshot(), readings).findings.at(0).detail,
            "macOS's daemon (daemon) crashed 3 times in the last 30 days. It restarts by itself; installing the "
            "latest macOS update usually fixes it.");
}

TEST_F(CheckupItemsTest, AnAppThePersonOpensIsToldToBeUpdated) {
  platform::TemporaryFolder folder;
  folder.file("applications/tool.desktop", "[Desktop Entry]\nName=Tool\n");
  facts.applicationFolders = {folder / "missing", folder / "applications"};
  auto readings = slow();
  readings.reports = {crashOf("tool", itemsNoon - 1h),    crashOf("tool", itemsNoon - 2h),
                      crashOf("tool", itemsNoon - 3h),    crashOf("other", itemsNoon - 100h),
                      crashOf("other", itemsNoon - 200h), crashOf("other", itemsNoon - 300h)};
  const auto made = checkup(snapshot(), readings);
  ASSERT_EQ(made.findings.size(), 2U);
  EXPECT_EQ(made.findings[0].title, "tool crashed 3 times today");
  EXPECT_TRUE(made.findings[0].detail.ends_with(". Quit it and open it again; if it keeps crashing, update it."))
      << made.findings[0].detail;
  // The app that crashes most over the month is another than the one above.
  EXPECT_EQ(made.findings[1].id, "crashes-other");
  EXPECT_EQ(made.findings[1].detail,
            "other crashed 3 times in the last 30 days. It is not part of macOS: check what installed it, and update "
            "or remove that.");
  EXPECT_EQ(points(made, CheckupArea::stability), 10);
}

TEST_F(CheckupItemsTest, RestartsAfterAProblemAndTheListByApp) {
  auto readings = slow();
  // Nothing kept the kernel's crashes: none found says nothing.
  auto made = checkup(snapshot(), readings);
  EXPECT_EQ(reading(made, CheckupArea::stability, "panics").value, "Not readable");
  EXPECT_EQ(reading(made, CheckupArea::stability, "hangs").value, "Not readable");
  EXPECT_EQ(section(made, CheckupArea::stability).verdict, "No crashes or hangs in the last 30 days.");
  EXPECT_EQ(section(made, CheckupArea::stability).listTitle, std::nullopt);
  readings.panicsRecorded = true;
  EXPECT_EQ(reading(checkup(snapshot(), readings), CheckupArea::stability, "panics").value, "0");

  const Report panic{"macOS", ReportKind::panic, itemsNoon - 5h, "/var/crash/1/dmesg.1", std::nullopt};
  struct PanicCase {
    int count;
    CheckupStatus status;
    std::int64_t points;
    std::string title;
  };
  for (const auto& c :
       std::vector<PanicCase>{{1, CheckupStatus::note, 4, "macOS restarted after a problem"},
                              {3, CheckupStatus::attention, 8, "macOS restarted after a problem 3 times"}}) {
    readings.reports = std::vector<Report>(static_cast<std::size_t>(c.count), panic);
    made = checkup(snapshot(), readings);
    EXPECT_EQ(reading(made, CheckupArea::stability, "panics").status, c.status);
    EXPECT_EQ(points(made, CheckupArea::stability), c.points);
    ASSERT_EQ(made.findings.size(), 1U);
    EXPECT_EQ(made.findings[0].title, c.title);
    EXPECT_EQ(section(made, CheckupArea::stability).verdict, "macOS restarted after a problem in the last 30 days.");
    const auto& item = section(made, CheckupArea::stability).items.at(0);
    EXPECT_EQ(item.status, CheckupStatus::note);
    EXPECT_TRUE(item.detail.starts_with(c.count == 1 ? "1 restart after a problem, last "
                                                     : "3 restarts after a problem, last "))
        << item.detail;
  }

  // Thirteen apps with reports: twelve are listed, most reports first.
  std::vector<Report> many;
  for (int i = 0; i < 13; ++i)
    many.push_back(crashOf("app" + std::to_string(i), itemsNoon - std::chrono::hours(30 + i)));
  many.push_back(crashOf("app12", itemsNoon - 100h));
  readings.reports = many;
  const auto listed = checkup(snapshot(), readings);
  const auto& items = section(listed, CheckupArea::stability).items;
  ASSERT_EQ(items.size(), 12U);
  EXPECT_EQ(items[0].id, "report-app12-crash");
  EXPECT_EQ(items[0].count, 2);
  EXPECT_EQ(items[0].path, many[12].path);
  EXPECT_EQ(items[0].action, (CheckupAction{CheckupAction::Reveal{many[12].path}}));
  EXPECT_TRUE(items[1].detail.starts_with("1 crash, last ")) << items[1].detail;
}

CheckupReader::Agent agentOf(std::string file, CheckupReader::Agent::Place place, std::optional<std::string> program,
                             bool exists, std::optional<std::string> script = std::nullopt, bool disabled = false) {
  CheckupReader::Agent agent;
  agent.file = std::move(file);
  agent.place = place;
  agent.item.label = "Item";
  agent.item.program = std::move(program);
  agent.item.script = std::move(script);
  agent.item.runsAtLoad = true;
  agent.item.disabled = disabled;
  agent.programExists = exists;
  return agent;
}

TEST_F(CheckupItemsTest, StartupItemsSayWhereWhenAndWhat) {
  using Place = CheckupReader::Agent::Place;
  auto readings = slow();
  EXPECT_EQ(section(checkup(snapshot(), readings), CheckupArea::startup).verdict,
            "0 background items, all accounted for.");
  readings.agents = {
      agentOf("/etc/xdg/autostart/gone.desktop", Place::everyone, "/opt/gone", false),
      agentOf("/h/.config/autostart/script.desktop", Place::mine, "/bin/sh", true, "/h/bin/job.sh"),
      agentOf("/h/.config/autostart/off.desktop", Place::mine, "/usr/bin/tool", true, std::nullopt, true),
      agentOf("/h/.config/systemd/user/d.service", Place::mine, "/opt/d", true),
      agentOf("/h/.config/autostart/empty.desktop", Place::mine, std::nullopt, false)};
  auto made = checkup(snapshot(), readings);
  const auto& startup = section(made, CheckupArea::startup);
  ASSERT_EQ(startup.items.size(), 5U);
  EXPECT_EQ(startup.items[0].detail, "Runs for everyone on this Mac · starts at login · its program is gone");
  EXPECT_EQ(startup.items[0].status, CheckupStatus::note);
  EXPECT_EQ(startup.items[1].detail, "Runs for you · starts at login · a script, job.sh, run by macOS's sh");
  EXPECT_EQ(startup.items[1].action,
            (CheckupAction{CheckupAction::TurnOffLaunchAgent{"/h/.config/autostart/script.desktop", "Item"}}));
  // Turned off already, or a unit: shown, not turned off here.
  EXPECT_EQ(startup.items[2].detail, "Runs for you · turned off · runs tool, no signature to check");
  EXPECT_EQ(startup.items[2].action, (CheckupAction{CheckupAction::Reveal{"/h/.config/autostart/off.desktop"}}));
  EXPECT_EQ(startup.items[3].action, (CheckupAction{CheckupAction::Reveal{"/h/.config/systemd/user/d.service"}}));
  EXPECT_EQ(startup.items[4].detail, "Runs for you · starts at login · starts nothing");
  // Only the person's own item that was left behind is a finding.
  ASSERT_EQ(findingIds(made, CheckupArea::startup),
            (std::vector<std::string>{"orphan-/h/.config/autostart/empty.desktop"}));
  EXPECT_EQ(made.findings[0].detail,
            "Item is set to start at login but names no program, probably left by an app you removed.");
  EXPECT_EQ(startup.verdict, "Some background items are worth a look.");
  EXPECT_EQ(reading(made, CheckupArea::startup, "agents").value, "5");
  EXPECT_EQ(reading(made, CheckupArea::startup, "agents").status, CheckupStatus::note);
}

TEST_F(CheckupItemsTest, UpdatesSayWhatWaitsAndWhatInstallsItself) {
  auto readings = slow();
  facts.system = "Debian GNU/Linux 12 (bookworm)";
  auto made = checkup(snapshot(), readings);
  EXPECT_EQ(reading(made, CheckupArea::updates, "version").value, "Debian GNU/Linux 12 (bookworm)");
  EXPECT_EQ(reading(made, CheckupArea::updates, "waiting").value, "Not readable");
  EXPECT_EQ(section(made, CheckupArea::updates).verdict, "Couldn't read the waiting updates.");
  EXPECT_FALSE(hasReading(made, CheckupArea::updates, "security-auto"));
  EXPECT_EQ(points(made, CheckupArea::updates), 0);

  readings.updates.installsSecurity = false;
  readings.updates.waiting = std::vector<std::string>{"libc6 2.36", "macOS Tahoe 26.2"};
  made = checkup(snapshot(), readings);
  EXPECT_EQ(points(made, CheckupArea::updates), 5);
  EXPECT_EQ(findingIds(made, CheckupArea::updates), (std::vector<std::string>{"update-macos", "security-auto"}));
  EXPECT_EQ(reading(made, CheckupArea::updates, "waiting").status, CheckupStatus::attention);
  EXPECT_EQ(section(made, CheckupArea::updates).verdict, "A macOS update is waiting.");
  readings.updates.installsSecurity = true;
  readings.updates.waiting = std::vector<std::string>{"libc6 2.36"};
  made = checkup(snapshot(), readings);
  EXPECT_EQ(points(made, CheckupArea::updates), 0);
  EXPECT_EQ(made.findings.at(0).detail, "libc6 2.36");
  EXPECT_EQ(section(made, CheckupArea::updates).verdict, "Updates are waiting.");
}

TEST_F(CheckupItemsTest, TheWiFiSignalIsWordedByItsStrength) {
  struct SignalCase {
    std::int64_t rssi;
    std::string value;
    CheckupStatus status;
  };
  for (const auto& c : std::vector<SignalCase>{{-60, "Excellent (-60 dBm)", CheckupStatus::good},
                                               {-61, "Good (-61 dBm)", CheckupStatus::good},
                                               {-67, "Good (-67 dBm)", CheckupStatus::good},
                                               {-68, "Fair (-68 dBm)", CheckupStatus::note},
                                               {-75, "Fair (-75 dBm)", CheckupStatus::note},
                                               {-76, "Weak (-76 dBm)", CheckupStatus::note}}) {
    facts.wifi = WiFiReading::Link{"wlan0", true, c.rssi, c.rssi - 19, std::nullopt};
    const auto made = checkup(snapshot(), slow());
    EXPECT_EQ(reading(made, CheckupArea::network, "rssi").value, c.value);
    EXPECT_EQ(reading(made, CheckupArea::network, "rssi").status, c.status);
    // 19 dB above the noise is too little, however strong.
    EXPECT_EQ(reading(made, CheckupArea::network, "noise").status, CheckupStatus::note);
  }
  EXPECT_EQ(section(checkup(snapshot(), slow()), CheckupArea::network).verdict, "Wi-Fi signal is weak.");
  facts.wifi = WiFiReading::Link{"wlan0", false, std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(section(checkup(snapshot(), slow()), CheckupArea::network).verdict, "Wi-Fi is off.");
  facts.wifi.reset();
  const auto blind = checkup(std::nullopt, slow());
  EXPECT_EQ(section(blind, CheckupArea::network).verdict, "Not on Wi-Fi.");
  EXPECT_EQ(reading(blind, CheckupArea::network, "traffic").value, "Couldn't read the network");
}

TEST_F(CheckupItemsTest, WhatThisComputerCannotTellIsNotReadableAndCostsNothing) {
  facts.chip = "Example CPU";
  const auto made = checkup(snapshot(), slow());
  EXPECT_EQ(reading(made, CheckupArea::system, "spotlight").value, "Not readable");
  EXPECT_EQ(section(made, CheckupArea::system).status, CheckupStatus::good);
  EXPECT_EQ(section(made, CheckupArea::system).verdict, "A Mac with Example CPU.");
  EXPECT_EQ(reading(made, CheckupArea::system, "model").value, "Mac");
  EXPECT_EQ(reading(made, CheckupArea::backups, "destination").value, "Not readable");
  EXPECT_EQ(points(made, CheckupArea::backups), std::nullopt);
  EXPECT_TRUE(made.findings.empty());
  EXPECT_EQ(made.score.value, 100);
}

}  // namespace
}  // namespace ostrin::vitals
