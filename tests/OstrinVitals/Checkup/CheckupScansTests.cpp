#include "../../Platform/TemporaryFolder.hpp"
#include "OstrinVitals/Checkup/CheckupReader.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace ostrin::vitals {
namespace {

using platform::TemporaryFolder;
using namespace std::chrono_literals;
using Agent = CheckupReader::Agent;
using Place = CheckupReader::Agent::Place;

const Date scanNoon = std::chrono::sys_days{std::chrono::year{2026} / 12 / 17} + 12h;
const Date scanCutOff = scanNoon - std::chrono::hours(24 * 30);

void stampFile(const std::string& path, Date when) {
  const auto seconds = std::chrono::system_clock::to_time_t(when);
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::vector<std::string> reportPaths(const std::vector<CheckupReader::Report>& reports) {
  std::vector<std::string> paths;
  for (const auto& report : reports) paths.push_back(report.path);
  return paths;
}

TEST(CheckupScans, ReportsAreRegularFilesFromTheCutOffOn) {
  TemporaryFolder folder;
  const auto crash = folder / "crash";
  stampFile(folder.file("crash/_usr_bin_gedit.1000.crash", "\n\nProblemType: Crash\nDate: today\n"), scanNoon - 1h);
  stampFile(folder.file("crash/_usr_bin_apt.0.crash", "ProblemType: Package\n"), scanNoon - 1h);
  // Exactly at the cut-off counts; a second before it does not.
  stampFile(folder.file("crash/_opt_a_edge.1000.crash", "ProblemType: Crash\n"), scanCutOff);
  stampFile(folder.file("crash/_opt_a_old.1000.crash", "ProblemType: Crash\n"), scanCutOff - 1s);
  // A pipe is never opened, and a link never followed, whatever its name.
  ASSERT_EQ(::mkfifo((crash + "/_usr_bin_pipe.1000.crash").c_str(), 0600), 0);
  platform::makeLinkAt(crash + "/_usr_bin_link.1000.crash", crash + "/_usr_bin_gedit.1000.crash");
  folder.folder("crash/_usr_bin_folder.1000.crash");
  // A kernel crash kdump kept, in a folder named by its minute.
  stampFile(folder.file("crash/202612170300/dmesg.202612170300", "[ 1.0] Kernel panic"), scanNoon - 9h);
  stampFile(folder.file("crash/notes/dmesg.1", "x"), scanNoon - 9h);

  const auto reports = CheckupReader::readReports({crash, folder / "missing"}, scanCutOff);
  ASSERT_TRUE(reports);
  EXPECT_EQ(reportPaths(*reports),
            (std::vector<std::string>{crash + "/202612170300/dmesg.202612170300", crash + "/_opt_a_edge.1000.crash",
                                      crash + "/_usr_bin_gedit.1000.crash"}));
  EXPECT_EQ((*reports)[0].kind, CheckupParsers::ReportKind::panic);
  EXPECT_EQ((*reports)[2].app, "gedit");
  EXPECT_EQ((*reports)[2].date, scanNoon - 1h);
  // No folder that could be listed says nothing of crashes; an empty one says none.
  EXPECT_FALSE(CheckupReader::readReports({folder / "missing"}, scanCutOff));
  folder.folder("empty");
  EXPECT_EQ(CheckupReader::readReports({folder / "empty"}, scanCutOff), std::vector<CheckupReader::Report>());
}

TEST(CheckupScans, StartupItemsComeByPlaceThenName) {
  TemporaryFolder folder;
  const auto home = folder / "home";
  const auto etc = folder / "etc";
  const auto bin = folder.folder("bin");
  folder.file("bin/syncd", "#!/bin/sh\n");
  folder.file("home/.config/autostart/b.desktop", "[Desktop Entry]\nName=Bee\nExec=syncd\n");
  folder.file("home/.config/autostart/B.desktop", "[Desktop Entry]\nName=Big Bee\nExec=" + bin + "/syncd --now\n");
  folder.file("home/.config/autostart/a.desktop", "[Desktop Entry]\nName=Gone\nExec=/nowhere/tool\n");
  folder.file("home/.config/autostart/notes.txt", "not an item");
  // The person's own file of a name turns everyone's of that name off.
  folder.file("home/.config/autostart/shared.desktop", "[Desktop Entry]\nName=Shared\nExec=syncd\nHidden=true\n");
  folder.file("etc/xdg/autostart/shared.desktop", "[Desktop Entry]\nName=Shared\nExec=syncd\n");
  folder.file("etc/xdg/autostart/other.desktop", "[Desktop Entry]\nName=Other\n");
  folder.file("home/.config/systemd/user/sync.service", "[Service]\nExecStart=syncd\nRestart=always\n");
  platform::makeLinkAt(home + "/.config/systemd/user/default.target.wants/sync.service", "../sync.service");
  folder.file("home/.config/systemd/user/idle.service", "[Service]\nExecStart=syncd\n");
  // A link in place of an item is not read.
  platform::makeLinkAt(home + "/.config/autostart/link.desktop", home + "/.config/autostart/b.desktop");

  const auto places = CheckupReader::agentPlaces(home, etc);
  ASSERT_EQ(places.size(), 4U);
  EXPECT_EQ(places[2], (std::pair<std::string, Place>{etc + "/xdg/autostart", Place::everyone}));
  const auto agents = CheckupReader::readAgents(places, {bin});
  std::vector<std::string> files;
  for (const auto& agent : agents) files.push_back(agent.file.substr(folder.path().size()));
  EXPECT_EQ(files,
            (std::vector<std::string>{"/home/.config/autostart/B.desktop", "/home/.config/autostart/a.desktop",
                                      "/home/.config/autostart/b.desktop", "/home/.config/autostart/shared.desktop",
                                      "/home/.config/systemd/user/idle.service",
                                      "/home/.config/systemd/user/sync.service", "/etc/xdg/autostart/other.desktop"}));
  // A program named bare is looked for in the program folders; no signer
  // can be read of it on this system.
  EXPECT_EQ(agents[2].item.program, bin + "/syncd");
  EXPECT_TRUE(agents[2].programExists);
  EXPECT_EQ(agents[2].signer, std::nullopt);
  EXPECT_FALSE(agents[1].programExists);
  EXPECT_EQ(agents[1].item.program, "/nowhere/tool");
  EXPECT_TRUE(agents[3].item.disabled);
  EXPECT_FALSE(agents[4].item.runsAtLoad);
  EXPECT_TRUE(agents[5].item.runsAtLoad);
  EXPECT_TRUE(agents[5].item.keepsAlive);
  EXPECT_EQ(agents[6].item.program, std::nullopt);
  EXPECT_FALSE(agents[6].programExists);
  EXPECT_EQ(agents[6].place, Place::everyone);
}

TEST(CheckupScans, TheLastWakeIsTheInterruptThatWokeIt) {
  TemporaryFolder folder;
  const platform::ReadingRoots roots{folder / "proc", folder / "sys"};
  folder.file("proc/interrupts",
              "           CPU0       CPU1\n"
              "  1:          9          0   IO-APIC    1-edge      i8042\n"
              "127:        100          3   IR-PCI-MSI 327680-edge      xhci_hcd\n");
  EXPECT_EQ(CheckupReader::lastWakeReason(roots), std::nullopt);
  folder.file("sys/power/pm_wakeup_irq", "127\n");
  EXPECT_EQ(CheckupReader::lastWakeReason(roots), "IR-PCI-MSI 327680-edge xhci_hcd");
  folder.file("sys/power/pm_wakeup_irq", "5\n");
  EXPECT_EQ(CheckupReader::lastWakeReason(roots), std::nullopt);
}

TEST(CheckupScans, UpdateSettingsComeFromAptsFilesAndStamps) {
  TemporaryFolder folder;
  const auto etc = folder / "etc";
  const auto state = folder / "var";
  auto updates = CheckupReader::readSoftwareUpdate(etc, state);
  EXPECT_EQ(updates, CheckupParsers::Updates{});
  folder.file("etc/apt/apt.conf.d/20auto-upgrades",
              "APT::Periodic::Update-Package-Lists \"1\";\nAPT::Periodic::Unattended-Upgrade \"1\";\n");
  folder.file("etc/apt/apt.conf.d/99off", "APT::Periodic::Update-Package-Lists \"0\";\n");
  stampFile(folder.file("var/apt/periodic/update-success-stamp"), scanNoon - 3h);
  updates = CheckupReader::readSoftwareUpdate(etc, state);
  EXPECT_EQ(updates.automaticCheck, false);
  // Set, but nothing installed to act on it.
  EXPECT_EQ(updates.installsSecurity, false);
  EXPECT_EQ(updates.lastCheck, scanNoon - 3h);
  folder.file("var/dpkg/info/unattended-upgrades.list", "/usr/bin/unattended-upgrade\n");
  EXPECT_EQ(CheckupReader::readSoftwareUpdate(etc, state).installsSecurity, true);
}

}  // namespace
}  // namespace ostrin::vitals
