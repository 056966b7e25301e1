#include "OstrinVitals/Checkup/CheckupFileParsers.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin::vitals::CheckupParsers {
namespace {

using namespace std::chrono_literals;

const Date parsedNoon = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 12h;

TEST(CheckupFileParsers, ReportsAreToldByNameAndFirstLine) {
  struct ReportCase {
    std::string name;
    std::optional<std::string> firstLine;
    std::optional<std::string> app;
    ReportKind kind;
    std::optional<bool> isMacOS;
  };
  const std::vector<ReportCase> cases{
      {"_usr_bin_gedit.1000.crash", "ProblemType: Crash", "gedit", ReportKind::crash, true},
      // A report that cannot be read, or does not say what it is, is the
      // crash its name says.
      {"_opt_tool_run.1000.crash", std::nullopt, "run", ReportKind::crash, false},
      {"_usr_local_bin_thing.1000.CRASH", "not apport", "thing", ReportKind::crash, false},
      {"linux-image-6.1.0.0.crash", "ProblemType: KernelOops", "macOS", ReportKind::panic, std::nullopt},
      {"_usr_bin_x.0.crash", "ProblemType: KernelCrash", "macOS", ReportKind::panic, std::nullopt},
      {"dmesg.202612171200", std::nullopt, "macOS", ReportKind::panic, std::nullopt},
      {"plain.crash", std::nullopt, "plain", ReportKind::crash, std::nullopt},
      // Package failures and bug reports are no crash; neither are upload markers.
      {"apt.0.crash", "ProblemType: Package", std::nullopt, ReportKind::crash, std::nullopt},
      {"_usr_bin_gedit.1000.upload", std::nullopt, std::nullopt, ReportKind::crash, std::nullopt},
      {"notes.txt", std::nullopt, std::nullopt, ReportKind::crash, std::nullopt}};
  for (const auto& c : cases) {
    const auto found = report(c.name, c.firstLine, parsedNoon, "/var/crash/" + c.name);
    if (!c.app) {
      EXPECT_FALSE(found) << c.name;
      continue;
    }
    ASSERT_TRUE(found) << c.name;
    EXPECT_EQ(*found, (Report{*c.app, c.kind, parsedNoon, "/var/crash/" + c.name, c.isMacOS})) << c.name;
  }
  EXPECT_EQ(reportApp("_usr_lib_firefox_firefox-bin.1000"), "firefox-bin");
  EXPECT_EQ(reportApp("standalone"), "standalone");
  EXPECT_EQ(words(ReportKind::panic), "restart after a problem");
  EXPECT_EQ(words(ReportKind::outOfMemory), "memory ran out");
  EXPECT_EQ(fromString<ReportKind>("heavyUse"), ReportKind::heavyUse);
  EXPECT_EQ(fromString<ReportKind>("Crash"), std::nullopt);
}

TEST(CheckupFileParsers, AutostartEntriesAndUserUnitsAreStartupItems) {
  auto item = launchItemOfEntry("[Desktop Entry]\nName=Syncer\nExec=/usr/bin/env sh \"/home/me/bin/sync me.sh\" %U\n",
                                "/home/me/.config/autostart/syncer.desktop");
  EXPECT_EQ(item, (LaunchItem{"Syncer", "/usr/bin/env", "/home/me/bin/sync me.sh", true, false, false}));
  item = launchItemOfEntry("[Desktop Entry]\nExec=nm-applet\nHidden=true\n", "/etc/xdg/autostart/nm-applet.desktop");
  EXPECT_EQ(item, (LaunchItem{"nm-applet", "nm-applet", std::nullopt, true, false, true}));
  item = launchItemOfEntry("[Desktop Entry]\nName=Off\nExec=off\nX-GNOME-Autostart-enabled=false\n", "/x/off.desktop");
  EXPECT_TRUE(item.disabled);
  // An entry that names no program starts nothing.
  EXPECT_EQ(launchItemOfEntry("[Desktop Entry]\nName=Empty\n", "/x/empty.desktop").program, std::nullopt);

  const std::string unit =
      "[Unit]\nDescription=File sync\n\n[Service]\nExecStart=-/opt/sync/bin/syncd --serve /srv/data\n"
      "ExecStart=/bin/false\nRestart=always\n";
  EXPECT_EQ(launchItemOfUnit(unit, "/home/me/.config/systemd/user/sync.service", true),
            (LaunchItem{"File sync", "/opt/sync/bin/syncd", "/srv/data", true, true, false}));
  EXPECT_EQ(launchItemOfUnit("[Service]\nExecStart=tool\n", "/x/tool.service", false),
            (LaunchItem{"tool", "tool", std::nullopt, false, false, false}));
}

TEST(CheckupFileParsers, AptSettingsSayWhatUpdatesItself) {
  const auto lastCheck = std::optional<Date>(parsedNoon);
  struct UpdatesCase {
    std::string settings;
    bool upgrader;
    std::optional<bool> check;
    std::optional<bool> download;
    std::optional<bool> security;
  };
  for (const auto& c : std::vector<UpdatesCase>{
           {"APT::Periodic::Update-Package-Lists \"1\";\nAPT::Periodic::Unattended-Upgrade \"1\";\n", true, true,
            std::nullopt, true},
           // The setting installs nothing without unattended-upgrades.
           {"APT::Periodic::Unattended-Upgrade \"1\";\n", false, std::nullopt, std::nullopt, false},
           // A later file wins.
           {"APT::Periodic::Unattended-Upgrade \"1\";\nAPT::Periodic::Unattended-Upgrade \"0\";\n", true, std::nullopt,
            std::nullopt, false},
           {"APT::Periodic::Download-Upgradeable-Packages \"always\";\nAPT::Periodic::Update-Package-Lists "
            "\"daily\";\n",
            true, std::nullopt, true, std::nullopt},
           {"", true, std::nullopt, std::nullopt, std::nullopt}}) {
    const auto updates = softwareUpdates(c.settings, c.upgrader, lastCheck);
    EXPECT_EQ(updates.automaticCheck, c.check) << c.settings;
    EXPECT_EQ(updates.automaticDownload, c.download) << c.settings;
    EXPECT_EQ(updates.installsSecurity, c.security) << c.settings;
    // apt cannot say what waits without being run, nor installs a new release by itself.
    EXPECT_EQ(updates.waiting, std::nullopt);
    EXPECT_EQ(updates.installsMacOS, std::nullopt);
    EXPECT_EQ(updates.lastCheck, lastCheck);
  }
}

TEST(CheckupFileParsers, WakeReasonsAreWorded) {
  const std::string hundred(100, 'Q');
  for (const auto& [reason, wording] : std::vector<std::pair<std::string, std::string>>{
           {"UserActivity Assertion", "You woke it"},
           {"lid usb", "You woke it"},
           {"rtc/maintenance", "Scheduled maintenance"},
           {"IR-PCI-MSI 327680-edge xhci_hcd", "A USB device"},
           {"bt.hci", "A Bluetooth device"},
           {"AC power", "Power or the charger"},
           {"rtc0", "A timer set by macOS or an app"},
           {"push", "A notification"},
           {"", "Other: "},
           {hundred, "Other: " + hundred.substr(0, 60)},
           {std::string(59, 'x') + "é€", "Other: " + std::string(59, 'x') + "é"}}) {
    EXPECT_EQ(wakeWords(reason), wording) << reason;
  }
}

}  // namespace
}  // namespace ostrin::vitals::CheckupParsers
