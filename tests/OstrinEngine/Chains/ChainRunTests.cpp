// Chained requests run whole through the engine on a made-up home folder:
// read as jobs of different kinds, previewed, approved once with one title
// and label, run in order with the engine's own file tools, reported link by
// link, and put back by undo. Steps the one approval cannot stand for (a
// step that sends, a destructive step shown only as a placeholder) ask
// again; a step that no longer does what was shown is not done.

#include "FilePlanRuns.hpp"

#include "OstrinEngine/Chains/Chain.hpp"
#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinTools/Changes/MakeZipTool.hpp"

#include <gtest/gtest.h>

namespace ostrin::engine {
namespace {

using namespace fakes;
using namespace fileplans;
using EventKind = EngineEvent::Kind;

// A mail tool that records what it would send; sending is outward. Its
// preview grows by one change each time it is asked when told to.
class MailTool final : public Tool {
 public:
  MailTool(std::string name, RiskTier tier) : name_(std::move(name)), tier_(tier) {}

  ToolSpec spec() const override {
    return ToolSpec(name_, "mail", "Sends a mail.", std::nullopt,
                    {{"to", "Who gets it.", ParameterRole::text, false, false, true, {}},
                     {"body", "What it says.", ParameterRole::text, true, false, true, {}},
                     {"paths", "Files.", ParameterRole::existingFile, true, true, false, {}}},
                    {Effect::sends}, tier_, Provenance::personal, false);
  }
  std::vector<Change> plan(const ToolCall& call, const ToolContext&, std::stop_token) override {
    std::vector<Change> changes{changeOf(call, "")};
    for (int i = 0; i < grown; ++i) changes.push_back(changeOf(call, std::to_string(i)));
    if (grows) ++grown;
    return changes;
  }
  ToolResult run(const ToolCall& call, const ToolContext&, std::stop_token) override {
    ++runs;
    ToolResult result;
    result.digest = "Sent.";
    result.changes = {changeOf(call, "")};
    return result;
  }

  bool grows = false;
  int grown = 0;
  std::atomic<int> runs = 0;

 private:
  static Change changeOf(const ToolCall& call, const std::string& tail) {
    const std::string to = *call.arguments.at("to").stringValue() + tail;
    return {UUID::random(), Change::Kind::sent, "Mail/" + to, std::nullopt, "Send a mail", std::nullopt,
            ItemReference{"mail", "message", to}, std::nullopt};
  }

  std::string name_;
  RiskTier tier_;
};

// The mail domain's compiler, answering every clause with the one step it is given.
class MailCompiler final : public RequestCompiler {
 public:
  explicit MailCompiler(CompiledStep step) : step_(std::move(step)) {}

  std::vector<std::string> compiled;

  std::string domain() const override { return "mail"; }
  std::string intent() const override { return "communicate"; }
  bool claims(std::string_view, std::string_view, std::stop_token) override { return true; }
  Compilation compile(std::string_view request, const std::set<std::string, std::less<>>&, TypedAsking&,
                      std::stop_token) override {
    compiled.emplace_back(request);
    Compilation compilation;
    compilation.approach = "Email Anna";
    compilation.steps = {step_};
    return compilation;
  }
  std::string follow(const Compilation&, const std::vector<StepOutcome>& outcomes, std::stop_token) override {
    return outcomes.empty() || outcomes.back().state != StepOutcome::State::done ? "" : "Emailed Anna.";
  }

 private:
  CompiledStep step_;
};

class ChainRun {
 public:
  explicit ChainRun(std::string message, RunOrigin origin = RunOrigin::byPerson())
      : run({}, std::move(message), std::move(origin)) {
    run.parts.tools = {move, copy, trash, rename, makeFolder, zip};
    run.parts.undo = std::make_shared<tools::FileUndo>();
    run.parts.files = std::make_shared<tools::FileSelector>(tools::FileSelector::standard());
    // As on a computer without the on-device model: every clause is read by code.
    run.parts.model = std::make_shared<AbsentModelClient>(AgentAvailability::unavailable);
  }

