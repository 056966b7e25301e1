#include "FakeTools.hpp"
#include "FixtureFolder.hpp"

#include "OstrinEngine/Judgement/RenameByDate.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace ostrin::engine {
namespace {

using namespace fakes;

class RenameByDateTest : public testing::Test {
 protected:
  void SetUp() override {
    home.folder("Downloads");
    home.folder("Archive");
  }
  // A file changed last on 1 May 2024 at 10:22:03 UTC and the given seconds.
  std::string fileAt(const std::string& relative, int extraSeconds = 0) const {
    using namespace std::chrono;
    const std::string path = home.file(relative, "x");
    const auto when = sys_days{year{2024} / May / 1} + hours{10} + minutes{22} + seconds{3 + extraSeconds};
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::from_sys(when));
    return path;
  }
  Compiled moveOf(const std::vector<std::string>& paths, JSONValue folder) const {
    JSONValue::Array list;
    for (const auto& path : paths) list.emplace_back(path);
    return Compiled{move, ToolCall{"move_files", {{"paths", JSONValue(list)}, {"to_folder", std::move(folder)}}}, 0,
                    std::nullopt};
  }
  std::vector<std::string> newNames(const FilePlan& plan) const {
    std::vector<std::string> names;
    for (const auto& step : plan.compiled) {
      if (step.call.tool == "rename_item") names.push_back(*step.call.arguments.at("new_name").stringValue());
    }
    return names;
  }

  FixtureFolder home;
  std::shared_ptr<Tool> move = toolNamed("move_files", {});
  std::shared_ptr<Tool> rename = toolNamed("rename_item", {});
  const TimeZone utc{"UTC"};
};

TEST_F(RenameByDateTest, NamesEachFileByItsDateWithoutTakingANameTwice) {
  home.file("Archive/2024-05-01 10.22.03.jpg", "there before");
  FilePlan plan;
  plan.compiled = {moveOf({fileAt("Downloads/a.jpg"), fileAt("Downloads/b.jpg"), fileAt("Downloads/notes"),
                           home / "Downloads/missing.jpg"},
                          JSONValue(home / "Archive"))};
  plan = renameByDate(rename, std::move(plan), utc);
  EXPECT_EQ(newNames(plan), (std::vector<std::string>{"2024-05-01 10.22.03 2.jpg", "2024-05-01 10.22.03 3.jpg",
                                                      "2024-05-01 10.22.03"}));
  ASSERT_EQ(plan.compiled.size(), 4u);
  const Compiled& first = plan.compiled[1];
  EXPECT_EQ(first.task, 0);
  EXPECT_EQ(*first.call.arguments.at("path").stringValue(), home / "Archive/a.jpg");
  ASSERT_TRUE(first.expected);
  EXPECT_EQ(first.expected->front().path, home / "Archive/2024-05-01 10.22.03 2.jpg");
  EXPECT_EQ(first.expected->front().summary, "Rename a.jpg to 2024-05-01 10.22.03 2.jpg");
  EXPECT_EQ(plan.answers, std::vector<std::string>{"Named them by its date: 2024-05-01 10.22.03 2.jpg, "
                                                   "2024-05-01 10.22.03 3.jpg and 2024-05-01 10.22.03. Undo puts "
                                                   "every name back."});
}

TEST_F(RenameByDateTest, SaysHowManyMorePastFour) {
  std::vector<std::string> paths;
  for (int i = 0; i < 6; ++i) paths.push_back(fileAt("Downloads/" + std::to_string(i) + ".png", i));
  FilePlan plan;
  plan.compiled = {moveOf(paths, JSONValue(home / "Archive"))};
  plan = renameByDate(rename, std::move(plan), utc);
  EXPECT_EQ(plan.answers, std::vector<std::string>{"Named them by its date: 2024-05-01 10.22.03.png, "
                                                   "2024-05-01 10.22.04.png, 2024-05-01 10.22.05.png and "
                                                   "2024-05-01 10.22.06.png and 2 more. Undo puts every name back."});
}

TEST_F(RenameByDateTest, LeavesAPlanItCannotNameAsItWas) {
  FilePlan plan;
  plan.compiled = {moveOf({fileAt("Downloads/a.jpg")}, JSONValue(3))};
  EXPECT_TRUE(newNames(renameByDate(rename, plan, utc)).empty());
  EXPECT_TRUE(renameByDate(rename, plan, utc).answers.empty());
  plan.compiled = {moveOf({fileAt("Downloads/a.jpg")}, JSONValue(home / "Archive"))};
  EXPECT_EQ(renameByDate(nullptr, plan, utc).compiled.size(), 1u);
  const FilePlan one = renameByDate(rename, plan, utc);
  EXPECT_EQ(one.answers,
            std::vector<std::string>{"Named it by its date: 2024-05-01 10.22.03.jpg. Undo puts every name back."});
}

}  // namespace
}  // namespace ostrin::engine
