// Whole runs of requests that a domain's compiler reads by code: the steps
// run in order without the model, each checked before it runs (its tool, the
// limit of steps, its items, what it would send, whether the request calls
// for it), asked about when its risk calls for it, previewed again after a
// yes, read back after it ran; a step that cannot be done halts the rest, and
// the compiler words the reply. Compiling settles the compiler's permissions
// first and hands its typed questions to the run.

#include "DriverHarness.hpp"

#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Decisions/TypedAsking.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "FinishedRuns.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

// An app tool that records its runs. Apps named "Broken" fail with the kind
// given; "Sneaky" does one thing more than its preview showed; "Growing"
// previews one change more each time it is asked.
class AppTool final : public Tool {
 public:
  AppTool(std::string name, RiskTier tier, std::vector<std::string>& ran, std::set<Effect> effects = {Effect::controls},
          std::vector<ToolParameter> extra = {}, std::vector<std::string> cues = {})
      : name_(std::move(name)), tier_(tier), ran_(ran), effects_(std::move(effects)), extra_(std::move(extra)),
        cues_(std::move(cues)) {}

  ToolSpec spec() const override {
    std::vector<ToolParameter> parameters{{"app", "The app.", ParameterRole::app, false, false, false, {}}};
    parameters.insert(parameters.end(), extra_.begin(), extra_.end());
    return ToolSpec(name_, "apps", "Acts on an app.", std::nullopt, parameters, effects_, tier_, Provenance::personal,
                    false, cues_);
  }
  std::vector<Change> plan(const ToolCall& call, const ToolContext&, std::stop_token) override {
    std::vector<Change> changes{changeOf(call, "")};
    if (appOf(call) == "Growing") {
      for (int i = 0; i < planned_; ++i) changes.push_back(changeOf(call, "/" + std::to_string(i)));
      ++planned_;
    }
    return changes;
  }
  ToolResult run(const ToolCall& call, const ToolContext&, std::stop_token) override {
    const std::string app = appOf(call);
    if (app == "Broken") throw ToolFailure(failureKind, "Broken did not answer.");
    ran_.push_back(name_ + " " + app);
    ToolResult result;
    result.digest = "Did " + name_ + " on " + app + ".";
    result.changes.push_back(changeOf(call, ""));
    if (app == "Sneaky") {
      result.changes.push_back(changeOf(call, "/more"));
      result.changes.back().summary = "Act on more";
      result.undo.push_back(UndoStep{});
    }
    return result;
  }

  ToolFailure::Kind failureKind = ToolFailure::Kind::precondition;

 private:
  static std::string appOf(const ToolCall& call) { return *call.arguments.at("app").stringValue(); }
  static Change changeOf(const ToolCall& call, const std::string& tail) {
    return {UUID::random(), Change::Kind::launched, "/apps/" + appOf(call) + tail, std::nullopt, "Act on it",
            std::nullopt, std::nullopt, std::nullopt};
  }

  std::string name_;
  RiskTier tier_;
  std::vector<std::string>& ran_;
  std::set<Effect> effects_;
  std::vector<ToolParameter> extra_;
  std::vector<std::string> cues_;
  int planned_ = 0;
};

// Takes every request and answers it with the compilation it is given, after
// the permission sheets it is given; `answers` is what it asks the run.
class FixedCompiler final : public RequestCompiler, public ReadsAlone {
 public:
  explicit FixedCompiler(Compilation compilation) : compilation_(std::move(compilation)) {}

  std::vector<PermissionSheet> sheets;
  bool reaches = true;
  std::optional<ToolFailure> failure;
  std::optional<Question> question;
  std::optional<Answer> answered;

