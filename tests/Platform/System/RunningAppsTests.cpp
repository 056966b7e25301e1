#include "Platform/System/RunningApps.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::platform {
namespace {

struct EntryCase {
  std::string label;
  std::string text;
  std::string language;
  std::optional<DesktopApp> expected;
};

TEST(RunningApps, DesktopEntriesGiveShownGraphicalAppsWithTheirNames) {
  const std::string editor =
      "[Desktop Entry]\nType=Application\nName=Text Editor\nName[de]=Texteditor\nName[sr@latin]=Uređivač\n"
      "Name[pt_BR]=Editor de Texto\nExec=/usr/bin/gedit %U\n"
      "[Desktop Action new-window]\nName=New Window\nExec=other --new-window\n";
  const std::vector<EntryCase> cases{
      {"plain name", editor, "", DesktopApp{"Text Editor", "gedit"}},
      {"language only", editor, "de_DE.UTF-8", DesktopApp{"Texteditor", "gedit"}},
      {"country first", editor, "pt_BR.UTF-8", DesktopApp{"Editor de Texto", "gedit"}},
      {"modifier", editor, "sr_RS@latin", DesktopApp{"Uređivač", "gedit"}},
      {"C locale", editor, "C", DesktopApp{"Text Editor", "gedit"}},
      {"env and settings skipped", "[Desktop Entry]\nType=Application\nName=Mail\nExec=env GDK_BACKEND=x11 thunderbird\n",
       "", DesktopApp{"Mail", "thunderbird"}},
      {"quoted program with spaces",
       "[Desktop Entry]\nType = Application\nName=My\\sApp\nExec=\"/opt/My App/bin/my \\\"app\\\"\" %f\n", "",
       DesktopApp{"My App", "my \"app\""}},
      {"try exec when no exec", "[Desktop Entry]\nType=Application\nName=Viewer\nTryExec=/usr/bin/eog\n", "",
       DesktopApp{"Viewer", "eog"}},
      {"not an application", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n", "", std::nullopt},
      {"kept out of menus", "[Desktop Entry]\nType=Application\nName=Helper\nExec=helper\nNoDisplay=true\n", "",
       std::nullopt},
      {"hidden", "[Desktop Entry]\nType=Application\nName=Gone\nExec=gone\nHidden=true\n", "", std::nullopt},
      {"runs in a terminal", "[Desktop Entry]\nType=Application\nName=htop\nExec=htop\nTerminal=true\n", "",
       std::nullopt},
      {"a shell would match every script", "[Desktop Entry]\nType=Application\nName=Run\nExec=sh -c \"run\"\n", "",
       std::nullopt},
      {"no program", "[Desktop Entry]\nType=Application\nName=Empty\n", "", std::nullopt},
      {"keys outside the entry group", "[Other]\nType=Application\nName=X\nExec=x\n", "", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(readDesktopEntry(c.text, c.language), c.expected) << c.label;
}

TEST(RunningApps, ProcessFilesAreReadForParentUserAndProgram) {
  EXPECT_EQ(readProcessStatus("Name:\tgedit\nUmask:\t0022\nState:\tS (sleeping)\nPid:\t4242\nPPid:\t1200\n"
                              "Uid:\t1000\t1000\t1000\t1000\nGid:\t1000\t1000\t1000\t1000\n"),
            (ProcessStatus{1200, 1000}));
  EXPECT_EQ(readProcessStatus("Name:\tgedit\nPPid:\t1200\n"), std::nullopt);
  EXPECT_EQ(readProcessStatus("Uid:\tx\nPPid:\t1\n"), std::nullopt);
  EXPECT_EQ(commandProgram(std::string_view("/usr/lib/firefox/firefox\0-contentproc\0", 38)), "firefox");
  EXPECT_EQ(commandProgram("gedit"), "gedit");
  EXPECT_EQ(commandProgram(""), "");
}

class RunningAppsOverSamples : public testing::Test {
 protected:
  RunningAppsOverSamples() {
    entry("user", "gedit.desktop", "Type=Application\nName=My Editor\nExec=gedit\n");
    entry("user", "thunderbird.desktop", "Type=Application\nName=Mail\nExec=thunderbird\nHidden=true\n");
    entry("system", "gedit.desktop", "Type=Application\nName=Text Editor\nExec=gedit\n");
    entry("system", "firefox.desktop", "Type=Application\nName=Firefox\nExec=firefox %u\n");
    entry("system", "thunderbird.desktop", "Type=Application\nName=Thunderbird\nExec=thunderbird\n");
    entry("system", "nameless.desktop", "Type=Application\nName=\nExec=nameless\n");
    process(100, 1, 1000, "/usr/bin/gedit", "gedit");
    process(101, 1, 1000, "/usr/lib/firefox/firefox", "/usr/lib/firefox/firefox");
    // Firefox's own helper processes are parts of the app, not more apps.
    process(102, 101, 1000, "/usr/lib/firefox/firefox", "/usr/lib/firefox/firefox\0-contentproc");
    // A second window of the editor started from elsewhere is a second app.
    process(103, 1, 1000, "", "gedit");
    process(104, 1, 0, "/usr/lib/firefox/firefox", "firefox");
    process(105, 1, 1000, "/usr/bin/thunderbird", "thunderbird");
    process(106, 1, 1000, "/usr/bin/nameless", "nameless");
    process(107, 1, 1000, "/usr/bin/bash", "bash");
    folder.file("proc/self/status", "PPid:\t1\nUid:\t1000\n");
  }

  void entry(const std::string& place, const std::string& name, const std::string& body) {
    folder.file(place + "/" + name, "[Desktop Entry]\n" + body);
  }
  void process(int pid, int parent, int user, const std::string& executable, std::string_view commandLine) {
    const std::string base = "proc/" + std::to_string(pid);
    folder.file(base + "/status",
                "PPid:\t" + std::to_string(parent) + "\nUid:\t" + std::to_string(user) + "\t0\t0\t0\n");
    folder.file(base + "/cmdline", std::string(commandLine) + std::string(1, '\0'));
    if (!executable.empty()) std::filesystem::create_symlink(executable, folder / (base + "/exe"));
  }
  RunningAppSources sources() const { return {folder / "proc", {folder / "user", folder / "system"}, "", 1000}; }

  TemporaryFolder folder;
};

TEST_F(RunningAppsOverSamples, NamesEachRunningAppOfThisUserOncePerMainProcess) {
  EXPECT_EQ(runningAppNames(sources()), (std::vector<std::string>{"Firefox", "My Editor", "My Editor"}));
}

TEST_F(RunningAppsOverSamples, NothingWhenTheProcessFolderCannotBeRead) {
  auto missing = sources();
  missing.processes = folder / "no-proc";
  EXPECT_TRUE(runningAppNames(missing).empty());
}

}  // namespace
}  // namespace ostrin::platform
