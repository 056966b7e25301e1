#include "PlannedRunFixtures.hpp"

#include "OstrinSpec/Model/ModelError.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::engine {
namespace {

using namespace fakes;
using Kind = EngineEvent::Kind;

ToolParameter optionsless(const char* name, ParameterRole role, bool isOptional = false) {
  return ToolParameter{name, std::string("the ") + name, role, isOptional, false, false, {}};
}

// A truncated answer of the model.
ScriptedModel::Reply cutOff() {
  ScriptedModel::Reply reply;
  reply.failure.emplace(ModelError::Truncated{300});
  return reply;
}

TEST(StepGuards, EndOrRefuseAStepBeforeItIsPreviewed) {
  const ToolSpec invite = specNamed("add_event", {optionsless("who", ParameterRole::person)},
                                    {.domain = "calendar", .tier = RiskTier::reversibleWrite});
  const ToolSpec tables = specNamed("compute_table", {optionsless("table", ParameterRole::table)});
  const ToolSpec find = specNamed("find_files", {optionsless("query", ParameterRole::query)});
  const ToolSpec folder = specNamed("make_folder", {optionsless("path", ParameterRole::newPath)},
                                    {.tier = RiskTier::reversibleWrite});
  struct Case {
    const char* what;
    ToolSpec spec;
    std::vector<ScriptedModel::Reply> script;
    std::string typed;
    std::function<void(RunDriver&)> before;
    std::vector<std::string> remaining;
    StepEnd end;
    std::vector<std::string> rules;
    std::optional<StepRecord::State> recorded;
    std::int64_t attempts;
  };
  const ToolCall findTax{"find_files", {{"query", "tax"}}};
  const Case cases[] = {
      {"no table made yet", tables, {}, "sum it", {}, {"compute_table"},
       {StepEnd::Failed{"compute_table needs a table an earlier step of this run made, and no step has made one.",
                        ToolFailure::Kind::precondition}},
       {"no-value"}, StepRecord::State::refused, 1},
      {"no longer needed", find, {ScriptedModel::value(JSONValue::object({{"needed", "no, already done or no longer applies"}}))},
       "find tax", {}, {"find_files"}, {StepEnd::Done{false}}, {}, StepRecord::State::skipped, 0},
      {"a person nobody typed", invite, {filled({{"who", "Bob"}})}, "invite anne", {}, {"add_event"},
       {StepEnd::Failed{"who would use a person the request does not say: bob. Only the words typed may name it.",
                        ToolFailure::Kind::refused}},
       {"not-typed"}, StepRecord::State::refused, 1},
      {"arguments cut off", find, {cutOff()}, "find tax", {}, {"find_files"},
       {StepEnd::Failed{"find_files needs more than one step can carry: its arguments were cut off before they were "
                        "complete, so nothing was done. Ask for fewer items at a time.",
                        ToolFailure::Kind::precondition}},
       {"too-long"}, StepRecord::State::refused, 1},
      {"the same call succeeded", find, {filled({{"query", "tax"}})}, "find tax",
       [&](RunDriver& driver) { driver.succeeded.insert(findTax); }, {"find_files"}, {StepEnd::Done{false}},
       {"repeat"}, StepRecord::State::skipped, 1},
      {"the same call found nothing with a step after it", find, {filled({{"query", "tax"}})}, "find tax",
       [&](RunDriver& driver) {
         driver.succeeded.insert(findTax);
         driver.cameBackEmpty.insert(findTax);
       },
       {"find_files", "move_files"},
       {StepEnd::ReplanAfter{"find_files was asked the same thing again. It found nothing the first time, so the "
                             "steps after it have nothing to act on."}},
       {"repeat"}, StepRecord::State::refused, 1},
      {"the same call failed and nothing succeeded since", find, {filled({{"query", "tax"}})}, "find tax",
       [&](RunDriver& driver) { driver.failedAt[findTax] = 0; }, {"find_files"}, {StepEnd::Done{false}}, {"repeat"},
       StepRecord::State::skipped, 1},
      {"an earlier step made the folder", folder, {filled({{"path", "Documents/Taxes"}})}, "make Documents/Taxes",
       [](RunDriver& driver) {
         driver.changes.push_back(madeChange(Change::Kind::created, driver.parts.scope.home + "/Documents/Taxes",
                                             std::nullopt, "Made Taxes."));
       },
       {"make_folder"}, {StepEnd::Done{false}}, {}, StepRecord::State::skipped, 1},
  };
  for (const auto& c : cases) {
    DriverHarness run(c.script, c.typed);
    auto& driver = run.driver();
    if (c.before) c.before(driver);
    const auto tool = std::make_shared<PlannedTool>(c.spec);
    const StepEnd end = runPlannedStep(driver, tool, 0, c.typed, "files", c.remaining, false);
    EXPECT_EQ(end, c.end) << c.what;
    EXPECT_EQ(refusals(run.events()), c.rules) << c.what;
    EXPECT_EQ(tool->runs, 0) << c.what;
    EXPECT_EQ(driver.attempts, c.attempts) << c.what;
    if (c.recorded) {
      ASSERT_EQ(driver.records.size(), 1u) << c.what;
      EXPECT_EQ(driver.records[0].state, *c.recorded) << c.what;
    }
  }
}

TEST(StepGuards, AnEarlierStepsNoteSaysWhatItMade) {
  DriverHarness run({filled({{"path", "Documents/Taxes"}})}, "make Documents/Taxes");
  auto& driver = run.driver();
  driver.changes.push_back(madeChange(Change::Kind::created, driver.parts.scope.home + "/Documents/Taxes",
                                      std::nullopt, "Made Taxes."));
  const auto tool = std::make_shared<PlannedTool>(specNamed(
      "make_folder", {optionsless("path", ParameterRole::newPath)}, {.tier = RiskTier::reversibleWrite}));
  runPlannedStep(driver, tool, 0, "make Documents/Taxes", "files", {"make_folder"}, false);
  EXPECT_EQ(driver.records.at(0).note, "an earlier step of this run already created Documents/Taxes");
  EXPECT_EQ(eventsOf<Kind::StepSkipped>(run.events()),
            (std::vector<Kind::StepSkipped>{{0, "Already done by an earlier step"}}));
}

TEST(StepGuards, AnAppTheRequestDoesNotNameStopsTheRun) {
  const ToolSpec open = specNamed("open_app", {optionsless("app", ParameterRole::app)},
                                  {.domain = "apps", .tier = RiskTier::reversibleWrite, .effects = {Effect::controls}});
  DriverHarness run({filled({{"app", "Safari"}})}, "open mail");
  auto& driver = run.driver();
  try {
    runPlannedStep(driver, std::make_shared<PlannedTool>(open), 0, "open mail", "apps", {"open_app"}, false);
    ADD_FAILURE() << "Safari was opened";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::declined("Nothing was opened or quit: Safari is not an app the request names."));
  }
  EXPECT_EQ(refusals(run.events()), std::vector<std::string>{"app-not-named"});
}