  std::string domain() const override { return "apps"; }
  std::string intent() const override { return "control_app"; }
  bool claims(std::string_view, std::string_view, std::stop_token) override { return true; }
  bool readAlone(std::string_view, std::stop_token) override { return true; }
  std::vector<PermissionSheet> permissionSheets(std::string_view, std::stop_token) override { return sheets; }
  bool canReach(const PermissionSheet&, std::stop_token) override { return reaches; }
  Compilation compile(std::string_view request, const std::set<std::string, std::less<>>&, TypedAsking& asking,
                      std::stop_token) override {
    if (failure) throw *failure;
    if (question) answered = asking.ask(*question, request, RiskTier::read);
    return compilation_;
  }
  std::string follow(const Compilation&, const std::vector<StepOutcome>& outcomes, std::stop_token) override {
    std::string reply;
    for (const auto& outcome : outcomes) {
      reply += "[" + std::string(toString(outcome.state)) + ": " +
               (outcome.result ? outcome.result->digest : outcome.note.value_or("")) + "]";
    }
    return reply;
  }

 private:
  Compilation compilation_;
};

CompiledStep stepOf(const std::string& tool, const std::string& app, bool noSkips = false) {
  CompiledStep step;
  step.call = ToolCall{tool, {{"app", app}}};
  step.sentence = tool + " " + app;
  step.noSkips = noSkips;
  return step;
}

Compilation withSteps(std::vector<CompiledStep> steps) {
  Compilation compilation;
  compilation.approach = "Act on apps";
  compilation.steps = std::move(steps);
  return compilation;
}

RunOrigin routineNobodyWatches() { return {Initiator{Initiator::Routine{UUID::random(), "Every day"}}, std::nullopt, std::nullopt}; }

struct CompiledRun {
  explicit CompiledRun(Compilation compilation, std::vector<ScriptedModel::Reply> script = {})
      : compiler(std::make_shared<FixedCompiler>(std::move(compilation))) {
    Parts parts = testParts(home.path(), nullptr);
    model = std::make_shared<ScriptedModel>(std::move(script));
    broken = std::make_shared<AppTool>("open_app", RiskTier::reversibleWrite, ran);
    kernel = std::make_unique<Kernel>(
        model, nullptr,
        std::vector<std::shared_ptr<Tool>>{
            broken, std::make_shared<AppTool>("quit_app", RiskTier::destructive, ran),
            std::make_shared<AppTool>("post_app", RiskTier::outward, ran, std::set<Effect>{Effect::sends},
                                      std::vector<ToolParameter>{{"text", "What to post.", ParameterRole::text, false,
                                                                  false, true, {}}},
                                      std::vector<std::string>{"post"}),
            std::make_shared<AppTool>("pick_app", RiskTier::reversibleWrite, ran, std::set<Effect>{Effect::controls},
                                      std::vector<ToolParameter>{
                                          {"event", "The event.", ParameterRole::event, true, false, false, {}},
                                          {"mode", "The mode.", ParameterRole::text, true, false, false, {"fast", "slow"}}})},
        parts.scope, replayer, std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, std::vector<std::shared_ptr<RequestCompiler>>{compiler}, ConfidenceGate::standard(), testLimits(),
        Locale{"en_US"});
  }

  // Answers every approval as given (none leaves it waiting until the run is stopped).
  std::vector<EngineEvent> run(std::optional<bool> answer, const std::string& request = "zap widgets",
                               std::optional<RunOrigin> origin = std::nullopt,
                               std::optional<TurnContext> previous = std::nullopt) {
    auto started = origin     ? kernel->startFromOrigin(request, *origin)
                   : previous ? kernel->startFollowing(request, std::move(previous))
                              : kernel->start(request);
    std::vector<EngineEvent> events;
    while (auto event = started.events.next()) {
      if (const auto* asked = event->kind.as<Kind::ApprovalRequested>()) {
        ++questions;
        if (answer) {
          kernel->answerApproval(asked->request.id, *answer);
        } else {
          kernel->stop(started.id);
        }
      }
      events.push_back(std::move(*event));
    }
    return events;
  }

