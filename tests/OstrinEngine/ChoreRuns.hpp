#pragma once
// A file chore run as the product runs it, on a small made-up home folder:
// the file plan fixture with the ZIP tool and the engine's tidy chore added,
// the request taken through the run's whole order of attempts, the run's one
// question answered from a thread of its own, and everything the run said.

#include "FilePlanRuns.hpp"

#include "OstrinEngine/Chores/TidyByKind.hpp"
#include "OstrinTools/Changes/MakeZipTool.hpp"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ostrin::engine::chores {

struct ChoreRunEnd {
  Outcome outcome = Outcome::failed;
  std::vector<EngineEvent> events;
  std::string spoken;
};

class ChoreRun : public fileplans::FilePlanRun {
 public:
  // The holding folder is there, as the product makes it: undo sets made
  // files aside in it.
  explicit ChoreRun(std::string message) : FilePlanRun(std::move(message)) {
    std::filesystem::create_directories(home() + "/Holding");
  }

  // The request through every attempt of the run, a stop reported as the
  // run driver reports it, each question answered in turn.
  ChoreRunEnd request(std::vector<bool> answers = {true}, std::function<void()> beforeAnswer = {}) {
    RunDriver& driver = run.driver();
    driver.parts.tools.push_back(zip);
    driver.parts.tidy = std::make_shared<FolderTidy>();
    fakes::Watcher answerer(run, std::move(answers), std::move(beforeAnswer));
    ChoreRunEnd end;
    try {
      end.outcome = driver.attemptWithTidyTail();
    } catch (const Stop& stop) {
      end.outcome = driver.stopped(stop);
    }
    end.events = answerer.events();
    end.spoken = driver.spoken;
    return end;
  }

  // Every item under the home folder but the holding folder: a folder as
  // "/", a link as "-> target", a pipe as "|", a file as its contents.
  std::map<std::string, std::string> fullTree() const {
    std::map<std::string, std::string> tree;
    const std::filesystem::path root(home());
    for (auto it = std::filesystem::recursive_directory_iterator(root); it != std::filesystem::end(it); ++it) {
      const std::string relative = std::filesystem::relative(it->path(), root).string();
      if (relative == "Holding") {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_symlink()) {
        tree[relative] = "-> " + std::filesystem::read_symlink(it->path()).string();
      } else if (it->is_fifo()) {
        tree[relative] = "|";
      } else {
        tree[relative] = it->is_directory() ? "/" : contentsOf(it->path().string());
      }
    }
    return tree;
  }

  std::shared_ptr<Tool> zip = std::make_shared<tools::MakeZipTool>();
};

// The sentences of the plan's steps, in order.
inline std::vector<std::string> plannedSentences(const std::vector<EngineEvent>& events) {
  std::vector<std::string> sentences;
  for (const auto& plan : fakes::eventsOf<EngineEvent::Kind::PlanProposed>(events)) {
    for (const auto& step : plan.steps) sentences.push_back(step.sentence);
  }
  return sentences;
}

}  // namespace ostrin::engine::chores