TEST(StepGuards, OptionalDetailsTheRequestDidNotAskForAreLeftOutAndSaid) {
  const ToolSpec find = specNamed("find_files", {optionsless("query", ParameterRole::query),
                                                 optionsless("max_results", ParameterRole::number, true),
                                                 optionsless("kind", ParameterRole::text, true)});
  DriverHarness run({filled({{"query", "tax"}, {"max_results", 5}, {"kind", "pdf"},
                             {"asked_for", JSONValue::Array{}}}),
                     streamed({"Found."})},
                    "find tax");
  auto& driver = run.driver();
  const auto tool = std::make_shared<PlannedTool>(find);
  runPlannedStep(driver, tool, 0, "find tax", "files", {"find_files"}, false);
  EXPECT_EQ(tool->runs, 1);
  EXPECT_EQ(driver.records.at(0).call, "find_files(query=tax)");
  EXPECT_EQ(repairs(run.events()),
            std::vector<std::string>{"Left out the max results and the kind: the request did not ask for them."});
}

TEST(StepGate, AToolThatTakesOnlyNamedItemsSkipsOrRefusesTheOthers) {
  DriverHarness run({filled({{"paths", JSONValue::array({"Desktop/a.txt", "Desktop/b.txt"})}, {"destination", "Documents"}}),
                     filled({{"paths", JSONValue::array({"Desktop/b.txt"})}, {"destination", "Documents"}})},
                    "move a.txt to Documents");
  auto tool = moveTool(run.home.path(), false);
  auto named = std::make_shared<PlannedTool>(specNamed(
      "move_files", tool->spec().parameters,
      {.domain = "files", .tier = RiskTier::reversibleWrite, .effects = {Effect::writes}, .takesOnlyNamedItems = true}));
  named->planning = tool->planning;
  auto& driver = run.driver();
  const StepEnd some = runPlannedStep(driver, named, 0, "move a.txt to Documents", "files", {"move_files"}, false);
  EXPECT_EQ(some, (StepEnd{StepEnd::Failed{"move_files takes only items the request names, and it does not name "
                                           "Desktop/b.txt. Call it with the named items alone.",
                                           ToolFailure::Kind::precondition}}));
  const StepEnd none = runPlannedStep(driver, named, 1, "move a.txt to Documents", "files", {"move_files"}, false);
  EXPECT_EQ(none, (StepEnd{StepEnd::Done{false}}));
  EXPECT_EQ(driver.records.at(1).note,
            "the request does not name Desktop/b.txt, and move_files takes only items the user names");
  EXPECT_EQ(named->runs, 0);
}

