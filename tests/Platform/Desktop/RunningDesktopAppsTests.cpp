#include "Platform/Desktop/RunningDesktopApps.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace ostrin::platform {
namespace {

using namespace std::string_literals;

DesktopEntry entry(const std::string& id, const std::string& exec) {
  DesktopEntry made;
  made.id = id;
  made.name = id;
  made.exec = exec;
  return made;
}

TEST(RunningDesktopApps, LaunchEnvironmentCountsOnlyForTheProcessItNames) {
  const std::string environment =
      "HOME=/home/ana\0GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/org.gnome.Gedit.desktop\0"
      "GIO_LAUNCHED_DESKTOP_FILE_PID=4711\0"s;
  EXPECT_EQ(launchedEntryFile(environment, 4711), "org.gnome.Gedit.desktop");
  EXPECT_EQ(launchedEntryFile(environment, 4712), std::nullopt);
  EXPECT_EQ(launchedEntryFile("HOME=/home/ana\0"s, 1), std::nullopt);
}

TEST(RunningDesktopApps, SystemdUnitsNameTheirApp) {
  const std::vector<std::string> ids{"org.gnome.Gedit.desktop", "org.gnome.Gedit.Extra.desktop", "org.gimp.GIMP.desktop",
                                     "org.kde.kate.desktop", "my-app.desktop"};
  struct Case {
    std::string cgroup;
    std::optional<std::string> id;
  };
  const std::vector<Case> cases{
      {"0::/user.slice/user-1000.slice/user@1000.service/app.slice/app-gnome-org.gnome.Gedit-4711.scope\n",
       "org.gnome.Gedit.desktop"},
      {"0::/user.slice/app.slice/app-gnome-org.gnome.Gedit.Extra-1.scope\n", "org.gnome.Gedit.Extra.desktop"},
      {"0::/user.slice/app.slice/app-flatpak-org.gimp.GIMP-12.scope\n", "org.gimp.GIMP.desktop"},
      {"0::/user.slice/app.slice/app-org.kde.kate@ab12.service\n", "org.kde.kate.desktop"},
      {"0::/user.slice/app.slice/app-gnome-my\\x2dapp-3.scope\n", "my-app.desktop"},
      {"0::/user.slice/app.slice/app-gnome-org.gnome.Gedited-3.scope\n", std::nullopt},
      {"0::/user.slice/session-2.scope\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(entryIdOfCgroup(c.cgroup, ids), c.id) << c.cgroup;
}

TEST(RunningDesktopApps, ProcessesAreMappedToEntriesAndAnAppsOwnChildrenCountOnce) {
  TemporaryFolder proc;
  const auto user = static_cast<std::uint32_t>(::getuid());
  const auto process = [&](int pid, int parent, const std::string& command, std::uint32_t owner,
                           const std::string& environment = "", const std::string& cgroup = "") {
    const std::string folder = std::to_string(pid) + "/";
    proc.file(folder + "status",
              "PPid:\t" + std::to_string(parent) + "\nUid:\t" + std::to_string(owner) + "\t0\t0\t0\n");
    proc.file(folder + "cmdline", command + std::string(1, '\0'));
    proc.file(folder + "environ", environment);
    proc.file(folder + "cgroup", cgroup);
  };
  process(100, 1, "/usr/lib/firefox/firefox", user);
  process(101, 100, "/usr/lib/firefox/firefox", user);
  process(200, 1, "/usr/bin/python3", user,
          "GIO_LAUNCHED_DESKTOP_FILE=/usr/share/applications/notes.desktop\0GIO_LAUNCHED_DESKTOP_FILE_PID=200\0"s);
  process(300, 1, "/app/bin/gimp", user, "", "0::/app.slice/app-flatpak-org.gimp.GIMP-9.scope\n");
  process(400, 1, "/usr/lib/firefox/firefox", user + 1);
  process(500, 1, "/usr/bin/bash", user);
  proc.file("self/status", "PPid:\t1\nUid:\t0\n");

  const std::vector<DesktopEntry> entries{entry("firefox.desktop", "firefox %u"),
                                          entry("notes.desktop", "python3 /opt/notes.py"),
                                          entry("org.gimp.GIMP.desktop", "flatpak run org.gimp.GIMP")};
  const auto apps = runningDesktopApps(proc.path(), user, entries);
  ASSERT_EQ(apps.size(), 3u);
  EXPECT_EQ(apps[0].pid, 100);
  EXPECT_EQ(apps[0].entry.id, "firefox.desktop");
  EXPECT_EQ(apps[1].pid, 200);
  EXPECT_EQ(apps[1].entry.id, "notes.desktop");
  EXPECT_EQ(apps[2].pid, 300);
  EXPECT_EQ(apps[2].entry.id, "org.gimp.GIMP.desktop");
  EXPECT_TRUE(runningDesktopApps(proc / "missing", user, entries).empty());
}

}  // namespace
}  // namespace ostrin::platform
