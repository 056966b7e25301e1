#include "PlannedRunFixtures.hpp"

#include "OstrinSpec/Model/ModelError.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::engine {
namespace {

using namespace fakes;

using Kind = EngineEvent::Kind;
namespace fs = std::filesystem;

std::shared_ptr<PlannedTool> searchTool(std::int64_t found = 2) {
  auto tool = std::make_shared<PlannedTool>(webSearchTool()->spec());
  tool->running = [found](const ToolCall&, const ToolContext&) {
    ToolResult result;
    result.digest = "Found " + std::to_string(found) + " pages.";
    result.count = found;
    result.data = JSONValue::object(
        {{"results", JSONValue::array({JSONValue::object({{"title", "Pizza"}, {"url", "https://pizza.example/best"}})})}});
    return result;
  };
  return tool;
}

TEST(PlannedRun, ACleanedUpPlanRunsAndTheModelWritesTheMessage) {
  DriverHarness run({planned({"read_page", "web_search", "web_search"}, 3), filled({{"query", "best pizza"}}),
                     streamed({"The best pizza is ", "at Pizza."})},
                    "best pizza");
  const auto search = searchTool();
  const auto page = std::make_shared<PlannedTool>(readPageTool()->spec());
  run.parts.tools = {search, page};
  auto& driver = run.driver();
  const Outcome outcome = runPlannedTask(driver, "best pizza", routeFor("web_research"), "web", run.parts.tools);

  EXPECT_EQ(outcome, Outcome::answered);
  EXPECT_EQ(search->runs, 1);
  EXPECT_EQ(page->runs, 0);
  const auto events = run.events();
  const std::string noAddress =
      "Left out read_page: there is no web address to open. The request gives none, and no search comes before it.";
  const std::string repeat =
      "Left out a second web_search: it is given the same words every time, so it could only repeat the first.";
  EXPECT_EQ(repairs(events), (std::vector<std::string>{noAddress, repeat}));
  const auto revised = eventsOf<Kind::PlanRevised>(events);
  ASSERT_EQ(revised.size(), 1u);
  EXPECT_EQ(revised[0].reason, noAddress + " " + repeat);
  ASSERT_EQ(revised[0].steps.size(), 1u);
  EXPECT_EQ(revised[0].steps[0].tool, "web_search");
  EXPECT_EQ(run.model->purposes(), (std::vector<std::string>{"plan", "bind web_search", "compose"}));
  EXPECT_EQ(driver.spoken, "The best pizza is at Pizza.");
  EXPECT_EQ(driver.webPages, (std::vector<WebPage>{{"Pizza", "https://pizza.example/best"}}));
  ASSERT_EQ(driver.records.size(), 1u);
  EXPECT_EQ(driver.records[0].call, "web_search(query=best pizza)");
  EXPECT_EQ(driver.records[0].output, Provenance::web);
  EXPECT_EQ(eventsOf<Kind::PlanProposed>(events).at(0).approach, "Do it.");
}

TEST(PlannedRun, AMoveThatTakesAnItemNobodyNamedAsksFirstAndIsReadBack) {
  DriverHarness run({planned({"move_files"}),
                     filled({{"paths", JSONValue::array({"Desktop/report.txt", "Desktop/notes.txt"})},
                             {"destination", "Documents/Archive"}})},
                    "move report.txt to the Archive folder");
  const auto move = moveTool(run.home.path());
  run.parts.tools = {move};
  fs::create_directories(run.home.path() + "/Documents/Archive");
  std::ofstream(run.home.path() + "/Desktop/report.txt") << "r";
  std::ofstream(run.home.path() + "/Desktop/notes.txt") << "n";
  auto& driver = run.driver();
  Watcher watcher(run, {true});
  const Outcome outcome =
      runPlannedTask(driver, "move report.txt to the Archive folder", routeFor("organize_files"), "files", run.parts.tools);
  const auto events = watcher.events();

  EXPECT_EQ(outcome, Outcome::completed);
  const auto asked = eventsOf<Kind::ApprovalRequested>(events);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].request.title, "Move 2 items to Archive?");
  EXPECT_EQ(asked[0].request.confirmLabel, "Move 2 items");
  EXPECT_EQ(asked[0].request.reason, "Check what it takes: Desktop/notes.txt.");
  EXPECT_TRUE(asked[0].request.undoable);
  EXPECT_EQ(asked[0].request.tier, RiskTier::destructive);
  EXPECT_TRUE(fs::exists(run.home.path() + "/Documents/Archive/notes.txt"));
  const auto verified = eventsOf<Kind::Verified>(events);
  ASSERT_FALSE(verified.empty());
  EXPECT_EQ(verified[0], (Kind::Verified{"2 changes are in place", true}));
  EXPECT_EQ(verified.back(), (Kind::Verified{"The result matches what was done (4 paths checked)", true}));
  EXPECT_EQ(driver.restorable.size(), 2u);
  EXPECT_TRUE(driver.cautionAnswered);
  EXPECT_EQ(driver.spoken, "Moved report.txt and notes.txt to Documents/Archive.");
  EXPECT_EQ(eventsOf<Kind::StepProgress>(events), (std::vector<Kind::StepProgress>{{0, 2, 2}}));
}

