#include "OstrinEngine/Driver/Routing.hpp"
#include "OstrinEngine/Chores/TidyMonths.hpp"

#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinSpec/Decisions/StandardQuestions.hpp"
#include "ScriptedRun.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace ostrin::engine {
namespace {

using Reading = Continuing::Reading;
using Arrange = std::function<void(ScriptedRun&)>;

// The tools of a full copy, with a storage tool that only reads.
std::vector<std::shared_ptr<Tool>> standardTools() {
  return {tool("find_files"),
          tool("read_file"),
          tool("move_files", "files", {Effect::writes}),
          tool("rename_item", "files", {Effect::writes}),
          tool("open_file_with_app", "apps", {Effect::controls}),
          tool("mac_status", "system"),
          tool("look_up", "web", {Effect::network}, {}, WebSource::facts),
          tool("find_places", "web", {Effect::network}, {}, WebSource::places),
          tool("scan_storage", "storage", {Effect::reads}, {"caches", "old downloads"})};
}

JSONValue sorted(const std::string& intent) {
  return JSONValue::object({{"intent", intent}});
}

std::shared_ptr<ScriptedCompiler> addCompiler(ScriptedRun& run, const std::string& domain, const std::string& intent) {
  auto compiler = std::make_shared<ScriptedCompiler>(domain, intent);
  run.runParts.compilers.push_back(compiler);
  return compiler;
}

struct RuleCase {
  std::string label;
  std::string text;
  Arrange setUp;
  Route expected;
  std::vector<std::string> decisions;
};

void expectRoutes(const std::vector<RuleCase>& cases) {
  for (const auto& c : cases) {
    ScriptedRun run;
    run.runParts.tools = standardTools();
    run.typedText = c.text;
    if (c.setUp) c.setUp(run);
    EXPECT_EQ(route(run, c.text), c.expected) << c.label;
    EXPECT_EQ(run.decisions(), c.decisions) << c.label;
    EXPECT_TRUE(run.sortAnswers.empty()) << c.label << ": the model was asked less than scripted";
  }
}

TEST(Routing, RulesByCodeDecideBeforeAnyModel) {
  const std::vector<std::string> chat{"intent=chat", "needs_web=no"};
  expectRoutes({
      {"a clause reader",
       "email sam and then archive it",
       [](ScriptedRun& run) { addCompiler(run, "mail", "communicate")->clauses = {"email sam and then archive it"}; },
       {"communicate", false, false, {}, std::nullopt},
       {"intent=communicate", "needs_web=no"}},
      {"a meeting brief held by the index reader",
       "Brief me on the 3pm",
       [](ScriptedRun& run) {
         addCompiler(run, "calendar", "schedule_or_remind")->held = {"Brief me on the 3pm"};
         addCompiler(run, "index", "recall_memory")->held = {"Brief me on the 3pm"};
       },
       {"recall_memory", false, false, {}, std::nullopt},
       {"intent=recall_memory", "needs_web=no"}},
      {"a batch rename",
       "rename these by date",
       [](ScriptedRun& run) { run.batchRename = true; },
       {"organize_files", true, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"a file named by itself",
       "quarterly budget review",
       [](ScriptedRun& run) { run.world->files = {"Quarterly Budget Review 2024.xlsx"}; },
       {"find_files", false, false, {}, std::nullopt},
       {"intent=find_files", "needs_web=no"}},
      {"a question about a file's contents",
       "what's in notes.txt",
       {},
       {"read_or_summarize_file", false, false, {}, std::nullopt},
       {"intent=read_or_summarize_file", "needs_web=no"}},
      {"a recurring chore held by the routines reader",
       "clean my desktop every morning",
       [](ScriptedRun& run) {
         run.scriptedReaders.recurring = {"clean my desktop every morning"};
         addCompiler(run, "routines", "make_routine")->held = {"clean my desktop every morning"};
       },
       {"make_routine", false, false, {}, std::nullopt},
       {"intent=make_routine", "needs_web=no"}},
      {"a domain reader reads it alone",
       "turn on dark mode",
       [](ScriptedRun& run) { addCompiler(run, "system", "change_setting")->readAlone_ = {"turn on dark mode"}; },
       {"change_setting", false, false, {}, std::nullopt},
       {"intent=change_setting", "needs_web=no"}},
      {"screenshots by month",
       "sort my screenshots into months",
       [](ScriptedRun& run) { run.monthsFolder = "/Users/ana/Desktop"; },
       {"organize_files", false, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"clearing a root folder that the file reader reads as organising",
       "delete everything in my downloads",
       [](ScriptedRun& run) { run.file = "organize_files"; },
       {"organize_files", true, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"tidying a folder",
       "tidy my desktop",
       [](ScriptedRun& run) { run.tidy = true; },
       {"organize_files", true, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"opening a file named with its extension is finding it",
       "open Invoice-March.PDF",
       [](ScriptedRun& run) { run.scriptedReaders.opening = {"open Invoice-March.PDF"}; },
       {"find_files", false, false, {}, std::nullopt},
       {"intent=find_files", "needs_web=no"}},
      {"opening a kind of file",
       "open the latest photos",
       [](ScriptedRun& run) { run.scriptedReaders.opening = {"open the latest photos"}; },
       {"find_files", false, false, {}, std::nullopt},
       {"intent=find_files", "needs_web=no"}},
      {"the Mac's condition",
       "why is my mac so slow",
       [](ScriptedRun& run) { run.scriptedReaders.topics = {{"why is my mac so slow", MacStateQuestion::slow}}; },
       {"mac_status", false, false, {}, std::nullopt},
       {"intent=mac_status", "needs_web=no"}},
      {"places near me",
       "coffee near me",
       [](ScriptedRun& run) { run.scriptedReaders.placesOrSites = {"coffee near me"}; },
       {"web_research", false, true, {WebSource::places, WebSource::openWeb}, std::nullopt},
       {"intent=web_research", "web_source=places", "needs_web=yes"}},
      {"a question about the world",
       "who was Ada Lovelace",
       {},
       {"web_research", false, true, {WebSource::facts, WebSource::openWeb}, std::nullopt},
       {"intent=web_research", "web_source=facts", "needs_web=yes"}},
      {"a question about where a place is",
       "where is the Eiffel Tower",
       {},
       {"web_research", false, true, {WebSource::facts, WebSource::places, WebSource::openWeb}, std::nullopt},
       {"intent=web_research", "web_source=facts", "needs_web=yes"}},
      {"without the look-up tool a question about the world is conversation",
       "who was Ada Lovelace",
       [](ScriptedRun& run) { std::erase_if(run.runParts.tools, [](auto& t) { return t->spec().name == "look_up"; }); },
       {"chat", false, false, {}, std::nullopt},
       chat},
      {"a web question that reads as conversation",
       "why is the sky blue",
       {},
       {"chat", false, false, {}, std::nullopt},
       chat},
      {"writing",
       "write a poem about autumn",
       {},
       {"chat", false, false, {}, std::nullopt},
       chat},
      {"a held reading of the index",
       "what did I say about the trip",
       [](ScriptedRun& run) { addCompiler(run, "index", "recall_memory")->held = {"what did I say about the trip"}; },
       {"recall_memory", false, false, {}, std::nullopt},
       {"intent=recall_memory", "needs_web=no"}},
  });
}

TEST(Routing, RulesThatDoNotHoldLeaveTheRequestToTheModel) {
  const auto asksModel = [](std::string intent) {
    return [intent](ScriptedRun& run) { run.sortAnswers.push_back(sorted(intent)); };
  };
  const auto both = [](Arrange first, Arrange second) {
    return [first, second](ScriptedRun& run) {
      first(run);
      second(run);
    };
  };
  expectRoutes({
      {"selected text skips every rule but the domain readers",
       "why is my mac so slow",
       both(asksModel("chat"),
            [](ScriptedRun& run) {
              run.attached = true;
              run.scriptedReaders.topics = {{"why is my mac so slow", MacStateQuestion::slow}};
            }),
       {"chat", false, false, {}, std::nullopt},
       {"intent=chat", "needs_web=no"}},
      {"selected text with a domain reader that reads it",
       "translate this",
       [](ScriptedRun& run) {
         run.attached = true;
         addCompiler(run, "documents", "convert_document")->readAlone_ = {"translate this"};
       },
       {"convert_document", false, false, {}, std::nullopt},
       {"intent=convert_document", "needs_web=no"}},
      {"an app reader is passed over when the request names a listed file",
       "quarterly budget review in keynote on the big screen",
       both(asksModel("find_files"),
            [](ScriptedRun& run) {
              run.world->files = {"Quarterly Budget Review.key"};
              addCompiler(run, "apps", "control_app")->readAlone_ = {
                  "quarterly budget review in keynote on the big screen"};
            }),
       {"find_files", false, false, {}, std::nullopt},
       {"intent=find_files", "needs_web=no"}},
      {"opening an app is not opening a file",
       "open Safari.app",
       both(asksModel("control_app"), [](ScriptedRun& run) { run.scriptedReaders.opening = {"open Safari.app"}; }),
       {"control_app", false, false, {}, std::nullopt},
       {"intent=control_app", "needs_web=no"}},
      {"reading a listed document needs the file selector",
       "summarize the budget",
       both(asksModel("read_or_summarize_file"), [](ScriptedRun& run) { run.documentOfListedFile = true; }),
       {"read_or_summarize_file", false, false, {}, std::nullopt},
       {"intent=read_or_summarize_file", "needs_web=no"}},
      {"only the first holder counts, by rule and by correction",
       "lunch with sam",
       both(asksModel("chat"),
            [](ScriptedRun& run) {
              addCompiler(run, "calendar", "schedule_or_remind")->held = {"lunch with sam"};
              addCompiler(run, "index", "recall_memory")->held = {"lunch with sam"};
            }),
       {"schedule_or_remind", false, false, {}, std::nullopt},
       {"intent=chat", "intent=schedule_or_remind", "needs_web=no"}},
      {"without the move tool a bare delete is not read by rule",
       "delete them",
       both(asksModel("organize_files"),
            [](ScriptedRun& run) {
              std::erase_if(run.runParts.tools, [](auto& t) { return t->spec().name == "move_files"; });
              run.files = {"/Users/ana/Desktop/a.txt"};
              run.bareDelete = true;
            }),
       {"organize_files", false, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"a place that the person's files hold",
       "what is in my downloads near the top",
       both(asksModel("find_files"),
            [](ScriptedRun& run) { run.scriptedReaders.placesOrSites = {"what is in my downloads near the top"}; }),
       {"find_files", false, false, {}, std::nullopt},
       {"intent=find_files", "needs_web=no"}},
  });
}

TEST(Routing, RepliesToThePreviousTurn) {
  expectRoutes({
      {"an answer with an online intent keeps the phase and names its sources",
       "in Paris",
       [](ScriptedRun& run) {
         run.reading.value = Reading::Answers{"weather in Paris", "web_research"};
         run.scriptedReaders.sources = {{"in Paris", {WebSource::weather, WebSource::openWeb}}};
       },
       {"web_research", false, true, {WebSource::weather, WebSource::openWeb}, std::nullopt},
       {"intent=web_research", "web_source=weather", "needs_web=yes"}},
      {"a bare delete of the handed-over files",
       "delete them",
       [](ScriptedRun& run) {
         run.files = {"/Users/ana/Desktop/a.txt", "/Users/ana/Desktop/b.txt"};
         run.bareDelete = true;
       },
       {"organize_files", true, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"a reply that refers back and moves the files",
       "move them to Documents",
       [](ScriptedRun& run) {
         run.reading.value = Reading::Refers{"move them to Documents"};
         run.files = {"/Users/ana/Desktop/a.txt"};
       },
       {"organize_files", false, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
  });
  ScriptedRun run;
  run.reading.value = Reading::Answers{"weather in Paris", "web_research"};
  route(run, "in Paris");
  EXPECT_FALSE(run.enteredRoutePhase());
}

struct ModelCase {
  std::string label;
  RoutingRun::Decisions answers;
  std::vector<std::variant<JSONValue, ModelError>> sortAnswers;
  Route expected;
  std::vector<DecisionRecord> records;
  std::int64_t modelCalls;
};

Decided choice(const std::string& label, double confidence) {
  return {Answer{ChoiceAnswer{label, {{label, confidence}}, confidence}}, DecisionRecord::Source::model, 120};
}
Decided yesNo(double probability) {
  return {Answer{NoulAnswer{probability}}, DecisionRecord::Source::model, 130};
}
Decided risk(std::int64_t level, double confidence) {
  return {Answer{ScoreAnswer{static_cast<double>(level), level, {}, confidence}}, DecisionRecord::Source::model, 140};
}
DecisionRecord byModel(std::string question, std::string answer, double confidence, Verdict verdict,
                       std::int64_t milliseconds) {
  return {std::move(question), std::move(answer), confidence, DecisionRecord::Source::model, verdict, milliseconds};
}
DecisionRecord byRule(std::string question, std::string answer) {
  return {std::move(question), std::move(answer), 1.0, DecisionRecord::Source::rule, Verdict::act, 0};
}

TEST(Routing, DecisionModelVotesGiveTheIntentAndCaution) {
  const double sortConfidence = (0.83 - 1.0 / 13) / (12.0 / 13);
  const std::vector<ModelCase> cases{
      {"a confident intent, a harmless read",
       {{"intent", choice("find_files", 0.9)}, {"destructive", yesNo(0.1)}, {"risk", risk(0, 0.9)}},
       {},
       {"find_files", false, false, {}, std::nullopt},
       {byModel("intent", "find_files", 0.9, Verdict::act, 120), byModel("destructive", "no", 0.8, Verdict::act, 130),
        byModel("risk", "Read only", 0.9, Verdict::act, 140), byRule("needs_web", "no")},
       3},
      {"an intent below the gate is recorded, then the language model sorts the request",
       {{"intent", choice("find_files", 0.5)}, {"destructive", yesNo(0.1)}},
       {sorted("organize_files")},
       {"organize_files", false, false, {}, std::nullopt},
       {byModel("intent", "find_files", 0.5, Verdict::confirm, 120), byModel("destructive", "no", 0.8, Verdict::act, 130),
        byModel("intent", "organize_files", sortConfidence, Verdict::act, 42), byRule("needs_web", "no")},
       2},
      {"a destructive yes that escalates is no caution below the top risk",
       {{"intent", choice("organize_files", 0.9)}, {"destructive", yesNo(0.625)}, {"risk", risk(2, 0.9)}},
       {},
       {"organize_files", false, false, {}, std::nullopt},
       {byModel("intent", "organize_files", 0.9, Verdict::act, 120),
        byModel("destructive", "yes", 0.25, Verdict::escalate, 130),
        byModel("risk", "Changes existing things", 0.9, Verdict::act, 140), byRule("needs_web", "no")},
       3},
      {"the top risk, not escalated, makes a destructive yes cautious",
       {{"intent", choice("organize_files", 0.9)}, {"destructive", yesNo(0.625)}, {"risk", risk(3, 0.6)}},
       {},
       {"organize_files", true, false, {}, std::nullopt},
       {byModel("intent", "organize_files", 0.9, Verdict::act, 120),
        byModel("destructive", "yes", 0.25, Verdict::escalate, 130),
        byModel("risk", "Deletes or sends", 0.6, Verdict::confirm, 140), byRule("needs_web", "no")},
       3},
      {"the top risk with a confident no is not cautious",
       {{"intent", choice("organize_files", 0.9)}, {"destructive", yesNo(0.0)}, {"risk", risk(3, 0.9)}},
       {},
       {"organize_files", false, false, {}, std::nullopt},
       {byModel("intent", "organize_files", 0.9, Verdict::act, 120), byModel("destructive", "no", 1.0, Verdict::act, 130),
        byModel("risk", "Deletes or sends", 0.9, Verdict::confirm, 140), byRule("needs_web", "no")},
       3},
      {"a missing destruction answer counts as yes at the top risk",
       {{"intent", choice("organize_files", 0.9)}, {"risk", risk(3, 0.9)}},
       {},
       {"organize_files", true, false, {}, std::nullopt},
       {byModel("intent", "organize_files", 0.9, Verdict::act, 120),
        byModel("risk", "Deletes or sends", 0.9, Verdict::confirm, 140), byRule("needs_web", "no")},
       2},
      {"a confirmed destructive yes is cautious whatever the risk",
       {{"intent", choice("organize_files", 0.9)}, {"destructive", yesNo(0.9)}, {"risk", risk(1, 0.9)}},
       {},
       {"organize_files", true, false, {}, std::nullopt},
       {byModel("intent", "organize_files", 0.9, Verdict::act, 120),
        byModel("destructive", "yes", 0.8, Verdict::confirm, 130),
        byModel("risk", "Creates something new", 0.9, Verdict::act, 140), byRule("needs_web", "no")},
       3},
      {"a level above the scale counts as the top, a level below it as reading",
       {{"intent", choice("organize_files", 0.9)}, {"destructive", yesNo(0.0)}, {"risk", risk(5, 0.55)}},
       {},
       {"organize_files", false, false, {}, std::nullopt},
       {byModel("intent", "organize_files", 0.9, Verdict::act, 120), byModel("destructive", "no", 1.0, Verdict::act, 130),
        byModel("risk", "5", 0.55, Verdict::confirm, 140), byRule("needs_web", "no")},
       3},
      {"a level below the scale is read-only",
       {{"intent", choice("find_files", 0.9)}, {"risk", risk(-1, 0.65)}},
       {},
       {"find_files", false, false, {}, std::nullopt},
       {byModel("intent", "find_files", 0.9, Verdict::act, 120), byModel("risk", "-1", 0.65, Verdict::act, 140),
        byRule("needs_web", "no")},
       2},
      {"a label that is no intent is dropped without a word",
       {{"intent", choice("make_coffee", 0.99)}},
       {sorted("chat")},
       {"chat", false, false, {}, std::nullopt},
       {byModel("intent", "chat", sortConfidence, Verdict::act, 42), byRule("needs_web", "no")},
       1},
  };
  for (const auto& c : cases) {
    ScriptedRun run;
    run.runParts.tools = standardTools();
    const auto model = std::make_shared<ScriptedDecisionModel>();
    model->answers = c.answers;
    run.runParts.decisions = model;
    run.sortAnswers.assign(c.sortAnswers.begin(), c.sortAnswers.end());
    EXPECT_EQ(route(run, "sort out the old stuff"), c.expected) << c.label;
    EXPECT_EQ(run.records(), c.records) << c.label;
    EXPECT_EQ(run.modelCalls, c.modelCalls) << c.label;
    EXPECT_EQ(model->texts, std::vector<std::string>{"sort out the old stuff"}) << c.label;
    EXPECT_TRUE(run.sortAnswers.empty()) << c.label;
  }
}

TEST(Routing, WithoutAnswersOfTheDecisionModelTheLanguageModelSortsTheRequest) {
  const std::string noAnswer =
      "The model gave no answer to the routing questions, so it is asked for the kind of request alone.";
  for (const bool failing : {false, true}) {
    ScriptedRun run;
    const auto model = std::make_shared<ScriptedDecisionModel>();
    if (failing) model->failure = ModelError::other("busy");
    run.runParts.decisions = model;
    run.sortAnswers = {sorted("chat")};
    EXPECT_EQ(route(run, "sort out the old stuff").intent, "chat");
    EXPECT_EQ(run.repairs(), std::vector<std::string>{noAnswer});
    ASSERT_EQ(run.asked.size(), 1U);
    EXPECT_EQ(run.asked[0], requestSorterInstructions(StandardQuestions::intent(), "sort out the old stuff"));
    EXPECT_EQ(run.modelCalls, 0);
  }
  ScriptedRun late;
  late.runParts.decisions = std::make_shared<ScriptedDecisionModel>();
  late.decisionsRunOutOfTime = true;
  EXPECT_THROW(route(late, "sort out the old stuff"), Stop);
  EXPECT_TRUE(late.asked.empty());
}

TEST(Routing, TheKindOfRequestIsAskedAtMostTwice) {
  struct Case {
    std::string label;
    std::vector<std::variant<JSONValue, ModelError>> answers;
    std::optional<std::string> intent;
    std::string failure;
  };
  const std::string unusable = "The on-device model returned something unusable.";
  const std::vector<Case> cases{
      {"a usable first answer", {sorted("communicate")}, "communicate", ""},
      {"a label that is no intent, then a good one", {sorted("make_coffee"), sorted("chat")}, "chat", ""},
      {"an answer without the member, then a good one", {JSONValue("chat"), sorted("chat")}, "chat", ""},
      {"a malformed answer, then a good one", {ModelError::malformed("bad"), sorted("find_files")}, "find_files", ""},
      {"two unusable answers", {sorted("nothing"), sorted("nothing")}, std::nullopt, unusable},
      {"an unusable answer, then a malformed one", {sorted("nothing"), ModelError::malformed("bad")}, std::nullopt,
       unusable},
      {"a refusal", {ModelError::refused("no")}, std::nullopt, "The on-device model declined this request."},
      {"a malformed answer twice", {ModelError::malformed("a"), ModelError::malformed("b")}, std::nullopt, unusable},
  };
  for (const auto& c : cases) {
    ScriptedRun run;
    run.sortAnswers.assign(c.answers.begin(), c.answers.end());
    if (c.intent) {
      EXPECT_EQ(route(run, "sort out the old stuff").intent, *c.intent) << c.label;
    } else {
      try {
        route(run, "sort out the old stuff");
        ADD_FAILURE() << c.label << ": routed";
      } catch (const Stop& stop) {
        EXPECT_EQ(stop, Stop::failed(c.failure)) << c.label;
      }
    }
    EXPECT_TRUE(run.sortAnswers.empty()) << c.label;
  }
}

TEST(Routing, AnIntentSortedByTheLanguageModelIsTakenWhateverTheGate) {
  ScriptedRun run;
  run.runParts.gate.byTier[RiskTier::read] = {0.95, 0.9};
  run.sortAnswers = {sorted("recall_memory")};
  EXPECT_EQ(route(run, "sort out the old stuff"), (Route{"recall_memory", false, false, {}, std::nullopt}));
  ASSERT_FALSE(run.records().empty());
  EXPECT_EQ(run.records().front().verdict, Verdict::escalate);
  EXPECT_EQ(run.records().front().source, DecisionRecord::Source::model);
}

TEST(Routing, AnAbsentModelLeavesOnlyTheFileReader) {
  ScriptedRun reads;
  reads.absence = AgentAvailability::appleIntelligenceOff;
  reads.file = "find_files";
  EXPECT_EQ(route(reads, "sort out the old stuff"), (Route{"find_files", true, false, {}, std::nullopt}));
  EXPECT_TRUE(reads.asked.empty());

  ScriptedRun claimed;
  claimed.absence = AgentAvailability::appleIntelligenceOff;
  claimed.file = "find_files";
  addCompiler(claimed, "web", "web_research")->claimed = {"sort out the old stuff"};
  try {
    route(claimed, "sort out the old stuff");
    ADD_FAILURE() << "routed";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop, Stop::unable(advice(AgentAvailability::appleIntelligenceOff)));
    EXPECT_EQ(stop, Stop::unable("Turn on Apple Intelligence to use the agent. It’s in System Settings. The agent "
                                 "turns on as soon as it’s on. Home, search, Clean up and Health work now."));
  }
}

struct CorrectionCase {
  std::string label;
  std::string text;
  std::string modelIntent;
  Arrange setUp;
  Route expected;
  // The decisions after the model's intent.
  std::vector<std::string> decisions;
};

void expectCorrections(const std::vector<CorrectionCase>& cases) {
  for (const auto& c : cases) {
    ScriptedRun run;
    run.runParts.tools = standardTools();
    run.typedText = c.text;
    run.sortAnswers = {sorted(c.modelIntent)};
    if (c.setUp) c.setUp(run);
    EXPECT_EQ(route(run, c.text), c.expected) << c.label;
    auto decisions = run.decisions();
    ASSERT_FALSE(decisions.empty()) << c.label;
    EXPECT_EQ(decisions.front(), "intent=" + c.modelIntent) << c.label;
    decisions.erase(decisions.begin());
    EXPECT_EQ(decisions, c.decisions) << c.label;
  }
}

TEST(Routing, CorrectionsTestTheModelsIntentAgainByCode) {
  const auto cleaningTool = [](ScriptedRun& run) {
    run.runParts.tools.push_back(tool("clean_storage", "storage", {Effect::deletes}, {"caches"}));
  };
  expectCorrections({
      {"preparation help is conversation",
       "help me prepare for my interview",
       "create_or_edit_document",
       {},
       {"chat", false, false, {}, std::nullopt},
       {"intent=chat", "needs_web=no"}},
      {"how-to about a setting is conversation",
       "how do I make the dock smaller",
       "change_setting",
       {},
       {"chat", false, false, {}, std::nullopt},
       {"intent=chat", "needs_web=no"}},
      {"disk space is storage",
       "show the breakdown of the disk usage",
       "mac_status",
       {},
       {"manage_storage", false, false, {}, std::nullopt},
       {"intent=manage_storage", "needs_web=no"}},
      {"a root folder to clear is organising",
       "clean out my downloads",
       "manage_storage",
       {},
       {"organize_files", false, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"clearing everything is organising and cautious",
       "delete everything in the projects folder",
       "manage_storage",
       cleaningTool,
       {"organize_files", true, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"clearing everything of a clutter kind stays storage",
       "delete everything in the derived data folder",
       "manage_storage",
       cleaningTool,
       {"manage_storage", false, false, {}, std::nullopt},
       {"needs_web=no"}},
      {"clearing everything that a storage tool names stays storage",
       "delete all my old downloads",
       "manage_storage",
       cleaningTool,
       {"manage_storage", false, false, {}, std::nullopt},
       {"needs_web=no"}},
      {"without cleaning tools, clearing my files is organising",
       "delete my old videos",
       "manage_storage",
       {},
       {"organize_files", false, false, {}, std::nullopt},
       {"intent=organize_files", "needs_web=no"}},
      {"with cleaning tools, clearing my files stays storage",
       "delete my old videos",
       "manage_storage",
       cleaningTool,
       {"manage_storage", false, false, {}, std::nullopt},
       {"needs_web=no"}},
      {"the storage guard",
       "free up space on my iphone",
       "manage_storage",
       {},
       {"chat", false, false, {}, std::string(storageGuardText)},
       {"intent=chat", "needs_web=no"}},
      {"a later reading drops the guard's preface",
       "free up space on my iphone",
       "manage_storage",
       [](ScriptedRun& run) { addCompiler(run, "photos", "find_photos")->held = {"free up space on my iphone"}; },
       {"find_photos", false, false, {}, std::nullopt},
       {"intent=chat", "intent=find_photos", "needs_web=no"}},
      {"a web question about my files reads them",
       "what does report.pdf say about sales",
       "web_research",
       [](ScriptedRun& run) { run.world->files = {"report.pdf"}; },
       {"read_or_summarize_file", false, false, {}, std::nullopt},
       {"intent=chat", "intent=read_or_summarize_file", "needs_web=no"}},
      {"a demoted web question takes the file reader's intent",
       "what does report.pdf say about sales",
       "web_research",
       [](ScriptedRun& run) {
         run.world->files = {"report.pdf"};
         run.file = "find_files";
       },
       {"find_files", false, false, {}, std::nullopt},
       {"intent=chat", "intent=find_files", "needs_web=no"}},
      {"asking the web in words is not demoted",
       "search online for what report.pdf means",
       "web_research",
       [](ScriptedRun& run) {
         run.world->files = {"report.pdf"};
         run.scriptedReaders.webMentions = {"search online for what report.pdf means"};
       },
       {"web_research", false, true, {WebSource::openWeb}, std::nullopt},
       {"web_source=open_web", "needs_web=yes"}},
      {"a file reading for an intent without files",
       "find the invoice from march",
       "schedule_or_remind",
       [](ScriptedRun& run) { run.file = "find_files"; },
       {"find_files", false, false, {}, std::nullopt},
       {"intent=find_files", "needs_web=no"}},
      {"conversation keeps its intent when a file reading exists",
       "tell me a joke",
       "chat",
       [](ScriptedRun& run) { run.file = "find_files"; },
       {"chat", false, false, {}, std::nullopt},
       {"needs_web=no"}},
      {"a domain reader claims the request",
       "remind me to call mum",
       "chat",
       [](ScriptedRun& run) {
         addCompiler(run, "calendar", "schedule_or_remind")->claimed = {"remind me to call mum"};
       },
       {"schedule_or_remind", false, false, {}, std::nullopt},
       {"intent=schedule_or_remind", "needs_web=no"}},
      {"an app reader's claim is passed over when a listed file is named",
       "quarterly budget review on the big screen",
       "control_app",
       [](ScriptedRun& run) {
         run.world->files = {"Quarterly Budget Review.key"};
         addCompiler(run, "apps", "control_app")->claimed = {"quarterly budget review on the big screen"};
         addCompiler(run, "documents", "convert_document")->claimed = {"quarterly budget review on the big screen"};
       },
       {"convert_document", false, false, {}, std::nullopt},
       {"intent=convert_document", "needs_web=no"}},
      {"an expense reading",
       "add up these receipts",
       "chat",
       [](ScriptedRun& run) { run.expense = "create_or_edit_document"; },
       {"create_or_edit_document", false, false, {}, std::nullopt},
       {"intent=create_or_edit_document", "needs_web=no"}},
      {"a research request wins over finding files the reader does not read",
       "research the best standing desks",
       "find_files",
       [](ScriptedRun& run) {
         run.research = "web_research";
         run.researchNeeds = {WebSource::openWeb};
       },
       {"web_research", false, true, {WebSource::openWeb}, std::nullopt},
       {"intent=web_research", "web_source=open_web", "needs_web=yes"}},
      {"a research request leaves finding files that the reader reads",
       "research the best standing desks",
       "find_files",
       [](ScriptedRun& run) {
         run.research = "web_research";
         run.file = "find_files";
       },
       {"find_files", false, false, {}, std::nullopt},
       {"needs_web=no"}},
      {"a web question answered by conversation",
       "why is my cat sneezing",
       "web_research",
       {},
       {"chat", false, false, {}, std::nullopt},
       {"intent=chat", "needs_web=no"}},
      {"advice from the encyclopedia is conversation",
       "what is the best way for me to learn chess",
       "web_research",
       [](ScriptedRun& run) {
         run.scriptedReaders.sources = {
             {"what is the best way for me to learn chess", {WebSource::facts, WebSource::openWeb}}};
       },
       {"chat", false, false, {}, std::nullopt},
       {"intent=chat", "needs_web=no"}},
      {"a look-up about something current stays online",
       "what are the latest standing desk prices",
       "web_research",
       [](ScriptedRun& run) {
         run.scriptedReaders.now = {"what are the latest standing desk prices"};
         run.runParts.web = std::make_shared<ScriptedWebSearch>();
       },
       {"web_research", false, true, {WebSource::openWeb}, std::nullopt},
       {"web_source=open_web", "needs_web=yes"}},
      {"without a ready web search the open web is conversation",
       "recipes for vegan lasagna",
       "web_research",
       [](ScriptedRun& run) {
         auto web = std::make_shared<ScriptedWebSearch>();
         web->reason = "The web search relay is not set up.";
         run.runParts.web = web;
       },
       {"chat", false, false, {}, std::nullopt},
       {"intent=chat", "needs_web=no"}},
      {"with a ready web search the open web stays online",
       "recipes for vegan lasagna",
       "web_research",
       [](ScriptedRun& run) { run.runParts.web = std::make_shared<ScriptedWebSearch>(); },
       {"web_research", false, true, {WebSource::openWeb}, std::nullopt},
       {"web_source=open_web", "needs_web=yes"}},
  });
}

TEST(Routing, TheFolderListingIsMadeOncePerRun) {
  ScriptedRun run;
  run.runParts.tools = standardTools();
  run.world->files = {"notes.txt", "Quarterly Budget Review.key"};
  run.sortAnswers = {sorted("chat")};
  route(run, "play something relaxing for me please");
  EXPECT_EQ(run.world->listings, 1);
  EXPECT_EQ(routingFolderContext(run), (std::vector<std::string>{"notes.txt", "Quarterly Budget Review.key"}));
  EXPECT_EQ(run.world->listings, 1);
}

TEST(Routing, ScreenshotFoldersHoldTheirFilesDirectly) {
  EXPECT_TRUE(chores::TidyMonths::allInFolder({}, "/Users/ana/Desktop"));
  EXPECT_TRUE(
      chores::TidyMonths::allInFolder({"/Users/ana/Desktop/a.png", "/Users/ana/Desktop/./b.png"}, "/Users/ana/Desktop/"));
  EXPECT_FALSE(chores::TidyMonths::allInFolder({"/Users/ana/Desktop/a.png", "/Users/ana/Desktop/Old/b.png"},
                                               "/Users/ana/Desktop"));
  EXPECT_TRUE(chores::TidyMonths::allInFolder({"/Users/ana/Desktop/Old/../b.png"}, "/Users/ana/Desktop"));
}

TEST(Routing, FileKindsAndToolsBeyondReading) {
  EXPECT_TRUE(namesFileKind({"open", "the", "pdfs"}));
  EXPECT_FALSE(namesFileKind({"open", "my", "documents", "and", "downloads"}));
  EXPECT_FALSE(anyToolBeyondReading({tool("scan_storage", "storage")}));
  EXPECT_TRUE(anyToolBeyondReading({tool("scan_storage", "storage"), tool("clean", "storage", {Effect::reads, Effect::deletes})}));
  EXPECT_FALSE(anyToolBeyondReading({}));
}

}  // namespace
}  // namespace ostrin::engine
