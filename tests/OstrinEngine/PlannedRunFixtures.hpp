#pragma once
// What the planned-run tests share: a driver built as the kernel builds one
// with a scripted model, tools whose plan and run the test writes, a move
// tool that really moves files in the test's home folder and gives its own
// undo, and a watcher that reads the run's events while it works and answers
// its questions as the test says.

#include "DriverHarness.hpp"
#include "FakeTools.hpp"

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/TaskRun/TaskRun.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Network/WebConsent.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

namespace ostrin::engine::fakes {

// A tool whose preview and run the test writes; it counts its runs.
class PlannedTool final : public Tool {
 public:
  explicit PlannedTool(ToolSpec spec) : spec_(std::move(spec)) {}
  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext&, std::stop_token) override {
    return planning ? planning(call) : std::vector<Change>{};
  }
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token) override {
    ++runs;
    return running ? running(call, context) : ToolResult{"Done.", {}, {}, {}, {}, {}, {}, {}};
  }

  std::function<std::vector<Change>(const ToolCall&)> planning;
  std::function<ToolResult(const ToolCall&, const ToolContext&)> running;
  std::atomic<int> runs{0};

 private:
  ToolSpec spec_;
};

inline Change madeChange(Change::Kind kind, std::string path, std::optional<std::string> from, std::string summary) {
  Change change;
  change.id = UUID::random();
  change.kind = kind;
  change.path = std::move(path);
  change.from = std::move(from);
  change.summary = std::move(summary);
  return change;
}

// move_files: moves the files named in "paths" into the folder "destination",
// both taken inside the home folder, and gives a move back for each.
inline std::shared_ptr<PlannedTool> moveTool(const std::string& home, bool movesForReal = true) {
  auto tool = std::make_shared<PlannedTool>(specNamed(
      "move_files",
      {parameterNamed("paths", ParameterRole::existingFile, false, true),
       parameterNamed("destination", ParameterRole::existingFolder)},
      {.domain = "files", .tier = RiskTier::reversibleWrite, .effects = {Effect::writes}}));
  const auto changesOf = [home](const ToolCall& call) {
    std::vector<Change> changes;
    const std::string folder = home + "/" + *call.arguments.at("destination").stringValue();
    for (const auto& path : *call.arguments.at("paths").arrayValue()) {
      const std::string from = home + "/" + *path.stringValue();
      const std::string name = std::filesystem::path(from).filename().string();
      changes.push_back(madeChange(Change::Kind::moved, folder + "/" + name, from,
                                   "Move " + name + " to " + std::filesystem::path(folder).filename().string() + "."));
    }
    return changes;
  };
  tool->planning = changesOf;
  tool->running = [changesOf, movesForReal](const ToolCall& call, const ToolContext&) {
    ToolResult result;
    result.changes = changesOf(call);
    for (const auto& change : result.changes) {
      if (movesForReal) {
        std::filesystem::create_directories(std::filesystem::path(change.path).parent_path());
        std::filesystem::rename(*change.from, change.path);
      }
      result.undo.push_back({UndoStep::Move{change.path, *change.from}});
    }
    result.digest = "Moved " + std::to_string(result.changes.size()) + " files.";
    return result;
  };
  return tool;
}

class MemoryConsent final : public WebConsent {
 public:
  explicit MemoryConsent(WebAccess access) : access_(access) {}
  WebAccess access() override { return access_; }
  void setAccess(WebAccess access) override { access_ = access; }

 private:
  std::atomic<WebAccess> access_;
};

// Reads the run's events on a thread of its own while the run works, and
// answers each question the run asks with the next answer given, after doing
// what the test asks at that moment.
class Watcher {
 public:
  Watcher(DriverHarness& run, std::vector<bool> answers = {}, std::function<void()> beforeAnswer = {})
      : run_(run), answers_(std::move(answers)), beforeAnswer_(std::move(beforeAnswer)) {
    thread_ = std::jthread([this](std::stop_token stop) {
      std::size_t answered = 0;
      while (!stop.stop_requested()) {
        for (auto& event : run_.events()) {
          if (const auto* asked = event.kind.as<EngineEvent::Kind::ApprovalRequested>()) {
            if (answered < answers_.size()) {
              if (beforeAnswer_) beforeAnswer_();
              run_.control->answer(asked->request.id, answers_[answered++]);
            }
          }
          events_.withLock([&](auto& events) { events.push_back(std::move(event)); });
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  // Every event of the run, once it has ended.
  std::vector<EngineEvent> events() {
    thread_.request_stop();
    thread_.join();
    auto seen = events_.withLock([](auto& events) { return events; });
    for (auto& event : run_.events()) seen.push_back(std::move(event));
    return seen;
  }

 private:
  DriverHarness& run_;
  std::vector<bool> answers_;
  std::function<void()> beforeAnswer_;
  Mutex<std::vector<EngineEvent>> events_;
  std::jthread thread_;
};

template <class Kind>
std::vector<Kind> eventsOf(const std::vector<EngineEvent>& events) {
  std::vector<Kind> found;
  for (const auto& event : events) {
    if (const auto* kind = event.kind.template as<Kind>()) found.push_back(*kind);
  }
  return found;
}

inline std::vector<std::string> repairs(const std::vector<EngineEvent>& events) {
  std::vector<std::string> notes;
  for (const auto& repair : eventsOf<EngineEvent::Kind::RepairApplied>(events)) notes.push_back(repair.note);
  return notes;
}

inline std::vector<std::string> refusals(const std::vector<EngineEvent>& events) {
  std::vector<std::string> rules;
  for (const auto& refused : eventsOf<EngineEvent::Kind::DoorRefused>(events)) rules.push_back(refused.rule);
  return rules;
}

// A plan answer of the model.
inline ScriptedModel::Reply planned(std::vector<std::string> steps, std::int64_t calls = -1,
                                    std::string approach = "Do it.") {
  const auto count = static_cast<std::int64_t>(steps.size());
  JSONValue::Array names;
  for (auto& step : steps) names.emplace_back(std::move(step));
  JSONValue::Object answer{{"approach", approach}, {"steps", JSONValue(std::move(names))}};
  answer["calls"] = JSONValue(calls >= 0 ? calls : count);
  return ScriptedModel::value(JSONValue(std::move(answer)));
}

// An arguments answer of the model: the step is still needed.
inline ScriptedModel::Reply filled(JSONValue::Object arguments) {
  arguments["needed"] = "yes, still needed";
  return ScriptedModel::value(JSONValue(std::move(arguments)));
}

// A streamed answer of these pieces.
inline ScriptedModel::Reply streamed(std::vector<std::string> pieces) {
  ScriptedModel::Reply reply;
  reply.pieces = std::move(pieces);
  return reply;
}

inline Route routeFor(std::string intent, bool cautious = false) {
  return Route{std::move(intent), cautious, false, {}, std::nullopt};
}

}  // namespace ostrin::engine::fakes