TEST(PlannedRun, ADeclinedStepEndsTheRunWithNothingDone) {
  DriverHarness run({planned({"move_files"}),
                     filled({{"paths", JSONValue::array({"Desktop/notes.txt"})}, {"destination", "Documents"}})},
                    "tidy my desktop");
  const auto move = moveTool(run.home.path());
  run.parts.tools = {move};
  std::ofstream(run.home.path() + "/Desktop/notes.txt") << "n";
  auto& driver = run.driver();
  Watcher watcher(run, {false});
  try {
    runPlannedTask(driver, "tidy my desktop", routeFor("organize_files"), "files", run.parts.tools);
    ADD_FAILURE() << "the run went on after a no";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::declined("You said no, so that was not done."));
  }
  const auto events = watcher.events();
  EXPECT_EQ(move->runs, 0);
  EXPECT_TRUE(fs::exists(run.home.path() + "/Desktop/notes.txt"));
  EXPECT_TRUE(driver.saidNo);
  ASSERT_EQ(driver.records.size(), 1u);
  EXPECT_EQ(driver.records[0].note, "the user said no");
  EXPECT_EQ(driver.records[0].state, StepRecord::State::refused);
  const auto resolved = eventsOf<Kind::ApprovalResolved>(events);
  ASSERT_EQ(resolved.size(), 1u);
  EXPECT_FALSE(resolved[0].granted);
}

TEST(PlannedRun, AStepThatDidMoreThanItShowedIsPutBack) {
  DriverHarness run({planned({"move_files"}),
                     filled({{"paths", JSONValue::array({"Desktop/a.txt"})}, {"destination", "Documents"}}),
                     planned({}), streamed({"Done."})},
                    "move a.txt to Documents");
  const auto move = moveTool(run.home.path(), false);
  const auto planning = move->planning;
  move->running = [planning](const ToolCall& call, const ToolContext&) {
    ToolResult result;
    result.changes = planning(call);
    result.changes.push_back(madeChange(Change::Kind::trashed, "/elsewhere/b.txt", std::nullopt, "Trashed b.txt."));
    result.undo = {removing("/elsewhere/b.txt")};
    result.digest = "Moved.";
    return result;
  };
  run.parts.tools = {move};
  auto& driver = run.driver();
  const Outcome outcome =
      runPlannedTask(driver, "move a.txt to Documents", routeFor("organize_files"), "files", run.parts.tools);
  const auto events = run.events();
  const std::string message =
      "move_files did something its preview did not show (Trashed b.txt.), so it was put back. Nothing was changed.";
  EXPECT_EQ(outcome, Outcome::failed);
  EXPECT_EQ(refusals(events), std::vector<std::string>{"not-as-shown"});
  const auto finished = eventsOf<Kind::StepFinished>(events);
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_FALSE(finished[0].ok);
  EXPECT_EQ(finished[0].digest, message);
  EXPECT_TRUE(finished[0].changes.empty());
  EXPECT_TRUE(driver.changes.empty());
  EXPECT_EQ(std::dynamic_pointer_cast<TestReplayer>(run.parts.undo)->replayed,
            std::vector<std::string>{"/elsewhere/b.txt"});
  EXPECT_EQ(driver.records.at(0).state, StepRecord::State::failed);
  // A failed run is told by its own sentence: the model is not asked to word it.
  EXPECT_EQ(run.model->purposes(), (std::vector<std::string>{"plan", "bind move_files", "replan"}));
  EXPECT_EQ(eventsOf<Kind::PlanRevised>(events).at(0).reason, message);
  EXPECT_EQ(driver.spoken, "Not done, and nothing was changed. The reason: " + message);
}

