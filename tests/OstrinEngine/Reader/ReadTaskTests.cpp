#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinEngine/Reader/Reader.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

TEST(ReadTask, ActsAreNamedByTheirExactText) {
  const std::vector<std::pair<std::string, std::optional<ReadTask::Act>>> cases{
      {"set_aside", ReadTask::Act::setAside}, {"make_folder", ReadTask::Act::makeFolder},
      {"answer", ReadTask::Act::answer},      {"Set_aside", std::nullopt},
      {"setAside", std::nullopt},             {"none", std::nullopt},
      {"", std::nullopt}};
  for (const auto& [text, act] : cases) EXPECT_EQ(ReadTask::named(text), act) << text;
}

TEST(ReadTask, OnlyActsThatTouchFilesChangeThem) {
  for (const auto act : allCases<ReadTask::Act>()) {
    const bool expected = act == ReadTask::Act::move || act == ReadTask::Act::copy ||
                          act == ReadTask::Act::setAside || act == ReadTask::Act::rename ||
                          act == ReadTask::Act::makeFolder || act == ReadTask::Act::write;
    EXPECT_EQ(ReadTask::changesFiles(act), expected) << toString(act);
  }
}

TEST(ReadTask, TasksThatDifferOnlyInWhoChoseTheActDiffer) {
  ReadTask byRule;
  ReadTask byModel;
  byModel.actSource = DecisionRecord::Source::model;
  EXPECT_NE(byRule, byModel);
}

TEST(ItemWords, NamesAloneAreSpecificOnlyWhenTheyOutnumberUnknownWords) {
  ItemWords items;
  items.selection.places = {"/home/sam/Downloads"};
  items.selection.names = {"tax", "return"};
  items.unknown = {"blue", "thing"};
  EXPECT_FALSE(items.isSpecific());
  items.selection.names.push_back("scan");
  EXPECT_TRUE(items.isSpecific());
}

TEST(ItemWords, ADateLimitIsSpecificWhateverTheUnknownWords) {
  ItemWords items;
  items.unknown = {"blue", "thing", "stuff"};
  items.selection.date = FileSelection::DateLimit{};
  EXPECT_TRUE(items.isSpecific());
  EXPECT_FALSE(ItemWords{}.isSpecific());
}

TEST(ItemWords, AFreshSelectionPicksEverything) {
  EXPECT_TRUE(ItemWords{}.selection.pick.is<FileSelection::Pick::All>());
}

TEST(Reader, PartRolesReadOnlyFromTheirExactText) {
  EXPECT_EQ(fromString<Reader::PartRole>("files"), Reader::PartRole::files);
  EXPECT_EQ(fromString<Reader::PartRole>("Files"), std::nullopt);
  EXPECT_EQ(toString(Reader::PartRole::nothing), "nothing");
}

}  // namespace
}  // namespace ostrin::engine
