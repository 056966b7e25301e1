// Whole runs through the engine that change a file: the model plans one step
// that sets a file aside, the run asks the person first, and the change can
// be put back from the run's journal.

#include "DriverHarness.hpp"

#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinEngine/Driver/World.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"
#include "OstrinSpec/Tools/UndoError.hpp"
#include "FinishedRuns.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <thread>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

// Sets the named files aside in a folder of its own, and names the move back
// as each change's undo. A test may slow the batch after its first item.
class SetAsideTool final : public Tool {
 public:
  explicit SetAsideTool(std::string aside, std::function<void(std::stop_token)> afterFirst = {})
      : aside_(std::move(aside)), afterFirst_(std::move(afterFirst)) {}

  ToolSpec spec() const override {
    return ToolSpec("trash_items", "files", "Moves files or folders to the Trash.", "Delete files",
                    {{"paths", "The files to delete.", ParameterRole::existingFile, false, true, false, {}}},
                    {Effect::deletes}, RiskTier::destructive, Provenance::personal, true,
                    {"delet*", "remov*", "trash*"});
  }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token) override {
    std::vector<Change> changes;
    for (const auto& path : pathsOf(call, context)) changes.push_back(changeOf(path, "Move "));
    return changes;
  }
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override {
    ToolResult result;
    for (const auto& path : pathsOf(call, context)) {
      const std::string held = aside_ + "/" + std::filesystem::path(path).filename().string();
      std::filesystem::create_directories(aside_);
      std::filesystem::rename(path, held);
      result.changes.push_back(changeOf(path, "Moved "));
      result.undo.push_back({UndoStep::Move{held, path}});
      if (result.undo.size() == 1 && afterFirst_) afterFirst_(stop);
    }
    result.digest = "Set " + std::to_string(result.changes.size()) + " aside.";
    return result;
  }

 private:
  // The paths named, made absolute against the home folder.
  static std::vector<std::string> pathsOf(const ToolCall& call, const ToolContext& context) {
    std::vector<std::string> paths;
    const auto found = call.arguments.find("paths");
    if (found == call.arguments.end() || !found->second.arrayValue()) return paths;
    for (const auto& value : *found->second.arrayValue()) {
      if (value.stringValue()) paths.push_back(World::expandPath(*value.stringValue(), context.scope.home));
    }
    return paths;
  }
  static Change changeOf(const std::string& path, const std::string& verb) {
    return {UUID::random(), Change::Kind::trashed, path, std::nullopt,
            verb + std::filesystem::path(path).filename().string() + " to the Trash", std::nullopt, std::nullopt,
            false};
  }

  std::string aside_;
  std::function<void(std::stop_token)> afterFirst_;
};

// Moves every step's item back, the last step first, and reports it put back.
class MovingBack final : public UndoReplaying {
 public:
  using UndoReplaying::replay;
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope&, const Progress&) override {
    UndoReport report;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      const auto* move = step->as<UndoStep::Move>();
      std::filesystem::rename(move->from, move->to);
      report.restored.push_back({UUID::random(), Change::Kind::moved, move->to, move->from, "Moved back", {}, {}, {}});
    }
    return report;
  }
};

// An engine over a home folder with files on its Desktop, the set-aside
// tool, and a model scripted to route, plan and fill in that one step, which
// sets all the files aside.
struct FileRun {
  struct Setting {
    std::vector<std::string> names{"report.pdf"};
    std::function<void(std::stop_token)> afterFirst;
    EngineLimits limits = testLimits();
    std::shared_ptr<UndoReplaying> undo;
  };