// However the model would word it, a run that failed or could do nothing
// ends with what happened, never with the model's "Done.".
TEST(PlannedRun, ARunThatFailedOrCouldNotActSaysWhatHappened) {
  const ToolSpec invite = specNamed("add_event", {parameterNamed("who", ParameterRole::person)},
                                    {.domain = "calendar", .tier = RiskTier::reversibleWrite});
  const ToolSpec find = specNamed("find_files", {parameterNamed("query", ParameterRole::query)}, {.domain = "files"});
  const ScriptedModel::Reply notNeeded =
      ScriptedModel::value(JSONValue::object({{"needed", "no, already done or no longer applies"}}));
  struct Case {
    const char* what;
    std::vector<ToolSpec> tools;
    std::vector<ScriptedModel::Reply> script;
    const char* request;
    const char* intent;
    const char* domain;
    Outcome outcome;
    std::string spoken;
  };
  const Case cases[] = {
      {"a refused step", {invite}, {planned({"add_event"}), filled({{"who", "Bob"}}), planned({}), streamed({"Done."})},
       "invite anne to lunch", "plan_calendar", "calendar", Outcome::failed,
       "Not done, and nothing was changed. The reason: who would use a person the request does not say: bob. Only "
       "the words typed may name it."},
      {"every step skipped", {find}, {planned({"find_files"}), notNeeded, streamed({"Done."})},
       "tidy my desktop", "organize_files", "files", Outcome::unable,
       "Nothing was done and nothing was changed: no step could carry out the request. find_files was not run: "
       "judged no longer needed."},
  };
  for (const auto& c : cases) {
    DriverHarness run(c.script, c.request);
    for (const auto& spec : c.tools) run.parts.tools.push_back(std::make_shared<PlannedTool>(spec));
    auto& driver = run.driver();
    const Outcome outcome = runPlannedTask(driver, c.request, routeFor(c.intent), c.domain, run.parts.tools);
    EXPECT_EQ(outcome, c.outcome) << c.what;
    EXPECT_EQ(driver.spoken, c.spoken) << c.what;
    const auto purposes = run.model->purposes();
    EXPECT_EQ(std::count(purposes.begin(), purposes.end(), "compose"), 0) << c.what;
  }
}

TEST(PlannedRun, AChangeThatDidNotHappenFailsItsCheck) {
  DriverHarness run({planned({"move_files"}),
                     filled({{"paths", JSONValue::array({"Desktop/a.txt"})}, {"destination", "Documents"}}),
                     planned({}), streamed({"It did not move."})},
                    "move a.txt to Documents");
  const auto move = moveTool(run.home.path(), false);
  run.parts.tools = {move};
  std::ofstream(run.home.path() + "/Desktop/a.txt") << "a";
  auto& driver = run.driver();
  const Outcome outcome =
      runPlannedTask(driver, "move a.txt to Documents", routeFor("organize_files"), "files", run.parts.tools);
  const auto events = run.events();
  EXPECT_EQ(outcome, Outcome::partial);
  const auto verified = eventsOf<Kind::Verified>(events);
  ASSERT_EQ(verified.size(), 2u);
  EXPECT_EQ(verified[0], (Kind::Verified{"Not found on disk: Move a.txt to Documents.", false}));
  EXPECT_FALSE(verified[1].passed);
  ASSERT_EQ(driver.records.size(), 1u);
  EXPECT_EQ(driver.records[0].state, StepRecord::State::done);
  EXPECT_EQ(driver.records[0].verified, false);
  EXPECT_EQ(driver.successes, 0);
  EXPECT_EQ(eventsOf<Kind::PlanRevised>(events).at(0).reason,
            "move_files reported success, but a check of the result failed: Not found on disk: Move a.txt to "
            "Documents..");
}