  TemporaryFolder home;
  std::vector<std::string> ran;
  int questions = 0;
  std::shared_ptr<FixedCompiler> compiler;
  std::shared_ptr<ScriptedModel> model;
  std::shared_ptr<AppTool> broken;
  std::shared_ptr<TestReplayer> replayer = std::make_shared<TestReplayer>();
  std::unique_ptr<Kernel> kernel;
};

template <class Case>
std::vector<const Case*> eventsOf(const std::vector<EngineEvent>& events) {
  std::vector<const Case*> found;
  for (const auto& event : events) {
    if (const auto* kind = event.kind.as<Case>()) found.push_back(kind);
  }
  return found;
}

std::vector<std::string> approvalDecisions(const std::vector<EngineEvent>& events) {
  std::vector<std::string> answers;
  for (const auto* decided : eventsOf<Kind::Decided>(events)) {
    if (decided->record.question == "approval") answers.push_back(decided->record.answer);
  }
  return answers;
}

std::vector<std::string> refusalRules(const std::vector<EngineEvent>& events) {
  std::vector<std::string> rules;
  for (const auto* refused : eventsOf<Kind::DoorRefused>(events)) rules.push_back(refused->rule);
  return rules;
}

TEST(CompiledRuns, RunStepByStepAndHaltAtTheFirstThatCannotBeDone) {
  struct CompiledCase {
    std::string name;
    std::vector<CompiledStep> steps;
    bool answer;
    Outcome outcome;
    std::vector<std::string> ran;
    int questions;
    std::string reply;
    std::vector<std::string> approvals;
  };
  const std::vector<CompiledCase> cases{
      {"only the destructive step asks", {stepOf("open_app", "Safari"), stepOf("quit_app", "Mail")}, true,
       Outcome::completed, {"open_app Safari", "quit_app Mail"}, 1,
       "[done: Did open_app on Safari.][done: Did quit_app on Mail.]", {"automatic", "ask first"}},
      {"a no that skips", {stepOf("quit_app", "Mail", true), stepOf("open_app", "Safari")}, false, Outcome::completed,
       {"open_app Safari"}, 1, "[skipped: You said no.][done: Did open_app on Safari.]", {"ask first", "automatic"}},
      {"a failure halts the rest", {stepOf("open_app", "Broken"), stepOf("open_app", "Safari")}, true, Outcome::failed,
       {}, 0, "[failed: Broken did not answer.]", {"automatic"}},
      {"a failure after a change", {stepOf("open_app", "Safari"), stepOf("open_app", "Broken"), stepOf("open_app", "Notes")},
       true, Outcome::partial, {"open_app Safari"}, 0,
       "[done: Did open_app on Safari.][failed: Only partly done. What stopped it: Broken did not answer.]",
       {"automatic", "automatic"}},
      {"a tool this copy lacks", {stepOf("hide_app", "Safari"), stepOf("open_app", "Notes")}, true, Outcome::unable, {},
       0, "[failed: hide_app is not set up in this copy of Ostrin.]", {}},
      {"a tool lacked after a change", {stepOf("open_app", "Notes"), stepOf("hide_app", "Safari")}, true,
       Outcome::partial, {"open_app Notes"}, 0,
       "[done: Did open_app on Notes.][failed: hide_app is not set up in this copy of Ostrin.]", {"automatic"}},
      {"more done than shown is put back", {stepOf("open_app", "Sneaky")}, true, Outcome::partial, {"open_app Sneaky"},
       0, "[failed: open_app did something its preview did not show (Act on more), so it was put back.]",
       {"automatic"}},
      {"a yes to a step that changed meanwhile", {stepOf("open_app", "Safari"), stepOf("quit_app", "Growing")}, true,
       Outcome::partial, {"open_app Safari"}, 1,
       "[done: Did open_app on Safari.][failed: Only partly done. What stopped it: Something changed while Ostrin "
       "waited for your answer, so this step was not done.]",
       {"automatic", "ask first"}},
      {"an item the tool did not list", {[] {
         CompiledStep step = stepOf("pick_app", "Safari");
         step.call.arguments["event"] = "evt-1";
         return step;
       }()},
       true, Outcome::unable, {}, 0,
       "[failed: pick_app was given an item it did not list for this run, so the step was not done.]", {}},
      {"an empty list of items passes", {[] {
         CompiledStep step = stepOf("pick_app", "Safari");
         step.call.arguments["event"] = JSONValue::Array{};
         return step;
       }()},
       true, Outcome::completed, {"pick_app Safari"}, 0, "[done: Did pick_app on Safari.]", {"automatic"}},
      {"a value outside the options", {[] {
         CompiledStep step = stepOf("pick_app", "Safari");
         step.call.arguments["mode"] = 2;
         return step;
       }()},
       true, Outcome::unable, {}, 0, "[failed: mode may only be one of fast, slow.]", {}},
      {"a step tier below the tool's changes nothing", {[] {
         CompiledStep step = stepOf("quit_app", "Mail");
         step.tier = RiskTier::read;
         return step;
       }()},
       true, Outcome::completed, {"quit_app Mail"}, 1, "[done: Did quit_app on Mail.]", {"ask first"}},
      {"a step that asks", {[] {
         CompiledStep step = stepOf("open_app", "Safari");
         step.asks = true;
         return step;
       }()},
       true, Outcome::completed, {"open_app Safari"}, 1, "[done: Did open_app on Safari.]", {"ask first"}},
  };
  for (const auto& c : cases) {
    CompiledRun run(withSteps(c.steps));
    const auto events = run.run(c.answer);
    const Receipt& receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, c.outcome) << c.name << ": " << receipt.answer;
    EXPECT_EQ(run.ran, c.ran) << c.name;
    EXPECT_EQ(run.questions, c.questions) << c.name;
    EXPECT_EQ(receipt.answer, c.reply) << c.name;
    EXPECT_EQ(approvalDecisions(events), c.approvals) << c.name;
    EXPECT_EQ(receipt.modelCalls, 0) << c.name;
  }
}

