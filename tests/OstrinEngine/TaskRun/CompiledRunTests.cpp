// Whole runs of requests that a domain's compiler reads by code: its steps run
// in order without the model, a step whose risk calls for it is asked about
// first, a "no" skips or stops as the step says, and the compiler words the
// reply; a request it gives back goes on to the model-planned run.

#include "DriverHarness.hpp"

#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "FinishedRuns.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

// An app tool that records its runs; "Broken" fails.
class AppTool final : public Tool {
 public:
  AppTool(std::string name, RiskTier tier, std::vector<std::string>& ran) : name_(std::move(name)), tier_(tier), ran_(ran) {}

  ToolSpec spec() const override {
    return ToolSpec(name_, "apps", "Acts on an app.", std::nullopt,
                    {{"app", "The app.", ParameterRole::app, false, false, false, {}}}, {Effect::controls}, tier_,
                    Provenance::personal, false);
  }
  std::vector<Change> plan(const ToolCall& call, const ToolContext&, std::stop_token) override {
    return {changeOf(call)};
  }
  ToolResult run(const ToolCall& call, const ToolContext&, std::stop_token) override {
    const std::string app = *call.arguments.at("app").stringValue();
    if (app == "Broken") throw ToolFailure(ToolFailure::Kind::precondition, "Broken did not answer.");
    ran_.push_back(name_ + " " + app);
    ToolResult result;
    result.digest = "Did " + name_ + " on " + app + ".";
    result.changes.push_back(changeOf(call));
    return result;
  }

 private:
  static Change changeOf(const ToolCall& call) {
    return {UUID::random(), Change::Kind::launched, "/apps/" + *call.arguments.at("app").stringValue(),
            std::nullopt, "Act on it", std::nullopt, std::nullopt, std::nullopt};
  }

  std::string name_;
  RiskTier tier_;
  std::vector<std::string>& ran_;
};

// Takes every request and answers it with the compilation it is given.
class FixedCompiler final : public RequestCompiler, public ReadsAlone {
 public:
  explicit FixedCompiler(Compilation compilation) : compilation_(std::move(compilation)) {}

  std::string domain() const override { return "apps"; }
  std::string intent() const override { return "control_app"; }
  bool claims(std::string_view, std::string_view, std::stop_token) override { return true; }
  bool readAlone(std::string_view, std::stop_token) override { return true; }
  Compilation compile(std::string_view, const std::set<std::string, std::less<>>&, TypedAsking&,
                      std::stop_token) override {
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

struct CompiledRun {
  explicit CompiledRun(Compilation compilation) {
    Parts parts = testParts(home.path(), nullptr);
    kernel = std::make_unique<Kernel>(
        std::make_shared<ScriptedModel>(std::vector<ScriptedModel::Reply>{}), nullptr,
        std::vector<std::shared_ptr<Tool>>{std::make_shared<AppTool>("open_app", RiskTier::reversibleWrite, ran),
                                           std::make_shared<AppTool>("quit_app", RiskTier::destructive, ran)},
        parts.scope, std::make_shared<TestReplayer>(), std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr,
        nullptr, nullptr, nullptr, nullptr,
        std::vector<std::shared_ptr<RequestCompiler>>{std::make_shared<FixedCompiler>(std::move(compilation))},
        ConfidenceGate::standard(), testLimits(), Locale{"en_US"});
  }

  std::vector<EngineEvent> run(std::optional<bool> answer) {
    auto started = kernel->start("zap widgets");
    std::vector<EngineEvent> events;
    while (auto event = started.events.next()) {
      if (const auto* asked = event->kind.as<Kind::ApprovalRequested>()) {
        ++questions;
        if (answer) kernel->answerApproval(asked->request.id, *answer);
      }
      events.push_back(std::move(*event));
    }
    return events;
  }

  TemporaryFolder home;
  std::vector<std::string> ran;
  int questions = 0;
  std::unique_ptr<Kernel> kernel;
};

TEST(CompiledRuns, StepsRunInOrderAndOnlyRiskyOnesAsk) {
  struct Case {
    std::string name;
    std::vector<CompiledStep> steps;
    bool answer;
    Outcome outcome;
    std::vector<std::string> ran;
    int questions;
    std::string reply;
  };
  const std::vector<Case> cases{
      {"yes", {stepOf("open_app", "Safari"), stepOf("quit_app", "Mail")}, true, Outcome::completed,
       {"open_app Safari", "quit_app Mail"}, 1, "[done: Did open_app on Safari.][done: Did quit_app on Mail.]"},
      {"a no that skips", {stepOf("quit_app", "Mail", true), stepOf("open_app", "Safari")}, false, Outcome::completed,
       {"open_app Safari"}, 1, "[skipped: You said no.][done: Did open_app on Safari.]"},
      {"a no that stops", {stepOf("open_app", "Safari"), stepOf("quit_app", "Mail"), stepOf("open_app", "Notes")},
       false, Outcome::declined, {"open_app Safari"}, 1, "You said no, so that was not done. Before that: Act on it."},
      {"a failure", {stepOf("open_app", "Broken"), stepOf("open_app", "Safari")}, true, Outcome::partial,
       {"open_app Safari"}, 0, "[failed: Broken did not answer.][done: Did open_app on Safari.]"},
      {"a tool this copy lacks", {stepOf("hide_app", "Safari")}, true, Outcome::failed, {}, 0,
       "[failed: hide_app Safari is not part of this copy of Ostrin.]"},
  };
  for (const auto& c : cases) {
    CompiledRun run(withSteps(c.steps));
    const auto events = run.run(c.answer);
    const Receipt& receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, c.outcome) << c.name << ": " << receipt.answer;
    EXPECT_EQ(run.ran, c.ran) << c.name;
    EXPECT_EQ(run.questions, c.questions) << c.name;
    EXPECT_EQ(receipt.answer, c.reply) << c.name;
    EXPECT_EQ(receipt.modelCalls, 0) << c.name;
  }
}

TEST(CompiledRuns, AReplyOrAQuestionEndsTheTurnWithoutSteps) {
  FollowUp question{"Which one: Word or Excel?", "quit microsoft", {}, {}};
  struct Case {
    Compilation compilation;
    Outcome outcome;
    std::string answer;
  };
  const std::vector<Case> cases{
      {Compilation::finished("Pages isn't open.", Compilation::Ending::answered), Outcome::answered,
       "Pages isn't open."},
      {Compilation::finished("Quitting apps is not part of this copy of Ostrin.", Compilation::Ending::unable),
       Outcome::unable, "Quitting apps is not part of this copy of Ostrin."},
      {Compilation::asking(question), Outcome::asked, "Which one: Word or Excel?"},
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

TEST(CompiledRuns, ARequestGivenBackGoesOnToThePlannedRun) {
  CompiledRun run(Compilation::notMineValue());
  const auto events = run.run(true);
  EXPECT_TRUE(run.ran.empty());
  EXPECT_GT(receiptOf(events).modelCalls, 0);
}

}  // namespace
}  // namespace ostrin::engine