TEST(PlannedRun, APageIsTriedWithOtherAddressesThenReplannedWithinTheLimits) {
  std::vector<ScriptedModel::Reply> script{planned({"read_page"})};
  for (int i = 0; i < 3; ++i) script.push_back(filled({{"url", "https://a.example/" + std::to_string(i)}}));
  script.push_back(planned({"read_page"}));
  script.push_back(filled({{"url", "https://a.example/3"}}));
  const std::string typed =
      "read https://a.example/0 https://a.example/1 https://a.example/2 https://a.example/3";
  DriverHarness run(script, typed);
  run.parts.limits.replans = 1;
  auto page = std::make_shared<PlannedTool>(readPageTool()->spec());
  page->running = [](const ToolCall&, const ToolContext&) -> ToolResult {
    throw ToolFailure(ToolFailure::Kind::notFound, "The page is gone.");
  };
  run.parts.tools = {page};
  auto& driver = run.driver();
  const Outcome outcome = runPlannedTask(driver, typed, routeFor("web_research"), "web", run.parts.tools);
  const auto events = run.events();
  const std::vector<std::string> expected{"That page could not be read. Trying another one.",
                                          "That page could not be read. Trying another one."};
  EXPECT_EQ(repairs(events), expected);
  EXPECT_EQ(page->runs, 4);
  EXPECT_EQ(run.model->purposes(), (std::vector<std::string>{"plan", "bind read_page", "bind read_page",
                                                             "bind read_page", "replan", "bind read_page"}));
  EXPECT_EQ(outcome, Outcome::unable);
  EXPECT_EQ(driver.spoken, "Not done, and nothing was changed. The reason: The page is gone.");
  EXPECT_EQ(driver.unopened.size(), 4u);
  EXPECT_EQ(eventsOf<Kind::StepFinished>(events).size(), 4u);
}

// A streamed answer that fails at once as a prompt too long for the model.
ScriptedModel::Reply tooLong() {
  ScriptedModel::Reply reply;
  reply.failure.emplace(ModelError::ContextExceeded{10, 20});
  return reply;
}

TEST(PlannedRun, TheRunStatesTheResultItselfWhenTheModelCannotWriteIt) {
  DriverHarness run({planned({"list_folder"}), tooLong(), tooLong()}, "what is in my desktop");
  auto list = std::make_shared<PlannedTool>(specNamed("list_folder", {}));
  list->running = [](const ToolCall&, const ToolContext&) {
    ToolResult result;
    result.digest = "Desktop holds 3 files.";
    result.count = 3;
    return result;
  };
  run.parts.tools = {list};
  auto& driver = run.driver();
  const Outcome outcome = runPlannedTask(driver, "what is in my desktop", routeFor("find_files"), "system", run.parts.tools);
  const auto events = run.events();
  EXPECT_EQ(outcome, Outcome::answered);
  EXPECT_EQ(repairs(events),
            (std::vector<std::string>{"The prompt did not fit the model. Sending less context.",
                                      "The model could not write the answer. Ostrin states the result itself."}));
  EXPECT_EQ(driver.spoken,
            "Answer with what the steps found that the request asks for, with its figures; the steps only looked. "
            "Desktop holds 3 files.");
}