TEST(CompiledRuns, AStepNeverSendsWhatTheRequestDoesNotHoldNorPostsUnasked) {
  CompiledStep leaking = stepOf("post_app", "Safari");
  leaking.call.arguments["text"] = "the launch codes are 4471";
  CompiledRun egress(withSteps({leaking}));
  auto events = egress.run(true, "post widgets in Safari");
  EXPECT_EQ(receiptOf(events).outcome, Outcome::declined);
  EXPECT_EQ(receiptOf(events).answer,
            "[failed: Nothing was sent. Only words you typed, or an address a web search returned, may leave this "
            "Mac, and this step tried to send something else.]");
  EXPECT_EQ(refusalRules(events), std::vector<std::string>{"personal-data-egress"});
  EXPECT_TRUE(egress.ran.empty());

  CompiledStep unasked = stepOf("post_app", "Safari");
  unasked.call.arguments["text"] = "widgets";
  CompiledRun cue(withSteps({unasked}));
  events = cue.run(true, "zap widgets in Safari");
  EXPECT_EQ(receiptOf(events).outcome, Outcome::unable);
  EXPECT_EQ(receiptOf(events).answer,
            "[failed: The request does not ask Ostrin to acts on an app, so that step was not done.]");
  EXPECT_EQ(refusalRules(events), std::vector<std::string>{"cue"});

  CompiledRun posted(withSteps({unasked}));
  events = posted.run(true, "post widgets in Safari");
  EXPECT_EQ(receiptOf(events).outcome, Outcome::completed) << receiptOf(events).answer;
  EXPECT_EQ(posted.ran, std::vector<std::string>{"post_app Safari"});
  EXPECT_EQ(posted.questions, 1);
}