TEST(StepGate, ARunNobodyAttendsLeavesAQuestionUndone) {
  RunOrigin routine{Initiator{Initiator::Routine{UUID::random(), "Every day"}}, std::nullopt, std::nullopt};
  DriverHarness run({filled({{"paths", JSONValue::array({"Desktop/a.txt"})}, {"destination", "Documents"}})},
                    "trash a.txt", routine);
  auto trash = moveTool(run.home.path(), false);
  auto grave = std::make_shared<PlannedTool>(specNamed(
      "move_files", trash->spec().parameters, {.tier = RiskTier::destructive, .effects = {Effect::writes}}));
  grave->planning = trash->planning;
  auto& driver = run.driver();
  try {
    runPlannedStep(driver, grave, 0, "trash a.txt", "files", {"move_files"}, false);
    ADD_FAILURE() << "a question was asked";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::declined("Left undone: nobody was at the Mac to say yes to \u201CMove a.txt to Documents\u201D, "
                                   "so it was not done. It waits for you."));
  }
  EXPECT_TRUE(eventsOf<Kind::ApprovalRequested>(run.events()).empty());
}

TEST(StepProgress, OnlyPairsThatMakeSenseAreShownAndAllBeforeTheStepFinishes) {
  DriverHarness run({}, "scan the disk");
  auto scan = std::make_shared<PlannedTool>(specNamed("scan_disk", {}));
  const std::vector<Change> looked{madeChange(Change::Kind::acted, "disk:a", std::nullopt, "Looked at a."),
                                   madeChange(Change::Kind::acted, "disk:b", std::nullopt, "Looked at b.")};
  scan->planning = [looked](const ToolCall&) { return looked; };
  scan->running = [looked](const ToolCall&, const ToolContext& context) {
    for (const auto& [done, total] : std::vector<std::pair<int, int>>{{3, 2}, {-1, 4}, {0, 0}, {0, 5}, {5, 5}}) {
      context.progress(done, total);
    }
    ToolResult result;
    result.digest = "Scanned.";
    result.changes = looked;
    return result;
  };
  auto& driver = run.driver();
  runPlannedStep(driver, scan, 4, "scan the disk", "system", {"scan_disk"}, false);
  const auto events = run.events();
  EXPECT_EQ(eventsOf<Kind::StepProgress>(events), (std::vector<Kind::StepProgress>{{4, 0, 5}, {4, 5, 5}}));
  const auto names = kindNames(events);
  const auto lastProgress = std::find(names.rbegin(), names.rend(), "stepProgress");
  const auto finished = std::find(names.begin(), names.end(), "stepFinished");
  ASSERT_NE(finished, names.end());
  EXPECT_LT(std::distance(names.begin(), lastProgress.base()), std::distance(names.begin(), finished) + 1);
  EXPECT_TRUE(driver.hasUncheckedChanges);
  EXPECT_EQ(driver.records.at(0).verified, std::nullopt);
}

TEST(Discovery, TheRunningAppsComeFromTheWorkspaceTool) {
  DriverHarness run({planned({}), streamed({"Nothing to do."})}, "quit my apps");
  auto apps = std::make_shared<PlannedTool>(specNamed("list_running_apps", {}, {.domain = "apps"}));
  apps->running = [](const ToolCall&, const ToolContext&) {
    ToolResult result;
    result.digest = "3 apps.";
    result.data = JSONValue::object({{"apps", JSONValue::array({JSONValue::object({{"name", "Mail"}}),
                                                                JSONValue::object({{"name", 3}}),
                                                                JSONValue::object({{"name", "Safari"}})})}});
    return result;
  };
  run.parts.tools = {apps};
  auto& driver = run.driver();
  runPlannedTask(driver, "quit my apps", routeFor("control_app"), "apps", {});
  const auto events = run.events();
  EXPECT_EQ(eventsOf<Kind::Discovered>(events), (std::vector<Kind::Discovered>{{2, {"Mail", "Safari"}}}));
  EXPECT_TRUE(eventsOf<Kind::StepStarted>(events).empty());
  EXPECT_TRUE(driver.records.empty());
}

}  // namespace
}  // namespace ostrin::engine
