#include "CaughtFailure.hpp"
#include "FileTree.hpp"
#include "MadeMac.hpp"
#include "OstrinTools/MacControl/EmptyTrashTool.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

ToolSpec trashSpecForTests() {
  return ToolSpec("empty_trash", "system", "Empty the Trash for good.", "Empty the Trash", {}, {Effect::deletes},
                  RiskTier::destructive, Provenance::personal, false);
}

class EmptyTrashToolTest : public ::testing::Test {
 protected:
  FileTree tree;
  std::shared_ptr<MadeMac> mac = std::make_shared<MadeMac>();
  EmptyTrashTool tool{trashSpecForTests(), mac};
  ToolContext context{UUID::random(), tree.scope()};
  ToolCall call{"empty_trash", {}};
};

TEST_F(EmptyTrashToolTest, EmptiesTheTrashAndSaysHowMuchWent) {
  const auto planned = tool.plan(call, context, {});
  ASSERT_EQ(planned.size(), 1U);
  EXPECT_EQ(planned[0].summary, "Delete 3 items in the Trash for good");
  EXPECT_EQ(planned[0].bytes, 48'300'000U);

  const auto result = tool.run(call, context, {});
  EXPECT_EQ(result.digest, "Emptied the Trash: 3 items, 48.3 MB, deleted for good.");
  EXPECT_EQ(result.changes.at(0).summary, "Deleted 3 items in the Trash for good");
  EXPECT_EQ(result.changes.at(0).kind, Change::Kind::deleted);
  EXPECT_TRUE(result.undo.empty());
  EXPECT_TRUE(tool.verify(result.changes, context, {}).empty());

  EXPECT_TRUE(tool.plan(call, context, {}).empty());
  EXPECT_EQ(tool.run(call, context, {}).digest, "The Trash is empty already.");
  EXPECT_EQ(mac->mac.done().acts, std::vector<std::string>{"emptyTrash"});
}

TEST_F(EmptyTrashToolTest, ATrashThatCannotBeReadIsNeverCountedAsEmptied) {
  mac->trashUnreadable = true;
  EXPECT_EQ(failureOf([&] { tool.plan(call, context, {}); }),
            ToolFailure(ToolFailure::Kind::precondition,
                        "Ostrin couldn't read what's in the Trash, so it didn't empty it. Finder does it: Finder ▸ "
                        "Empty Trash."));
  EXPECT_EQ(tool.verify({}, context, {}), std::vector<std::string>{"The Trash still holds items Ostrin can't count."});

  mac->trashUnreadable = false;
  mac->trashUnreadableAfterEmptying = true;
  EXPECT_EQ(failureOf([&] { tool.run(call, context, {}); }),
            ToolFailure(ToolFailure::Kind::transient,
                        "Ostrin asked for the Trash to be emptied, but couldn't read the Trash afterwards, so it can't "
                        "tell whether the 3 items are gone. Finder ▸ Empty Trash shows what's left."));
}

TEST_F(EmptyTrashToolTest, ItemsLeftOrARefusalFail) {
  mac->trashLeftAfterEmptying = 2;
  EXPECT_EQ(failureOf([&] { tool.run(call, context, {}); }),
            ToolFailure(ToolFailure::Kind::transient,
                        "2 items are still in the Trash: something kept them. Finder ▸ Empty Trash shows why."));
  EXPECT_EQ(tool.verify({}, context, {}), std::vector<std::string>{"The Trash still holds 2 items."});

  MadeMac refusing;
  refusing.emptyRefusal = MacControlFailure::notAllowed("Finder");
  EmptyTrashTool refused(trashSpecForTests(), std::shared_ptr<MacControl>(&refusing, [](MacControl*) {}));
  EXPECT_EQ(failureOf([&] { refused.run(call, context, {}); }).kind, ToolFailure::Kind::permission);
}

}  // namespace
}  // namespace ostrin::tools