  FileRun() : FileRun(Setting{}) {}
  explicit FileRun(Setting setting) {
    Parts parts = testParts(home.path(), nullptr);
    file = home.path() + "/Desktop/" + setting.names.front();
    JSONValue::Array paths;
    for (const auto& name : setting.names) {
      std::ofstream(home.path() + "/Desktop/" + name) << name;
      paths.emplace_back("~/Desktop/" + name);
    }
    const auto model = std::make_shared<ScriptedModel>(std::vector{
        ScriptedModel::value(JSONValue::object({{"intent", "organize_files"}})),
        ScriptedModel::value(JSONValue::object(
            {{"approach", "Trash the files."}, {"calls", 1}, {"steps", JSONValue::array({"trash_items"})}})),
        ScriptedModel::value(JSONValue::object({{"needed", "yes, still needed"}, {"paths", JSONValue(paths)}}))});
    std::shared_ptr<UndoReplaying> undo = setting.undo;
    if (!undo) undo = replayer;
    kernel = std::make_unique<Kernel>(model, nullptr,
                                      std::vector<std::shared_ptr<Tool>>{std::make_shared<SetAsideTool>(
                                          home.path() + "/Holding/Trash", std::move(setting.afterFirst))},
                                      parts.scope, undo, journal(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr,
                                      std::vector<std::shared_ptr<RequestCompiler>>{}, ConfidenceGate::standard(),
                                      setting.limits, Locale{"en_US"});
    std::string names;
    for (const auto& name : setting.names) names += (names.empty() ? "" : " and ") + name;
    request = "delete " + names + " from the desktop";
  }

  std::string journal() const { return home.path() + "/.ostrin/Undo"; }

  // Runs the request, handing each approval question to `answer`, and gives every event.
  std::vector<EngineEvent> run(const std::function<void(const UUID& run, const ApprovalRequest&)>& answer,
                               std::optional<RunOrigin> origin = std::nullopt) {
    auto started = origin ? kernel->startFromOrigin(request, *origin) : kernel->start(request);
    runId = started.id;
    std::vector<EngineEvent> events;
    while (auto event = started.events.next()) {
      if (const auto* asked = event->kind.as<Kind::ApprovalRequested>()) answer(started.id, asked->request);
      events.push_back(std::move(*event));
    }
    return events;
  }

  TemporaryFolder home;
  std::string file;
  std::string request;
  std::shared_ptr<TestReplayer> replayer = std::make_shared<TestReplayer>();
  std::unique_ptr<Kernel> kernel;
  UUID runId;
};

bool resolvedAs(const std::vector<EngineEvent>& events, bool granted) {
  return std::any_of(events.begin(), events.end(), [&](const EngineEvent& event) {
    const auto* resolved = event.kind.as<Kind::ApprovalResolved>();
    return resolved && resolved->granted == granted;
  });
}

TEST(ApprovedRuns, CarryTheStepOutWhenThePersonSaysYesAtOnceOrLater) {
  for (const auto delay : {0ms, 30ms}) {
    FileRun run;
    std::jthread person;
    const auto events = run.run([&](const UUID&, const ApprovalRequest& asked) {
      person = std::jthread([&run, delay, id = asked.id] {
        std::this_thread::sleep_for(delay);
        run.kernel->answerApproval(id, true);
      });
    });
    const Receipt receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, Outcome::completed) << receipt.answer;
    EXPECT_TRUE(resolvedAs(events, true));
    EXPECT_FALSE(std::filesystem::exists(run.file));
    ASSERT_EQ(receipt.changes.size(), 1u);
    EXPECT_TRUE(receipt.undoable);
    EXPECT_EQ(receipt.restorable, std::set<UUID>{receipt.changes[0].id});
  }
}

TEST(ApprovedRuns, ChangeNothingWhenThePersonSaysNoOrStopsTheRun) {
  struct Case {
    std::string name;
    std::function<void(FileRun&, const UUID&, const UUID&)> answer;
    Outcome outcome;
  };
  const std::vector<Case> cases{
      {"declined", [](FileRun& run, const UUID&, const UUID& id) { run.kernel->answerApproval(id, false); },
       Outcome::declined},
      {"stopped", [](FileRun& run, const UUID& runId, const UUID&) { run.kernel->stop(runId); }, Outcome::cancelled},
  };
  for (const auto& c : cases) {
    FileRun run;
    const auto events = run.run([&](const UUID& runId, const ApprovalRequest& asked) { c.answer(run, runId, asked.id); });
    const Receipt receipt = receiptOf(events);
    EXPECT_EQ(receipt.outcome, c.outcome) << c.name << ": " << receipt.answer;
    EXPECT_TRUE(std::filesystem::exists(run.file)) << c.name;
    EXPECT_TRUE(receipt.changes.empty()) << c.name;
    EXPECT_FALSE(receipt.undoable) << c.name;
    EXPECT_FALSE(std::filesystem::exists(run.journal() + "/" + run.runId.text() + ".json")) << c.name;
  }
}

TEST(UnattendedRuns, LeaveTheStepUndoneAndAskNothing) {
  FileRun run;
  bool asked = false;
  const auto events = run.run([&](const UUID&, const ApprovalRequest&) { asked = true; },
                              RunOrigin{Initiator{Initiator::Routine{UUID::random(), "Every Friday"}}, std::nullopt,
                                        std::nullopt});
  const Receipt receipt = receiptOf(events);
  EXPECT_FALSE(asked);
  EXPECT_EQ(receipt.outcome, Outcome::declined);
  EXPECT_TRUE(receipt.answer.starts_with("Left undone: ")) << receipt.answer;
  EXPECT_TRUE(receipt.answer.find("It waits for you.") != std::string::npos) << receipt.answer;
  EXPECT_TRUE(std::filesystem::exists(run.file));
  EXPECT_EQ(receipt.context, std::nullopt);
  const bool refusedAtTheDoor = std::any_of(events.begin(), events.end(), [](const EngineEvent& event) {
    const auto* refused = event.kind.as<Kind::DoorRefused>();
    return refused && refused->rule == "nobody-there" && event.lane == Lane::door;
  });
  EXPECT_TRUE(refusedAtTheDoor);
}