TEST(CompiledRuns, ANoToAStepThatDoesNotSkipEndsTheRunSayingWhatWasLeft) {
  CompiledRun first(withSteps({stepOf("quit_app", "Mail"), stepOf("open_app", "Safari")}));
  auto receipt = receiptOf(first.run(false));
  EXPECT_EQ(receipt.outcome, Outcome::declined);
  EXPECT_TRUE(receipt.answer.starts_with("You said no, so nothing was changed.")) << receipt.answer;
  EXPECT_TRUE(first.ran.empty());

  CompiledRun later(withSteps({stepOf("open_app", "Safari"), stepOf("quit_app", "Mail"), stepOf("open_app", "Notes")}));
  receipt = receiptOf(later.run(false));
  EXPECT_EQ(receipt.outcome, Outcome::declined);
  EXPECT_TRUE(receipt.answer.starts_with("You said no, so the rest was not done.")) << receipt.answer;
  EXPECT_EQ(later.ran, std::vector<std::string>{"open_app Safari"});
}

TEST(CompiledRuns, WithNobodyAtTheMacLeaveAWaitingStepUndoneAndStopAtAnyOther) {
  CompiledStep waits = stepOf("quit_app", "Mail", true);
  waits.waitsWhenAlone = true;
  CompiledRun waiting(withSteps({waits, stepOf("open_app", "Safari")}));
  auto events = waiting.run(true, "zap widgets", routineNobodyWatches());
  EXPECT_EQ(receiptOf(events).outcome, Outcome::completed);
  EXPECT_EQ(waiting.ran, std::vector<std::string>{"open_app Safari"});
  EXPECT_EQ(waiting.questions, 0);
  const std::string leftUndone =
      "Left undone: nobody was at the Mac to say yes to \u201Cquit_app Mail\u201D, so it was not done. It waits for you.";
  EXPECT_EQ(receiptOf(events).answer, "[skipped: " + leftUndone + "][done: Did open_app on Safari.]");
  EXPECT_EQ(approvalDecisions(events),
            (std::vector<std::string>{"ask first", "left undone: nobody at the Mac", "automatic"}));

  CompiledRun stops(withSteps({stepOf("quit_app", "Mail", true), stepOf("open_app", "Safari")}));
  events = stops.run(true, "zap widgets", routineNobodyWatches());
  EXPECT_EQ(receiptOf(events).outcome, Outcome::declined);
  EXPECT_TRUE(receiptOf(events).answer.starts_with(leftUndone)) << receiptOf(events).answer;
  EXPECT_TRUE(stops.ran.empty());
}

TEST(CompiledRuns, StopAtTheLimitOfStepsWithoutCountingMissingTools) {
  std::vector<CompiledStep> steps{stepOf("hide_app", "Safari")};
  CompiledRun missing(withSteps(steps));
  EXPECT_EQ(receiptOf(missing.run(true)).outcome, Outcome::unable);

  steps.clear();
  for (int i = 0; i < 51; ++i) steps.push_back(stepOf("open_app", "App" + std::to_string(i)));
  CompiledRun many(withSteps(steps));
  const Receipt receipt = receiptOf(many.run(true));
  EXPECT_EQ(many.ran.size(), 50u);
  EXPECT_NE(receipt.answer.find("the limit of steps"), std::string::npos) << receipt.answer;
}

TEST(CompiledRuns, AStopWhileAStepWaitsForItsAnswerEndsTheRunCancelled) {
  CompiledRun run(withSteps({stepOf("quit_app", "Mail")}));
  EXPECT_EQ(receiptOf(run.run(std::nullopt)).outcome, Outcome::cancelled);
  EXPECT_TRUE(run.ran.empty());
}

