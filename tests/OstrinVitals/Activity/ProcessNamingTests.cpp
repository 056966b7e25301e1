#include "OstrinVitals/Activity/ProcessNaming.hpp"

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

ProcessRow namingRow(std::int32_t pid, std::optional<std::int32_t> parent, std::string name, ProcessKind kind,
                     std::optional<std::string> app = std::nullopt) {
  ProcessRow row;
  row.pid = pid;
  row.parent = parent;
  row.name = std::move(name);
  row.kind = kind;
  row.app = std::move(app);
  row.isOwn = true;
  row.user = "ada";
  return row;
}

TEST(ProcessNaming, NamesAProcessByItsProgramElseTheKernelsNameElseItsNumber) {
  EXPECT_EQ(processName(12, std::string("/usr/lib/firefox/firefox-bin"), "firefox-bin"), "firefox-bin");
  // The kernel keeps only 15 bytes of a name; the program's path has it whole.
  EXPECT_EQ(processName(12, std::string("/opt/tools/language-server-main"), "language-server"),
            "language-server-main");
  EXPECT_EQ(processName(12, std::nullopt, "kworker/0:1"), "kworker/0:1");
  EXPECT_EQ(processName(12, std::nullopt, ""), "Process 12");
}

TEST(ProcessNaming, ABackgroundRowKeepsItsAppOnlyUnderThatAppsRow) {
  std::vector<ProcessRow> rows{
      namingRow(100, 1, "Editor", ProcessKind::app, "Editor"),
      namingRow(101, 100, "helper", ProcessKind::background, "Editor"),
      namingRow(102, 101, "grandchild", ProcessKind::background, "Editor"),
      namingRow(200, 1, "stray", ProcessKind::background, "Editor"),
      namingRow(300, 1, "Other", ProcessKind::app, "Other"),
      namingRow(301, 300, "mislabelled", ProcessKind::background, "Editor"),
  };
  attributeApps(rows);
  EXPECT_EQ(rows[1].app, "Editor");
  EXPECT_EQ(rows[2].app, "Editor");
  EXPECT_FALSE(rows[3].app);
  EXPECT_EQ(rows[4].app, "Other");
  EXPECT_FALSE(rows[5].app);
  EXPECT_EQ(rows[5].name, "mislabelled");
}

TEST(ProcessNaming, HidesTheApplicationsOwnChildrenButThoseItKeeps) {
  const std::int32_t me = 50;
  std::vector<ProcessRow> rows{
      namingRow(1, std::nullopt, "init", ProcessKind::system), namingRow(50, 1, "ostrin", ProcessKind::background),
      namingRow(60, 50, "reader", ProcessKind::background),   namingRow(61, 60, "its child", ProcessKind::background),
      namingRow(70, 50, "stand-in", ProcessKind::background), namingRow(71, 70, "stand-in child", ProcessKind::background),
      namingRow(80, 1, "shell", ProcessKind::background),
  };
  const auto parents = parentMap(rows);
  EXPECT_TRUE(descendsFromApp(61, me, parents));
  EXPECT_TRUE(descendsFromApp(me, me, parents));
  EXPECT_FALSE(descendsFromApp(80, me, parents));
  dropAppDescendants(rows, me, {70}, parents);
  std::vector<std::int32_t> left;
  for (const auto& row : rows) left.push_back(row.pid);
  EXPECT_EQ(left, (std::vector<std::int32_t>{1, 50, 70, 71, 80}));
}

TEST(ProcessNaming, SaysWhatAProcessIsByItsKind) {
  auto row = namingRow(5, 1, "Editor", ProcessKind::app);
  EXPECT_EQ(aboutText(row, std::nullopt), "Editor, an app.");
  EXPECT_EQ(aboutText(row, "Example Ltd"), "Editor, an app by Example Ltd.");
  row = namingRow(6, 5, "helper", ProcessKind::background, "Editor");
  EXPECT_EQ(aboutText(row, std::nullopt), "Part of Editor: it works in the background for it.");
  row.app.reset();
  EXPECT_EQ(aboutText(row, std::nullopt), "A background program. Its code signature names no maker.");
  row.kind = ProcessKind::system;
  EXPECT_EQ(aboutText(row, std::nullopt), "Part of macOS, running for you.");
  row.isOwn = false;
  row.user = "root";
  EXPECT_EQ(aboutText(row, std::nullopt), "Part of macOS, running as root.");
}

TEST(ProcessNaming, ReadsTheBootTimeAndTheEffectiveUser) {
  EXPECT_EQ(parseBootTime("cpu  1 2 3\nbtime 1700000000\nprocesses 9\n"), Date(std::chrono::seconds(1700000000)));
  EXPECT_FALSE(parseBootTime("cpu  1 2 3\n"));
  EXPECT_EQ(parseEffectiveUser("Name:\tx\nUid:\t1000\t0\t0\t0\n"), 0U);
  EXPECT_FALSE(parseEffectiveUser("Name:\tx\n"));
  const Date boot(std::chrono::seconds(1000));
  EXPECT_FALSE(startDate(std::nullopt, 5));
  EXPECT_EQ(startDate(boot, 0), boot);
  EXPECT_LT(*startDate(boot, 1), *startDate(boot, 2));
}

}  // namespace
}  // namespace ostrin::vitals