  std::string path(const std::string& relative) const { return run.home.path() + "/" + relative; }
  void file(const std::string& relative, const std::string& contents) const {
    std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << contents;
  }
  std::map<std::string, std::string> tree() const { return treeOf(run.home.path()); }

  struct End {
    std::optional<Outcome> outcome;
    std::optional<Stop> stop;
    std::vector<EngineEvent> events;
    std::string spoken;
  };
  End go(std::vector<bool> answers = {true}) {
    run.driver();
    Watcher answerer(run, std::move(answers));
    End end;
    try {
      end.outcome = run.driver().dispatch();
    } catch (const Stop& stop) {
      end.stop = stop;
    }
    end.events = answerer.events();
    end.spoken = run.driver().spoken;
    return end;
  }
  std::vector<Change> undo() {
    run.registry->finishRun(run.driver().id, 1000);
    return run.registry->putBack(run.driver().id, *run.parts.undo, run.parts.scope);
  }

  std::shared_ptr<Tool> move = std::make_shared<tools::MoveFilesTool>();
  std::shared_ptr<Tool> copy = std::make_shared<tools::CopyFilesTool>();
  std::shared_ptr<Tool> trash = std::make_shared<tools::TrashItemsTool>();
  std::shared_ptr<Tool> rename = std::make_shared<tools::RenameItemTool>();
  std::shared_ptr<Tool> makeFolder = std::make_shared<tools::MakeFolderTool>();
  std::shared_ptr<Tool> zip = std::make_shared<tools::MakeZipTool>();
  DriverHarness run;
};

void screenshotsOnTheDesktop(const ChainRun& run, int count = 2) {
  for (int i = 1; i <= count; ++i) {
    run.file("Desktop/Screenshot 2024-05-0" + std::to_string(i % 9 + 1) + " at 10." + std::to_string(10 + i) + ".png",
             "shot " + std::to_string(i));
  }
  run.file("Desktop/notes.txt", "kept");
}

std::vector<ApprovalRequest> approvals(const std::vector<EngineEvent>& events) {
  std::vector<ApprovalRequest> asked;
  for (const auto& event : eventsOf<EventKind::ApprovalRequested>(events)) asked.push_back(event.request);
  return asked;
}

TEST(ChainRuns, ZipTheScreenshotsThenTrashThemAsTwoJobsApprovedOnceAndUndone) {
  ChainRun run("zip the screenshots, then move them to the Trash");
  screenshotsOnTheDesktop(run);
  const auto before = run.tree();
  const auto end = run.go();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  EXPECT_EQ(repairs(end.events).front(),
            "Read as 2 jobs in one: \u201Czip the screenshots\u201D, then \u201Cmove them to the Trash\u201D.");
  const auto asked = approvals(end.events);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked.front().title.starts_with("Do these 2 steps? make Screenshots.zip, then ")) << asked.front().title;
  EXPECT_EQ(asked.front().confirmLabel, "Do All 2");
  EXPECT_TRUE(asked.front().undoable);
  // "them" after a ZIP is what it zipped: the screenshots go, the archive stays.
  EXPECT_TRUE(std::filesystem::exists(run.path("Desktop/Screenshots.zip")));
  EXPECT_FALSE(std::filesystem::exists(run.path("Desktop/Screenshot 2024-05-02 at 10.11.png")));
  EXPECT_TRUE(std::filesystem::exists(run.path("Desktop/notes.txt")));
  EXPECT_NE(end.spoken.find("Made Desktop/Screenshots.zip from the 2 screenshots. Undo takes the ZIP away."),
            std::string::npos)
      << end.spoken;
  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST(ChainRuns, NinetyFiveDeletionsRunInStepsOfForty) {
  ChainRun run("zip the PDFs in Documents, then move the originals to the Trash");
  for (int i = 0; i < 95; ++i) run.file("Documents/scan" + std::to_string(100 + i) + ".pdf", "page " + std::to_string(i));
  const auto before = run.tree();
  const auto end = run.go();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken;
  const auto asked = approvals(end.events);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked.front().title.starts_with("Do these 4 steps? ")) << asked.front().title;
  EXPECT_EQ(asked.front().confirmLabel, "Do All 4");
  std::vector<std::int64_t> trashed;
  for (const auto& finished : eventsOf<EventKind::StepFinished>(end.events)) {
    std::int64_t count = 0;
    for (const auto& change : finished.changes) count += change.kind == Change::Kind::trashed ? 1 : 0;
    if (count > 0) trashed.push_back(count);
  }
  EXPECT_EQ(trashed, (std::vector<std::int64_t>{40, 40, 15}));
  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST(ChainRuns, ACopyIntoANewFolderThenItsZipAndTheirUndo) {
  ChainRun run("copy the PDFs in Downloads into a new folder called Trip in Documents, then zip it");
  run.file("Downloads/ticket.pdf", "ticket");
  run.file("Downloads/hotel.pdf", "hotel");
  const auto before = run.tree();
  const auto end = run.go();
  ASSERT_EQ(end.outcome, Outcome::completed) << end.spoken << (end.stop ? end.stop->what() : "");
  // The ZIP is planned on the folder the first link makes, shown before it exists.
  EXPECT_TRUE(std::filesystem::exists(run.path("Documents/Trip/ticket.pdf")));
  EXPECT_TRUE(std::filesystem::exists(run.path("Documents/Trip.zip")));
  EXPECT_TRUE(std::filesystem::exists(run.path("Downloads/ticket.pdf")));
  EXPECT_NE(end.spoken.find("from the Trip folder, which stays as it was."), std::string::npos) << end.spoken;
  // Undo gives back the tree as it was: the archive and the copies set aside,
  // the new folder gone, the originals untouched.
  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST(ChainRuns, WhatAClauseLeavesOpenIsAskedForTheWholeRequestAndNothingChanges) {
  struct OpenCase {
    std::string request;
    Outcome outcome;
    std::string spoken;
  };
  const std::vector<OpenCase> cases{
      {"zip the screenshots, then move them", Outcome::asked, "Where should they go?"},
      {"zip the Taxes folder, then move the originals to the Trash", Outcome::answered,
       "There's no folder called \u201CTaxes\u201D in your Desktop, Documents or Downloads, so nothing was zipped."},
  };
  for (const auto& c : cases) {
    ChainRun run(c.request);
    screenshotsOnTheDesktop(run);
    const auto before = run.tree();
    const auto end = run.go();
    EXPECT_EQ(end.outcome, c.outcome) << c.request << ": " << end.spoken << (end.stop ? end.stop->what() : "");
    EXPECT_EQ(end.spoken, c.spoken) << c.request;
    EXPECT_TRUE(approvals(end.events).empty()) << c.request;
    EXPECT_EQ(run.tree(), before) << c.request;
    if (c.outcome == Outcome::asked) {
      ASSERT_TRUE(run.run.driver().followUp) << c.request;
      EXPECT_EQ(run.run.driver().followUp->request, c.request);
    }
  }
}

TEST(ChainRuns, AClauseWithoutItsToolIsNoChain) {
  ChainRun run("zip the screenshots, then move them to the Trash");
  run.run.parts.tools = {run.move, run.trash};
  screenshotsOnTheDesktop(run);
  const auto outcome = attemptChain(run.run.driver());
  EXPECT_EQ(outcome, std::nullopt);
  EXPECT_TRUE(repairs(run.run.events()).empty());
}

CompiledStep mailStep(const std::string& body, std::optional<std::string> path = std::nullopt) {
  CompiledStep step;
  step.call = ToolCall{"send_mail", {{"to", "anna@example.com"}, {"body", body}}};
  if (path) step.call.arguments["paths"] = JSONValue(JSONValue::Array{JSONValue(*path)});
  step.sentence = "Email Anna";
  return step;
}

TEST(ChainRuns, AStepThatSendsWhatTheRequestDoesNotHoldIsNotSent) {
  const std::string request = "zip the screenshots, then email them to anna@example.com";
  ChainRun run(request);
  auto mail = std::make_shared<MailTool>("send_mail", RiskTier::outward);
  run.run.parts.tools.push_back(mail);
  run.run.parts.compilers = {std::make_shared<MailCompiler>(mailStep("my card number is 4111"))};
  screenshotsOnTheDesktop(run);
  const auto end = run.go();
  EXPECT_EQ(end.outcome, Outcome::partial) << end.spoken;
  EXPECT_EQ(mail->runs, 0);
  EXPECT_NE(end.spoken.find("Nothing was sent. Only words you typed"), std::string::npos) << end.spoken;
  EXPECT_NE(std::find(refusals(end.events).begin(), refusals(end.events).end(), "personal-data-egress"),
            refusals(end.events).end());
  EXPECT_TRUE(std::filesystem::exists(run.path("Desktop/Screenshots.zip")));
}

TEST(ChainRuns, AStepTheOneApprovalCannotStandForAsksAgainWithItsOwnPreview) {
  struct AgainCase {
    std::string name;
    RiskTier tier;
    std::size_t questions;
  };
  // A destructive step that works on the archive the chain makes could only
  // be shown as a placeholder; a step that sends is never covered by the chain.
  const std::vector<AgainCase> cases{{"destructive placeholder", RiskTier::destructive, 2},
                                     {"outward", RiskTier::outward, 1}};
  for (const auto& c : cases) {
    ChainRun run("zip the screenshots, then email them to anna@example.com");
    auto mail = std::make_shared<MailTool>("send_mail", c.tier);
    run.run.parts.tools.push_back(mail);
    run.run.parts.compilers = {
        std::make_shared<MailCompiler>(mailStep("", run.path("Desktop/Screenshots.zip")))};
    screenshotsOnTheDesktop(run);
    const auto end = run.go({true, true});
    EXPECT_EQ(end.outcome, Outcome::completed) << c.name << ": " << end.spoken;
    EXPECT_EQ(approvals(end.events).size(), c.questions) << c.name;
    EXPECT_EQ(mail->runs, 1) << c.name;
    const auto decided = eventsOf<EventKind::Decided>(end.events);
    EXPECT_TRUE(std::none_of(decided.begin(), decided.end(), [](const EventKind::Decided& d) {
      return d.record.question == "approval" && d.record.answer == "asked with the chain";
    })) << c.name;
  }
}

TEST(ChainRuns, AStepThatChangedAfterTheYesIsNotDone) {
  ChainRun run("zip the screenshots, then email them to anna@example.com");
  auto mail = std::make_shared<MailTool>("send_mail", RiskTier::reversibleWrite);
  mail->grows = true;
  run.run.parts.tools.push_back(mail);
  CompiledStep step = mailStep("");
  step.asks = true;
  run.run.parts.compilers = {std::make_shared<MailCompiler>(step)};
  screenshotsOnTheDesktop(run);
  const auto end = run.go();
  EXPECT_EQ(end.outcome, Outcome::partial) << end.spoken;
  EXPECT_EQ(mail->runs, 0);
  EXPECT_NE(end.spoken.find("Something changed after you said yes, so this step was not done"), std::string::npos)
      << end.spoken;
  EXPECT_EQ(approvals(end.events).size(), 1u);
}

TEST(ChainRuns, WithNobodyAtTheMacTheChainIsLeftUndone) {
  ChainRun run("zip the screenshots, then move them to the Trash",
               {Initiator{Initiator::Routine{UUID::random(), "Every day"}}, std::nullopt, std::nullopt});
  screenshotsOnTheDesktop(run);
  const auto before = run.tree();
  const auto end = run.go();
  ASSERT_TRUE(end.stop);
  ASSERT_TRUE(end.stop->is<Stop::Declined>());
  EXPECT_TRUE(std::string(end.stop->what()).starts_with("Left undone: nobody was at the Mac to say yes to \u201CDo these 2 steps?"))
      << end.stop->what();
  EXPECT_TRUE(approvals(end.events).empty());
  EXPECT_EQ(run.tree(), before);
}

TEST(ChainRuns, ANoToTheChainChangesNothing) {
  ChainRun run("zip the screenshots, then move them to the Trash");
  screenshotsOnTheDesktop(run);
  const auto before = run.tree();
  const auto end = run.go({false});
  ASSERT_TRUE(end.stop);
  EXPECT_EQ(std::string(end.stop->what()), "You said no, so nothing was changed.");
  EXPECT_EQ(run.tree(), before);
}

}  // namespace
}  // namespace ostrin::engine