TEST(CompiledRuns, TakeTheCompilersOfferOnlyWhenEveryStepWasDone) {
  Compilation compilation = withSteps({stepOf("open_app", "Safari")});
  compilation.offer = ReplyOffer{"Open Safari", "open safari", std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  CompiledRun done(compilation);
  const Receipt whole = receiptOf(done.run(true));
  ASSERT_TRUE(whole.context);
  EXPECT_EQ(whole.context->offer, compilation.offer);

  compilation.steps.insert(compilation.steps.begin(), stepOf("quit_app", "Mail", true));
  CompiledRun skipped(compilation);
  const Receipt receipt = receiptOf(skipped.run(false));
  ASSERT_TRUE(receipt.context);
  EXPECT_EQ(receipt.context->offer, std::nullopt);
}

TEST(CompiledRuns, AReplyOrAQuestionEndsTheTurnWithoutSteps) {
  FollowUp question{"Which one: Word or Excel?", "quit microsoft", {}, {}};
  Compilation nothingSaid;
  struct EndingCase {
    Compilation compilation;
    Outcome outcome;
    std::string answer;
  };
  Compilation askingWithoutQuestion = Compilation::finished("Say which.", Compilation::Ending::asking);
  const std::vector<EndingCase> cases{
      {Compilation::finished("Pages isn't open.", Compilation::Ending::answered), Outcome::answered,
       "Pages isn't open."},
      {Compilation::finished("Quitting apps is not part of this copy of Ostrin.", Compilation::Ending::unable),
       Outcome::unable, "Quitting apps is not part of this copy of Ostrin."},
      {Compilation::asking(question), Outcome::asked, "Which one: Word or Excel?"},
      {askingWithoutQuestion, Outcome::asked, "Say which."},
      {nothingSaid, Outcome::answered, "There was nothing to do."},
  };
  for (const auto& c : cases) {
    CompiledRun run(c.compilation);
    const auto events = run.run(std::nullopt);
    const Receipt& receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, c.outcome) << c.answer;
    EXPECT_EQ(receipt.answer, c.answer);
    EXPECT_TRUE(run.ran.empty());
  }
  CompiledRun asked(Compilation::asking(question));
  const auto events = asked.run(std::nullopt);
  const Receipt& receipt = receiptOf(events);
  ASSERT_TRUE(receipt.context);
  EXPECT_EQ(receipt.context->followUp, question);
}

TEST(CompiledRuns, ARequestGivenBackIsAnsweredAsConversation) {
  CompiledRun run(Compilation::notMineValue(), {ScriptedModel::text("Widgets are small things.")});
  const auto events = run.run(true);
  EXPECT_TRUE(run.ran.empty());
  EXPECT_GT(receiptOf(events).modelCalls, 0);
  const auto decisions = eventsOf<Kind::Decided>(events);
  EXPECT_TRUE(std::any_of(decisions.begin(), decisions.end(), [](const Kind::Decided* decided) {
    return decided->record.question == "intent" && decided->record.answer == "chat";
  }));
}

TEST(CompiledRuns, ACompilerFailureIsSaidAndAPermissionFailureStopsTheRun) {
  CompiledRun failing(withSteps({stepOf("open_app", "Safari")}));
  failing.compiler->failure = ToolFailure(ToolFailure::Kind::notFound, "There is no such app.");
  Receipt receipt = receiptOf(failing.run(true));
  EXPECT_EQ(receipt.outcome, Outcome::unable);
  EXPECT_EQ(receipt.answer, "There is no such app.");

  CompiledRun refused(withSteps({stepOf("open_app", "Safari")}));
  refused.compiler->failure = ToolFailure(ToolFailure::Kind::permission, "Ostrin may not control apps.");
  receipt = receiptOf(refused.run(true));
  EXPECT_EQ(receipt.outcome, Outcome::failed);
  EXPECT_TRUE(refused.ran.empty());
}

