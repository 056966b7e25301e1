#include "OstrinEngine/Reader/Reader.hpp"

#include "ClauseReaderFixture.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Kind = FileSelection::Kind;
using Pick = FileSelection::Pick;
using Strings = std::vector<std::string>;

ItemWords read(const Reader& reader, std::string_view text) {
  return reader.readItemWords(ReaderWords::textTokens(text), {});
}

TEST(LeaveRules, ExactNamesLoseTheirExtensionAndUnplacedWordsMustBeKnown) {
  const auto reader = testing::clauseReader();
  const auto exact = reader.leaveRule(read(reader, "tax_return.pdf"));
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->names, Strings{"tax return"});
  EXPECT_EQ(reader.leaveRule(read(reader, "the PDFs"))->kinds, std::vector<Kind>{Kind::pdf});
  EXPECT_FALSE(reader.leaveRule(read(reader, "zorblax")));
}

TEST(KeepFolding, NewestAndOldestTurnAroundAndACountLeavesTheRest) {
  const auto reader = testing::clauseReader();
  auto acted = read(reader, "the 10 screenshots");
  acted.countIsTotal = true;
  ASSERT_TRUE(reader.foldKeep(read(reader, "the newest 3"), acted));
  EXPECT_EQ(acted.count, 7);
  EXPECT_EQ(acted.selection.pick, (Pick{Pick::AllButNewest{3}}));
  EXPECT_EQ(acted.kept->pick, (Pick{Pick::Newest{3}}));

  auto pdfs = read(reader, "the files in Downloads");
  pdfs.selection.kinds = {Kind::document};
  ASSERT_TRUE(reader.foldKeep(read(reader, "the PDFs"), pdfs));
  EXPECT_EQ(pdfs.selection.leave.kinds, std::vector<Kind>{Kind::pdf});
  EXPECT_EQ(pdfs.kept->kinds, std::vector<Kind>{Kind::pdf});
}

TEST(KeepFolding, AKeepOfTheNewestCopyNamesTheCopiesActedOn) {
  const auto reader = testing::clauseReader();
  auto acted = read(reader, "the other copies");
  ASSERT_TRUE(reader.foldKeep(read(reader, "the newest report.pdf"), acted));
  EXPECT_EQ(acted.selection.copiesOf, "report.pdf");
  EXPECT_EQ(acted.selection.pick, (Pick{Pick::AllButNewest{1}}));
  EXPECT_TRUE(acted.others);
  EXPECT_EQ(acted.kept->pick, (Pick{Pick::Newest{1}}));
}

TEST(TheOthers, ReadAgainstAKeepHeldFromBefore) {
  const auto reader = testing::clauseReader();
  const auto others = reader.readOthers(read(reader, "the newest screenshot"), read(reader, "the others"), {},
                                        std::nullopt, {});
  ASSERT_TRUE(others);
  EXPECT_EQ(others->selection.pick, (Pick{Pick::AllButNewest{1}}));
  EXPECT_TRUE(others->others);
  EXPECT_EQ(others->label, read(reader, "the newest screenshot").label);

  EXPECT_FALSE(reader.readOthers(read(reader, "the largest"), read(reader, "the rest"), {}, std::nullopt, {}));

  // One known report.pdf in Documents: its copies anywhere, that one left out.
  auto keep = read(reader, "report.pdf in Documents");
  const auto copies = reader.readOthers(keep, read(reader, "the other copies"), {}, std::nullopt, {});
  ASSERT_TRUE(copies);
  EXPECT_TRUE(copies->selection.deep);
  EXPECT_EQ(copies->selection.copiesOf, "report.pdf");
  EXPECT_EQ(copies->selection.leave.paths, Strings{testing::clauseHome + "/Documents/report.pdf"});
  EXPECT_EQ(copies->kept->among, Strings{testing::clauseHome + "/Documents/report.pdf"});
}

}  // namespace
}  // namespace ostrin::engine
