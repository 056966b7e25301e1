#include "Platform/Desktop/DesktopEntries.hpp"

#include "TemporaryFolder.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

std::string entryText(const std::string& name, const std::string& exec, const std::string& more = "") {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n" + more;
}

TEST(DesktopEntries, EntriesGiveNameProgramAndTypes) {
  const auto editor = readApplicationEntry(
      entryText("Text Editor", "gedit %U", "Name[de]=Texteditor\nMimeType=text/plain;text/x-c\\;odd;\n"), "de_DE.UTF-8");
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->name, "Texteditor");
  EXPECT_EQ(editor->exec, "gedit %U");
  EXPECT_EQ(editor->mimeTypes, (std::vector<std::string>{"text/plain", "text/x-c;odd"}));

  struct Case {
    std::string label;
    std::string text;
  };
  const std::vector<Case> refused{
      {"a link", "[Desktop Entry]\nType=Link\nName=Site\nURL=https://example.com\n"},
      {"kept out of menus", entryText("Helper", "helper", "NoDisplay=true\n")},
      {"hidden", entryText("Gone", "gone", "Hidden=true\n")},
      {"runs in a terminal", entryText("htop", "htop", "Terminal=true\n")},
      {"nothing to run", "[Desktop Entry]\nType=Application\nName=Empty\n"},
      {"no name", "[Desktop Entry]\nType=Application\nExec=x\n"},
  };
  for (const auto& c : refused) EXPECT_EQ(readApplicationEntry(c.text, ""), std::nullopt) << c.label;
}

TEST(DesktopEntries, InstalledEntriesAreKnownByIdAndTheFirstFolderWins) {
  TemporaryFolder home;
  home.file("user/applications/org.gnome.Gedit.desktop", entryText("My Gedit", "gedit"));
  home.file("user/applications/org.gnome.Maps.desktop", entryText("Maps", "maps", "Hidden=true\n"));
  home.file("system/applications/org.gnome.Gedit.desktop", entryText("Text Editor", "gedit"));
  home.file("system/applications/org.gnome.Maps.desktop", entryText("Maps", "gnome-maps"));
  home.file("system/applications/kde/kate.desktop", entryText("Kate", "kate %U"));
  home.file("system/applications/.hidden.desktop", entryText("Secret", "secret"));
  home.file("system/applications/notes.txt", "not an entry");

  const auto entries = installedEntries(
      {{home / "user/applications", false}, {home / "missing", true}, {home / "system/applications", true}}, "");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].id, "kde-kate.desktop");
  EXPECT_EQ(entries[0].path, home / "system/applications/kde/kate.desktop");
  EXPECT_TRUE(entries[0].isSystem);
  EXPECT_EQ(entries[1].id, "org.gnome.Gedit.desktop");
  EXPECT_EQ(entries[1].name, "My Gedit");
  EXPECT_FALSE(entries[1].isSystem);
}

TEST(DesktopEntries, LaunchArgumentsExpandFieldCodesWithoutAShell) {
  DesktopEntry entry;
  entry.name = "Viewer";
  entry.path = "/usr/share/applications/viewer.desktop";
  struct Case {
    std::string exec;
    std::vector<std::string> files;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"viewer %U", {"/a b.pdf", "/c.pdf"}, {"viewer", "/a b.pdf", "/c.pdf"}},
      {"viewer %f", {"/a b.pdf", "/c.pdf"}, {"viewer", "/a b.pdf"}},
      {"viewer %F", {}, {"viewer"}},
      {"viewer --file=%f", {"/x;rm -rf ~"}, {"viewer", "--file=/x;rm -rf ~"}},
      {"viewer %i %c %k 100%%", {}, {"viewer", "Viewer", "/usr/share/applications/viewer.desktop", "100%"}},
      {"\"/opt/My App/viewer\" %u", {"/d.txt"}, {"/opt/My App/viewer", "/d.txt"}},
      {"", {"/d.txt"}, {}},
  };
  for (const auto& c : cases) {
    entry.exec = c.exec;
    EXPECT_EQ(launchArguments(entry, c.files), c.expected) << c.exec;
  }
}

}  // namespace
}  // namespace ostrin::platform