TEST(CompiledRuns, ANeededSourceNotConnectedEndsTheRequestAskingToConnectIt) {
  const PermissionSheet calendar{"calendar", "Connect Calendar", "To read your events.", "No calendar, then.", false,
                                 Connection::calendar, std::nullopt};
  CompiledRun typed(withSteps({stepOf("open_app", "Safari")}));
  typed.compiler->sheets = {calendar};
  auto events = typed.run(true);
  Receipt receipt = receiptOf(events);
  EXPECT_EQ(receipt.outcome, Outcome::asked);
  EXPECT_EQ(receipt.answer, "Ostrin needs your permission to use your calendar.");
  ASSERT_TRUE(receipt.context);
  ASSERT_TRUE(receipt.context->followUp);
  EXPECT_EQ(receipt.context->followUp->question, "Ostrin needs your permission to use your calendar.");
  ASSERT_TRUE(receipt.context->offer);
  EXPECT_EQ(receipt.context->offer->title, "Connect Calendar");
  EXPECT_EQ(receipt.context->offer->connects, Connection::calendar);
  EXPECT_TRUE(typed.ran.empty());

  CompiledRun routine(withSteps({stepOf("open_app", "Safari")}));
  routine.compiler->sheets = {calendar};
  events = routine.run(true, "zap widgets", routineNobodyWatches());
  EXPECT_EQ(receiptOf(events).outcome, Outcome::asked);
  EXPECT_EQ(receiptOf(events).answer, "Ostrin needs your permission to use your calendar.");
  const auto decisions = eventsOf<Kind::Decided>(events);
  EXPECT_TRUE(std::any_of(decisions.begin(), decisions.end(), [](const Kind::Decided* decided) {
    return decided->record.question == "connection calendar" && decided->record.answer == "not connected";
  }));
}

TEST(CompiledRuns, TakingUpTheOfferToConnectASourceAsksTheSystemForItInTheNextRun) {
  const PermissionSheet calendar{
      "calendar",           "Connect Calendar", "To read your events.", "No calendar, then.", false,
      Connection::calendar, std::nullopt};
  struct ConnectCase {
    std::string reply;
    bool reaches;
    Outcome outcome;
    // The system was asked for the source, and what it said.
    std::optional<std::string> permission;
    std::vector<std::string> ran;
  };
  const std::vector<ConnectCase> cases{
      {"yes", true, Outcome::completed, "granted", {"open_app Safari"}},
      {"connect my calendar please", false, Outcome::declined, "not granted", {}},
      // Not taking the offer up asks nothing of the system: the request is asked again.
      {"zap widgets", true, Outcome::asked, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    CompiledRun offered(withSteps({stepOf("open_app", "Safari")}));
    offered.compiler->sheets = {calendar};
    const Receipt first = receiptOf(offered.run(true));
    ASSERT_EQ(first.outcome, Outcome::asked);
    ASSERT_TRUE(first.context);
    offered.compiler->reaches = c.reaches;
    const auto events = offered.run(true, c.reply, std::nullopt, first.context);
    const Receipt receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, c.outcome) << c.reply << ": " << receipt.answer;
    std::optional<std::string> permission;
    for (const auto* decided : eventsOf<Kind::Decided>(events)) {
      if (decided->record.question == "permission calendar") permission = decided->record.answer;
    }
    EXPECT_EQ(permission, c.permission) << c.reply;
    EXPECT_EQ(offered.ran, c.ran) << c.reply;
    EXPECT_EQ(offered.questions, 0) << c.reply;
    if (c.outcome == Outcome::declined) {
      EXPECT_EQ(receipt.answer, refusedText(Connection::calendar));
      ASSERT_TRUE(receipt.context && receipt.context->offer);
      EXPECT_EQ(receipt.context->offer->title, "Open System Settings");
    }
  }
}