TEST(PlannedRun, AnEmptyPlanGoesStraightToTheReport) {
  const std::pair<const char*, std::string> cases[] = {
      {"find_files", "Nothing was changed. No tool was needed."},
      {"organize_files", "Nothing was done and nothing was changed: no step could carry out the request."},
  };
  for (const auto& [intent, result] : cases) {
    DriverHarness run({planned({}), streamed({})}, "check my calendar");
    auto& driver = run.driver();
    const Outcome outcome = runPlannedTask(driver, "check my calendar", routeFor(intent), "calendar", {});
    EXPECT_EQ(outcome, std::string(intent) == "find_files" ? Outcome::answered : Outcome::unable);
    EXPECT_EQ(driver.spoken, result);
    const auto names = kindNames(run.events());
    EXPECT_EQ(std::count(names.begin(), names.end(), "stepStarted"), 0);
  }
}

TEST(PlannedRun, AShortPhraseWithoutAVerbIsNotUnderstoodWhenNoStepFoundAnything) {
  const std::string asked = "I didn't quite follow that. What would you like to do? ";
  struct Case {
    const char* request;
    std::int64_t found;  // what the search finds; -1 when no step runs
    bool notUnderstood;
  };
  const Case cases[] = {
      {"holiday photos", -1, true},
      {"holiday photos", 0, true},    // the one step found nothing
      {"holiday photos", 2, false},   // the search found pages
      {"find holiday photos", -1, false},
  };
  for (const auto& c : cases) {
    const bool searches = c.found >= 0;
    std::vector<ScriptedModel::Reply> script{planned(searches ? std::vector<std::string>{"web_search"}
                                                              : std::vector<std::string>{})};
    if (searches) script.push_back(filled({{"query", "holiday photos"}}));
    script.push_back(streamed({"Written."}));
    DriverHarness run(script, c.request);
    run.parts.tools = {searchTool(std::max<std::int64_t>(c.found, 0))};
    auto& driver = run.driver();
    const Outcome outcome = runPlannedTask(driver, c.request, routeFor("web_research"), "web", run.parts.tools);
    EXPECT_EQ(outcome, Outcome::answered) << c.request << " " << c.found;
    EXPECT_EQ(driver.spoken.starts_with(asked), c.notUnderstood) << c.request << " " << c.found;
    EXPECT_EQ(driver.spoken == "Written.", !c.notUnderstood) << driver.spoken;
  }
}

TEST(PlannedRun, StepsPastTheLimitStopTheRun) {
  std::vector<ScriptedModel::Reply> script{planned({"scan", "scan", "scan", "scan", "scan", "scan"}, -1)};
  DriverHarness run(script, "scan it");
  run.parts.limits.steps = 3;
  run.parts.tools = {std::make_shared<PlannedTool>(specNamed("scan", {}))};
  auto& driver = run.driver();
  try {
    runPlannedTask(driver, "scan it", routeFor("find_files"), "system", run.parts.tools);
    ADD_FAILURE() << "no limit";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::limit("the limit of 3 steps"));
  }
  EXPECT_EQ(driver.attempts, 3);
}

TEST(PlannedRun, ForbiddenToolsAndEgressOfUntypedWordsStopTheRun) {
  {
    DriverHarness run({planned({"find_files", "wipe_disk"})}, "clean up");
    run.parts.tools = {toolNamed("find_files", {}), toolNamed("wipe_disk", {}, {.tier = RiskTier::forbidden})};
    auto& driver = run.driver();
    EXPECT_THROW(runPlannedTask(driver, "clean up", routeFor("find_files"), "files", {run.parts.tools[0]}), Stop);
    EXPECT_EQ(refusals(run.events()), std::vector<std::string>{"forbidden"});
  }
  {
    DriverHarness run({planned({"web_search"}), filled({{"query", "my diagnosis results"}})}, "search for clinics");
    const auto search = searchTool();
    run.parts.tools = {search};
    auto& driver = run.driver();
    try {
      runPlannedTask(driver, "search for clinics", routeFor("web_research"), "web", run.parts.tools);
      ADD_FAILURE() << "the words left";
    } catch (const Stop& stop) {
      EXPECT_TRUE(stop.is<Stop::Declined>());
      EXPECT_EQ(std::string(stop.what()).substr(0, 18), "Nothing was sent. ");
    }
    EXPECT_EQ(search->runs, 0);
    EXPECT_EQ(driver.records.at(0).note,
              "query would send words the request does not contain: my, diagnosis, results.");
  }
}

