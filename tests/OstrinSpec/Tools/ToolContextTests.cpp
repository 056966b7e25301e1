#include "OstrinSpec/Tools/ToolContext.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unordered_set>

namespace ostrin {
namespace {

TEST(ToolContext, WithoutServicesEveryServiceIsAbsentAndTheRunIsThePersons) {
  const char* saved = std::getenv("LC_ALL");
  const std::string savedValue = saved ? saved : "";
  ::setenv("LC_ALL", "de_CH.UTF-8", 1);
  const UUID run = UUID::random();
  ToolContext context(run, Scope("/home/ana", {"/home/ana/Documents"}, {}, "/s/Holding"));
  if (saved) {
    ::setenv("LC_ALL", savedValue.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
  EXPECT_EQ(context.run, run);
  EXPECT_EQ(context.scope.trash, (Scope::Trash{Scope::Trash::StandIn{"/s/Holding/Trash"}}));
  EXPECT_FALSE(context.web || context.pages || context.vitals || context.weather || context.places || context.facts);
  EXPECT_FALSE(context.progress);
  EXPECT_TRUE(context.earlier.empty());
  EXPECT_EQ(context.origin, RunOrigin::byPerson());
  EXPECT_FALSE(context.origin.nobodyThere());
  EXPECT_EQ(context.locale, Locale{"de_CH"});
}

TEST(ToolResult, ComparesAndHashesEveryField) {
  const ToolResult base{"Found 2 files.", std::nullopt, std::nullopt, 2, {}, {}, std::nullopt, {}};
  ToolResult withRecords = base;
  withRecords.records.push_back(Records{"files", {"/h/a.txt"}});
  ToolResult withUndo = base;
  withUndo.undo.push_back({UndoStep::Remove{"/h/a.txt"}});
  ToolResult withData = base;
  withData.data = JSONValue::array({"/h/a.txt"});
  const std::unordered_set<ToolResult> results{base, withRecords, withUndo, withData, base};
  EXPECT_EQ(results.size(), 4U);
}

}  // namespace
}  // namespace ostrin
