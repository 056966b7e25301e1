#pragma once
// A run driver built the way the kernel builds one, on the test's thread,
// with a scripted model, a made-up home folder, and the run's event stream
// read back without waiting. Also the small made-up services the engine's
// tests hand it: tools that only describe themselves, a replayer that puts
// back what it is told to, and a network ledger held in memory.

#include "EngineFixtures.hpp"
#include "ScriptedModel.hpp"

#include "OstrinEngine/Driver/LiveWorld.hpp"
#include "OstrinEngine/Kernel/Parts.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinEngine/Kernel/RunControl.hpp"
#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/Kernel/Workers.hpp"
#include "OstrinSpec/Network/EgressLedgerReading.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostrin::engine {

using namespace std::chrono_literals;

// A tool that describes itself and is never run by these tests.
class DescribedTool final : public Tool {
 public:
  explicit DescribedTool(ToolSpec spec) : spec_(std::move(spec)) {}
  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall&, const ToolContext&, std::stop_token) override { return {}; }
  ToolResult run(const ToolCall&, const ToolContext&, std::stop_token) override {
    throw std::logic_error("The engine's tests never run a tool.");
  }

 private:
  ToolSpec spec_;
};

inline std::shared_ptr<Tool> describedTool(std::string name, std::string domain, RiskTier tier,
                                           std::set<Effect> effects = {Effect::reads},
                                           std::optional<WebSource> source = std::nullopt,
                                           std::vector<std::string> cues = {}) {
  return std::make_shared<DescribedTool>(ToolSpec(name, std::move(domain), "Does " + name + ".", std::nullopt,
                                                  {{"path", "The path.", ParameterRole::text, true, false, false, {}}},
                                                  std::move(effects), tier, Provenance::personal, false,
                                                  std::move(cues), {}, {}, source));
}

// Puts back every step it is given, from the last to the first, as a change
// whose path names the step, except the steps it is told to leave, which it
// reports remaining. It tells of each step as it goes, and can look at the
// journal on disk while it replays.
class TestReplayer final : public UndoReplaying {
 public:
  using UndoReplaying::replay;
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope&, const Progress& progress) override {
    handed.push_back(steps.size());
    UndoReport report;
    const auto tell = [&](std::size_t index, StepState state) {
      if (progress) progress(index, state);
    };
    for (std::size_t index = steps.size(); index-- > 0;) {
      const UndoStep& step = steps[index];
      const std::string name = nameOf(step);
      replayed.push_back(name);
      tell(index, StepState::trying);
      if (whileReplaying) whileReplaying(name);
      if (leaves.contains(name)) {
        report.remaining.insert(report.remaining.begin(), step);
        report.failures.insert(report.failures.begin(), name + " could not be put back.");
        tell(index, StepState::left);
      } else if (fails.contains(name)) {
        report.failures.insert(report.failures.begin(), name + " is gone for good.");
        tell(index, StepState::finished);
      } else {
        report.restored.push_back(
            Change{UUID::random(), Change::Kind::moved, name, std::nullopt, "Moved " + name + " back", {}, {}, {}});
        tell(index, StepState::finished);
      }
    }
    return report;
  }

  static std::string nameOf(const UndoStep& step) {
    if (const auto* remove = step.as<UndoStep::Remove>()) return remove->path;
    if (const auto* move = step.as<UndoStep::Move>()) return move->from;
    return "?";
  }

  std::vector<std::string> replayed;
  // How many steps each replay was handed.
  std::vector<std::size_t> handed;
  // Names of steps it cannot put back yet, and of steps it can never put back.
  std::set<std::string> leaves;
  std::set<std::string> fails;
  std::function<void(const std::string&)> whileReplaying;
};

inline UndoStep removing(std::string path) {
  return {UndoStep::Remove{std::move(path)}};
}

// A network ledger in memory: entries written are kept and sent to followers.
class MemoryLedger final : public EgressLedgerReading {
 public:
  std::vector<LedgerEntry> entries() override {
    return held_.withLock([](auto& held) { return held; });
  }
  Broadcast<LedgerEntry>::Listener newEntries() override { return feed_.listen(); }

  void record(const LedgerEntry& entry, bool tellFollowers = true) {
    held_.withLock([&](auto& held) { held.push_back(entry); });
    if (tellFollowers) feed_.send(entry);
  }

 private:
  Mutex<std::vector<LedgerEntry>> held_;
  Broadcast<LedgerEntry> feed_;
};