TEST(ToolCalls, OnlyAReadToolIsTriedAgainAfterAPassingError) {
  struct Case {
    RiskTier tier;
    int runs;
    bool succeeds;
  };
  const Case cases[] = {{RiskTier::read, 2, true}, {RiskTier::reversibleWrite, 1, false}, {RiskTier::outward, 1, false}};
  for (const auto& c : cases) {
    DriverHarness run;
    auto tool = std::make_shared<PlannedTool>(specNamed("copy_files", {}, {.tier = c.tier}));
    tool->running = [&tool](const ToolCall&, const ToolContext&) -> ToolResult {
      if (tool->runs == 1) throw ToolFailure(ToolFailure::Kind::transient, "The disk was busy.");
      return ToolResult{"Copied.", {}, {}, {}, {}, {}, {}, {}};
    };
    auto& driver = run.driver();
    try {
      EXPECT_EQ(callTool(driver, tool, ToolCall{"copy_files", {}}, toolContext(driver)).digest, "Copied.");
      EXPECT_TRUE(c.succeeds);
    } catch (const ToolFailure& failure) {
      EXPECT_FALSE(c.succeeds);
      EXPECT_EQ(failure, ToolFailure(ToolFailure::Kind::transient, "The disk was busy."));
    }
    EXPECT_EQ(tool->runs, c.runs);
    const auto notes = repairs(run.events());
    EXPECT_EQ(notes.size(), c.succeeds ? 1u : 0u);
    if (c.succeeds) {
      EXPECT_EQ(notes[0], "Copying files hit a passing error. Trying once more.");
    }
  }
}

TEST(WebConsent, AsksOnceAndKeepsTheAnswer) {
  const std::pair<bool, WebAccess> cases[] = {{true, WebAccess::allowed}, {false, WebAccess::off}};
  for (const auto& [yes, stored] : cases) {
    DriverHarness run;
    const auto consent = std::make_shared<MemoryConsent>(WebAccess::ask);
    run.parts.consent = consent;
    auto& driver = run.driver();
    Watcher watcher(run, {yes});
    const ToolSpec spec = webSearchTool()->spec();
    const ToolCall call{"web_search", {{"query", "best pizza"}}};
    if (yes) {
      askWebConsent(driver, spec, call, 0);
      askWebConsent(driver, spec, call, 1);
      EXPECT_TRUE(driver.mayGoOnline);
    } else {
      EXPECT_THROW(askWebConsent(driver, spec, call, 0), Stop);
      EXPECT_TRUE(driver.saidNo);
      EXPECT_EQ(driver.records.at(0).note, "the user said Ostrin may not use the internet");
    }
    EXPECT_EQ(consent->access(), stored);
    EXPECT_EQ(eventsOf<Kind::ApprovalRequested>(watcher.events()).size(), 1u);
  }
  DriverHarness off;
  off.parts.consent = std::make_shared<MemoryConsent>(WebAccess::off);
  auto& driver = off.driver();
  try {
    askWebConsent(driver, webSearchTool()->spec(), ToolCall{"web_search", {}}, 0);
    ADD_FAILURE();
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::declined("Ostrin is not using the internet: it is switched off in Settings. Nothing was sent."));
  }
  EXPECT_EQ(refusals(off.events()), std::vector<std::string>{"internet-off"});
}

