#include "OstrinSpec/Files/FileSelection.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace ostrin {
namespace {

using Kind = FileSelection::Kind;
using Leave = FileSelection::Leave;

TEST(LeaveRules, UnionAppendsWhatTheRuleLacksInTheGivenOrder) {
  Leave rule{{Kind::image}, {"zip"}, {"blue"}, {}};
  rule.formUnion({Kind::pdf, Kind::image, Kind::video}, {"zip", "dmg"}, {"red", "blue"}, {"/a"});
  const Leave expected{{Kind::image, Kind::pdf, Kind::video}, {"zip", "dmg"}, {"blue", "red"}, {"/a"}};
  EXPECT_EQ(rule, expected);
  rule.formUnion(expected.kinds, expected.extensions, expected.names, expected.paths);
  EXPECT_EQ(rule, expected);
  // Names compare exactly: a name in another case is another name.
  rule.formUnion({}, {}, {"Blue"}, {});
  EXPECT_EQ(rule.names, (std::vector<std::string>{"blue", "red", "Blue"}));
}

TEST(LeaveRules, SubtractingKeepsOrderAndRepeatsOfWhatTheOtherLacks) {
  const Leave rule{{Kind::pdf, Kind::image, Kind::pdf}, {"zip", "dmg", "zip"}, {"a", "b"}, {"/x", "/y"}};
  const Leave other{{Kind::image}, {"dmg"}, {"c"}, {"/x", "/y"}};
  EXPECT_EQ(rule.subtracting(other),
            (Leave{{Kind::pdf, Kind::pdf}, {"zip", "zip"}, {"a", "b"}, {}}));
  EXPECT_EQ(rule.subtracting(Leave{}), rule);
  EXPECT_TRUE(rule.subtracting(rule).isEmpty());
}

TEST(LeaveRules, OnlyWhatNamesFilesNarrowsASelection) {
  FileSelection wide;
  wide.places = {"/Users/ana/Downloads"};
  wide.deep = true;
  wide.leave.kinds = {Kind::pdf};
  wide.pick = FileSelection::Pick{FileSelection::Pick::Newest{3}};
  wide.withFolders = true;
  EXPECT_FALSE(wide.narrows());

  const auto narrowed = [&](auto change) {
    FileSelection selection = wide;
    change(selection);
    return selection.narrows();
  };
  EXPECT_TRUE(narrowed([](FileSelection& s) { s.kinds = {Kind::photo}; }));
  EXPECT_TRUE(narrowed([](FileSelection& s) { s.extensions = {"pdf"}; }));
  EXPECT_TRUE(narrowed([](FileSelection& s) { s.names = {"tax"}; }));
  EXPECT_TRUE(narrowed([](FileSelection& s) { s.exactNames = {"a.pdf"}; }));
  EXPECT_TRUE(narrowed([](FileSelection& s) { s.mentions = {"Acme"}; }));
  EXPECT_TRUE(narrowed([](FileSelection& s) { s.among = {"/a"}; }));
  EXPECT_TRUE(narrowed([](FileSelection& s) { s.copiesOf = "a.pdf"; }));
  EXPECT_TRUE(narrowed([](FileSelection& s) {
    s.date = FileSelection::DateLimit{std::chrono::system_clock::time_point{}, std::nullopt,
                                      FileSelection::DateField::arrived, "today"};
  }));
}

}  // namespace
}  // namespace ostrin