inline LedgerEntry ledgerEntry(std::optional<UUID> run) {
  LedgerEntry entry;
  entry.id = UUID::random();
  entry.at = std::chrono::system_clock::now();
  entry.host = "example.org";
  entry.url = "https://example.org/";
  entry.method = "GET";
  entry.run = run;
  return entry;
}

inline EngineLimits testLimits() {
  return {6, 2, 10, 20, 300s, 40, 3};
}

inline Parts testParts(const std::string& home, std::shared_ptr<ModelClient> model,
                       std::vector<std::shared_ptr<Tool>> tools = {}) {
  for (const char* folder : {"Desktop", "Documents", "Downloads"}) std::filesystem::create_directories(home + "/" + folder);
  return Parts{std::move(model),
               nullptr,
               std::move(tools),
               Scope(home, {home + "/Desktop", home + "/Documents", home + "/Downloads"}, {}, home + "/Holding"),
               std::make_shared<TestReplayer>(),
               nullptr,
               nullptr,
               nullptr,
               nullptr,
               nullptr,
               nullptr,
               nullptr,
               nullptr,
               nullptr,
               {},
               ConfidenceGate::standard(),
               testLimits(),
               std::make_shared<LiveWorld>(),
               Locale{"en_US"},
               nullptr,
               nullptr};
}

// Events read without waiting: what the stream holds now.
inline std::vector<EngineEvent> drained(AsyncStream<EngineEvent>& stream) {
  std::stop_source now;
  now.request_stop();
  std::vector<EngineEvent> events;
  while (auto event = stream.next(now.get_token())) events.push_back(std::move(*event));
  return events;
}

class DriverHarness {
 public:
  explicit DriverHarness(std::vector<ScriptedModel::Reply> script = {}, std::string message = "find my tax pdfs",
                         RunOrigin origin = RunOrigin::byPerson(), std::optional<TurnContext> previous = std::nullopt)
      : model(std::make_shared<ScriptedModel>(std::move(script))),
        parts(testParts(home.path(), model)),
        registry(std::make_shared<Registry>(std::make_shared<NoJournal>())),
        message_(std::move(message)),
        origin_(std::move(origin)),
        previous_(std::move(previous)) {}

  // Builds the driver once the test has set the parts it needs.
  RunDriver& driver() {
    if (!driver_) {
      auto [stream, continuation] = AsyncStream<EngineEvent>::make();
      stream_.emplace(std::move(stream));
      const UUID id = UUID::random();
      registry->enter(id, control);
      driver_ = std::make_unique<RunDriver>(id, message_, parts, control, registry, std::move(continuation),
                                            attachment, origin_, previous_, undoing, workers);
    }
    return *driver_;
  }

  std::vector<EngineEvent> events() {
    driver();
    return drained(*stream_);
  }

  ~DriverHarness() {
    driver_.reset();
    workers->stopAndJoinAll();
  }

  TemporaryFolder home;
  std::shared_ptr<ScriptedModel> model;
  Parts parts;
  std::shared_ptr<Registry> registry;
  std::shared_ptr<RunControl> control = std::make_shared<RunControl>();
  std::shared_ptr<Workers> workers = std::make_shared<Workers>();
  RunDriver::Undoing undoing = [](const UUID&) -> std::vector<Change> { return {}; };
  // Text handed over from another app.
  std::optional<AttachedText> attachment;

 private:
  std::string message_;
  RunOrigin origin_;
  std::optional<TurnContext> previous_;
  std::optional<AsyncStream<EngineEvent>> stream_;
  std::unique_ptr<RunDriver> driver_;
};

// The kinds of the events, by their case name, for comparing orders.
inline std::string kindName(const EngineEvent& event) {
  static const char* const names[] = {"runStarted",        "phaseEntered",     "decided",         "understood",
                                      "discovered",        "modelCallStarted", "modelCallFinished", "planProposed",
                                      "planRevised",       "approvalRequested", "approvalResolved", "stepStarted",
                                      "stepProgress",      "stepFinished",     "stepSkipped",     "richResult",
                                      "doorRefused",       "repairApplied",    "verified",        "egress",
                                      "answerDelta",       "runFinished",      "undone"};
  return names[event.kind.value.index()];
}

inline std::vector<std::string> kindNames(const std::vector<EngineEvent>& events) {
  std::vector<std::string> names;
  for (const auto& event : events) names.push_back(kindName(event));
  return names;
}

}  // namespace ostrin::engine