TEST(SourceFallback, AnEmptySourceHandsOverToTheNextTheRouteAllows) {
  DriverHarness run;
  const auto weather = sourceTool("get_weather", WebSource::weather);
  const auto places = sourceTool("find_places", WebSource::places);
  const auto facts = sourceTool("look_up", WebSource::facts);
  const auto web = sourceTool("web_search", WebSource::openWeb);
  run.parts.tools = {weather, places, facts, web};
  auto& driver = run.driver();
  const Route route{"web_research", false, true, {WebSource::weather, WebSource::places, WebSource::facts,
                                                  WebSource::openWeb}, std::nullopt};
  EXPECT_EQ(fallbackSourceTool(driver, *weather, route, {weather}), nullptr);
  driver.cameBackEmptyFrom = {WebSource::weather};
  EXPECT_EQ(fallbackSourceTool(driver, *weather, route, {weather}), places);
  EXPECT_EQ(fallbackSourceTool(driver, *weather, route, {weather, places}), facts);
  driver.cameBackEmptyFrom = {WebSource::facts};
  EXPECT_EQ(fallbackSourceTool(driver, *facts, route, {facts}), web);
  EXPECT_TRUE(driver.openWebAdded);
  EXPECT_EQ(fallbackSourceTool(driver, *facts, route, {facts}), nullptr);
}

TEST(ApprovalPolicy, AsksFirstForGraveStepsCautionOrNoConsent) {
  struct Case {
    std::vector<RiskTier> tiers;
    bool cautious;
    bool consentOff;
    bool asks;
  };
  const Case cases[] = {
      {{RiskTier::read}, true, false, false},           {{RiskTier::reversibleWrite}, true, false, true},
      {{RiskTier::reversibleWrite}, false, false, false}, {{RiskTier::read, RiskTier::destructive}, false, false, true},
      {{}, false, true, true},                          {{}, true, false, false},
  };
  for (const auto& c : cases) {
    DriverHarness run;
    std::vector<std::shared_ptr<Tool>> plan;
    for (const RiskTier tier : c.tiers) plan.push_back(toolNamed("t", {}, {.tier = tier}));
    announceApprovalPolicy(run.driver(), plan, c.cautious, c.consentOff);
    const auto decided = eventsOf<Kind::Decided>(run.events());
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_EQ(decided[0].record.answer, c.asks ? "ask first" : "automatic");
    EXPECT_EQ(decided[0].record.verdict, c.asks ? Verdict::confirm : Verdict::act);
  }
}

// mac_status showing a reading of a Mac with 120 GB free of 500 GB.
std::shared_ptr<PlannedTool> macStatusTool() {
  auto status = std::make_shared<PlannedTool>(specNamed("mac_status", {}, {.domain = "system"}));
  status->running = [](const ToolCall&, const ToolContext&) {
    MacReading reading;
    reading.now.disk.totalBytes = 500'000'000'000;
    reading.now.disk.availableBytes = 120'000'000'000;
    ToolResult result;
    result.digest = "Read the Mac.";
    result.rich = RichResult{RichResult::Mac{reading}};
    return result;
  };
  return status;
}

TEST(PlannedRun, AReadingOfTheMacIsToldByCode) {
  struct Case {
    const char* request;
    std::string answer;
  };
  const Case cases[] = {
      {"how much space is left on my disk", "You have 120 GB free of 500 GB."},
      {"how long has my mac been on", "Your Mac has been on for "},
  };
  for (const auto& c : cases) {
    DriverHarness run({planned({"mac_status"})}, c.request);
    run.parts.tools = {macStatusTool()};
    auto& driver = run.driver();
    const Outcome outcome = runPlannedTask(driver, c.request, routeFor("mac_status"), "system", run.parts.tools);
    EXPECT_EQ(outcome, Outcome::answered) << c.request;
    EXPECT_TRUE(driver.spoken.starts_with(c.answer)) << driver.spoken;
    EXPECT_EQ(run.model->purposes(), std::vector<std::string>{"plan"}) << c.request;
  }
}

}  // namespace
}  // namespace ostrin::engine
