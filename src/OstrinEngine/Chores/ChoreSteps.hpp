#pragma once
// What every file chore does once it knows its steps: the plan shown, every
// step previewed, one approval for all of them, the steps run one after
// another with the run's own check between them, and every change of the
// run read back from the disk. The chores differ only in how they read the
// request, plan and answer.

#include "OstrinEngine/Judgement/FilePlan.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrin::engine {

class RunDriver;
struct Route;

namespace chores {

// One step of a chore with the sentence the plan shows for it.
struct ChoreStep {
  Compiled step;
  std::string sentence;
};

// Emits planProposed with the approach and one plan step per step, then
// enters the check phase.
void proposeChorePlan(RunDriver& driver, const std::string& approach, const std::vector<ChoreStep>& steps);

// Previews, asks once (cautiously or not, as the route says), runs each step
// after a checkpoint and reads the run's changes back, emitting verified.
// Gives the check's sentence when it did not pass. `plannedFolders` are the
// folders the plan makes or fills. Throws Halt and the run's stops.
std::optional<std::string> runChoreSteps(RunDriver& driver, const std::vector<ChoreStep>& steps, const Route& route,
                                         const std::set<std::string>& plannedFolders);

// The folder of a path and its last component, as written.
std::string parentOf(const std::string& path);
std::string nameOf(const std::string& path);

}  // namespace chores
}  // namespace ostrin::engine