TEST(UndoOfARun, PutsItBackOnceFromItsOwnerOnlyJournalAndSaysSoOnTheFeed) {
  FileRun run;
  const auto events = run.run([&](const UUID&, const ApprovalRequest& asked) { run.kernel->answerApproval(asked.id, true); });
  ASSERT_EQ(receiptOf(events).outcome, Outcome::completed) << receiptOf(events).answer;
  const std::string journal = run.journal() + "/" + run.runId.text() + ".json";
  const std::string held = run.home.path() + "/Holding/Trash/report.pdf";
  EXPECT_EQ(contentsOf(journal), R"([{"move":{"from":")" + held + R"(","to":")" + run.file + R"("}}])");
  struct stat info {};
  ASSERT_EQ(::stat(journal.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(run.journal().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  auto feed = run.kernel->events();
  const auto restored = run.kernel->undo(run.runId);
  EXPECT_EQ(run.replayer->replayed, std::vector<std::string>{held});
  ASSERT_EQ(restored.size(), 1u);
  const auto undone = feed.next();
  EXPECT_EQ(undone->run, run.runId);
  EXPECT_EQ(undone->seq, events.back().seq + 1);
  EXPECT_EQ(undone->kind.as<Kind::Undone>()->changes, restored);
  EXPECT_FALSE(std::filesystem::exists(journal));

  EXPECT_TRUE(run.kernel->undo(run.runId).empty());
  EXPECT_EQ(run.replayer->replayed.size(), 1u);
}

// Every file below the folder, by its path inside it, with its contents;
// folders by their path alone. The support folder is left out.
std::map<std::string, std::string> treeOf(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string inside = std::filesystem::relative(entry.path(), folder).string();
    if (inside.starts_with(".ostrin")) continue;
    tree[inside] = entry.is_directory() ? "(folder)" : contentsOf(entry.path().string());
  }
  return tree;
}

TEST(StoppedRuns, KeepWhatTheStepTheyWereOnDidSoThatUndoGivesBackTheTree) {
  struct Case {
    std::string name;
    bool byThePerson;
  };
  const std::vector<Case> cases{{"stopped by the person", true}, {"out of time", false}};
  for (const auto& c : cases) {
    FileRun::Setting setting;
    setting.names = {"a.txt", "b.txt", "c.txt"};
    setting.undo = std::make_shared<MovingBack>();
    if (!c.byThePerson) setting.limits.wallTime = 1000ms;
    FileRun* running = nullptr;
    // The batch is slow after its first item: it goes on once the run's
    // stop has reached it, as a batch under way does.
    setting.afterFirst = [&](std::stop_token stop) {
      if (c.byThePerson) running->kernel->stop(running->runId);
      for (int waited = 0; !stop.stop_requested() && waited < 10'000; ++waited) std::this_thread::sleep_for(1ms);
    };
    FileRun run(setting);
    running = &run;
    std::filesystem::create_directories(run.home.path() + "/Holding/Trash");
    const auto before = treeOf(run.home.path());

    const auto events = run.run([&](const UUID&, const ApprovalRequest& asked) { run.kernel->answerApproval(asked.id, true); });
    const Receipt receipt = receiptOf(events);
    if (c.byThePerson) {
      EXPECT_EQ(receipt.outcome, Outcome::cancelled) << receipt.answer;
    }
    // The answer says what was done, not that nothing was.
    EXPECT_EQ(receipt.answer, "Deleted a.txt, b.txt and c.txt.") << c.name;
    EXPECT_EQ(receipt.changes.size(), 3u) << c.name;
    EXPECT_TRUE(receipt.undoable) << c.name;
    EXPECT_FALSE(std::filesystem::exists(run.file)) << c.name;

    EXPECT_EQ(run.kernel->undo(run.runId).size(), 3u) << c.name;
    EXPECT_EQ(treeOf(run.home.path()), before) << c.name;
  }
}

TEST(UndoOfARun, IsRefusedWhileTheRunWaitsForThePerson) {
  FileRun run;
  std::optional<UndoError::Reason> refused;
  run.run([&](const UUID& runId, const ApprovalRequest& asked) {
    try {
      run.kernel->undo(runId);
    } catch (const UndoError& error) {
      refused = error.reason();
    }
    run.kernel->answerApproval(asked.id, false);
  });
  EXPECT_EQ(refused, UndoError::Reason::runStillActive);
}

}  // namespace
}  // namespace ostrin::engine
