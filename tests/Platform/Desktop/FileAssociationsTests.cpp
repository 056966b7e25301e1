#include "Platform/Desktop/FileAssociations.hpp"

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

DesktopEntry entry(const std::string& id, std::vector<std::string> types = {}) {
  DesktopEntry made;
  made.id = id;
  made.name = id;
  made.exec = id;
  made.mimeTypes = std::move(types);
  return made;
}

TEST(FileAssociations, NamesGiveTheirTypeByGlobWeightAndLength) {
  const auto globs = readMimeGlobs(
      "# comment\n50:application/pdf:*.pdf\n50:application/x-compressed-tar:*.tar.gz\n"
      "50:application/gzip:*.gz\n50:text/x-readme:README\n60:text/x-csrc:*.c:cs\n50:text/x-c++src:*.C:cs\n"
      "not a line\n");
  ASSERT_EQ(globs.size(), 6u);
  struct Case {
    std::string name;
    std::optional<std::string> type;
  };
  const std::vector<Case> cases{
      {"Report.PDF", "application/pdf"}, {"backup.tar.gz", "application/x-compressed-tar"},
      {"notes.gz", "application/gzip"},  {"README", "text/x-readme"},
      {"main.c", "text/x-csrc"},         {"main.C", "text/x-c++src"},
      {"data.xyz", std::nullopt},        {"Makefile", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(mimeTypeForName(c.name, globs), c.type) << c.name;
}

TEST(FileAssociations, TheDefaultAppComesFromTheListsThenTheEntries) {
  const std::vector<DesktopEntry> entries{entry("evince.desktop", {"application/pdf"}),
                                          entry("okular.desktop", {"application/pdf"}),
                                          entry("gedit.desktop", {"text/plain"}), entry("vlc.desktop")};
  const auto personal = readMimeApps(
      "[Default Applications]\napplication/pdf=missing.desktop;okular.desktop;\n"
      "[Removed Associations]\ntext/plain=gedit.desktop\n");
  const auto system = readMimeApps(
      "[Default Applications]\napplication/pdf=evince.desktop\n[Added Associations]\nvideo/mp4=vlc.desktop;\n");
  EXPECT_EQ(personal.defaults.at("application/pdf"),
            (std::vector<std::string>{"missing.desktop", "okular.desktop"}));

  struct Case {
    std::string type;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases{
      {"application/pdf", "okular.desktop"},
      {"video/mp4", "vlc.desktop"},
      {"text/plain", std::nullopt},
      {"image/png", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = defaultEntryForType(c.type, {personal, system}, entries);
    EXPECT_EQ(found ? std::optional<std::string>(found->id) : std::nullopt, c.expected) << c.type;
  }
  const auto pdfApps = entriesForType("application/pdf", {personal, system}, entries);
  ASSERT_EQ(pdfApps.size(), 2u);
  EXPECT_EQ(pdfApps[0].id, "okular.desktop");
  EXPECT_EQ(pdfApps[1].id, "evince.desktop");
}

}  // namespace
}  // namespace ostrin::platform