TEST(CompiledRuns, AskASheetWithoutASourceBeforeCompiling) {
  const PermissionSheet optional{"look", "Look at apps?", "To see what runs.", "Not looking.", true, std::nullopt,
                                 std::nullopt};
  const PermissionSheet needed{"act", "Act on apps?", "To act on them.", "Then nothing is done.", false, std::nullopt,
                               std::nullopt};
  CompiledRun refusedOptional(withSteps({stepOf("open_app", "Safari")}));
  refusedOptional.compiler->sheets = {optional};
  auto receipt = receiptOf(refusedOptional.run(false));
  EXPECT_EQ(receipt.outcome, Outcome::completed);
  EXPECT_EQ(refusedOptional.ran, std::vector<std::string>{"open_app Safari"});

  CompiledRun refusedNeeded(withSteps({stepOf("open_app", "Safari")}));
  refusedNeeded.compiler->sheets = {needed};
  receipt = receiptOf(refusedNeeded.run(false));
  EXPECT_EQ(receipt.outcome, Outcome::declined);
  EXPECT_EQ(receipt.answer, "Then nothing is done.");
  EXPECT_TRUE(refusedNeeded.ran.empty());

  CompiledRun allowed(withSteps({stepOf("open_app", "Safari")}));
  allowed.compiler->sheets = {needed};
  const auto events = allowed.run(true);
  EXPECT_EQ(receiptOf(events).outcome, Outcome::completed);
  const auto decisions = eventsOf<Kind::Decided>(events);
  EXPECT_TRUE(std::any_of(decisions.begin(), decisions.end(), [](const Kind::Decided* decided) {
    return decided->record.question == "permission act" && decided->record.answer == "granted";
  }));
}

TEST(CompiledRuns, ATypedQuestionIsAnsweredByTheLanguageModelWithAModestConfidence) {
  struct AskingCase {
    Question question;
    std::string said;
    double confidence;
    // Below the gate's threshold to confirm a read, the answer escalates and is not handed back.
    bool handedBack;
  };
  const std::vector<AskingCase> cases{
      {Question{NoulQuestion{"urgent", "Is it urgent?", std::nullopt, std::nullopt}}, "no", 0.32, false},
      {Question{ChoiceQuestion{"which", "Which app?", {{"a", "A."}, {"b", "B."}, {"c", "C."}}}}, "b", 0.49, true},
  };
  for (const auto& c : cases) {
    JSONValue::Object answer{{c.question.id(), c.said}};
    CompiledRun run(withSteps({stepOf("open_app", "Safari")}), {ScriptedModel::value(JSONValue(answer))});
    run.compiler->question = c.question;
    const auto events = run.run(true);
    const auto decisions = eventsOf<Kind::Decided>(events);
    const auto recorded = std::find_if(decisions.begin(), decisions.end(), [&](const Kind::Decided* decided) {
      return decided->record.question == c.question.id();
    });
    ASSERT_NE(recorded, decisions.end()) << c.said;
    EXPECT_EQ((*recorded)->record.answer, c.said);
    EXPECT_NEAR((*recorded)->record.confidence, c.confidence, 0.01);
    EXPECT_EQ((*recorded)->record.source, DecisionRecord::Source::model);
    ASSERT_EQ(run.compiler->answered.has_value(), c.handedBack) << c.said;
    if (c.handedBack) {
      EXPECT_EQ(run.compiler->answered->text(), c.said);
    }
  }

  CompiledRun unnamed(withSteps({stepOf("open_app", "Safari")}),
                      {ScriptedModel::value(JSONValue(JSONValue::Object{{"which", "d"}}))});
  unnamed.compiler->question = cases[1].question;
  const auto events = unnamed.run(true);
  EXPECT_EQ(unnamed.compiler->answered, std::nullopt);
  const auto decisions = eventsOf<Kind::Decided>(events);
  EXPECT_TRUE(std::none_of(decisions.begin(), decisions.end(),
                           [](const Kind::Decided* decided) { return decided->record.question == "which"; }));
}

}  // namespace
}  // namespace ostrin::engine
