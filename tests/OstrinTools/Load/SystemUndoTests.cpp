#include "FileTree.hpp"
#include "MadeProcesses.hpp"
#include "OstrinTools/Load/SystemUndo.hpp"

#include <gtest/gtest.h>

namespace ostrin::tools {
namespace {

UndoStep balanceUndo(JSONValue::Array balance, JSONValue::Array quit = {}) {
  return UndoStep{UndoStep::Domain{DomainUndo{
      "system", "Put them back", JSONValue::object({{"balance", JSONValue(std::move(balance))}, {"quit", JSONValue(std::move(quit))}})}}};
}

JSONValue undoEntry(const std::string& key, const std::string& name) {
  return JSONValue::object({{"key", key}, {"name", name}});
}

TEST(SystemUndo, PutsMovedProcessesBackAndKeepsWhatItCouldNot) {
  FileTree tree;
  auto control = std::make_shared<MadeProcesses>();
  control->inBand = {"300:1300", "301:1301"};
  control->refusals = {{302, ProcessControlFailure::gone()}, {303, ProcessControlFailure::notAllowed()}};
  SystemUndo undo(control);

  const auto done = undo.replay({balanceUndo({undoEntry("300:1300", "sync"), undoEntry("301:1301", "build"),
                                              undoEntry("302:1302", "ended"), undoEntry("not an identity", "x")},
                                             {"Editor"})},
                                tree.scope());
  EXPECT_TRUE(control->inBand.empty());
  EXPECT_EQ(control->moves, (std::vector<std::pair<std::string, bool>>{
                                {"300:1300", false}, {"301:1301", false}, {"302:1302", false}}));
  ASSERT_EQ(done.restored.size(), 1U);
  EXPECT_EQ(done.restored[0].summary, "build and sync are back at the usual priority");
  EXPECT_TRUE(done.remaining.empty());
  EXPECT_EQ(done.failures, (std::vector<std::string>{"Editor was closed and stays closed: open it again when you need it."}));

  const auto refused = undo.replay({balanceUndo({undoEntry("303:1303", "guarded")})}, tree.scope());
  EXPECT_EQ(refused.remaining.size(), 1U);
  EXPECT_EQ(refused.failures, (std::vector<std::string>{"macOS kept guarded in the background."}));
}

}  // namespace
}  // namespace ostrin::tools
