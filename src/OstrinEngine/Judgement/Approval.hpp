#pragma once
// One approval for a whole plan of steps made by code: whether the person
// must be asked at all (the risk of the steps, a cautious route, items,
// places, names or web addresses nobody asked for), and if so one question
// titled from every change together, and the wait for its answer. Also the
// way replies write a path: relative to the home folder when inside it.

#include "OstrinEngine/Judgement/FilePlan.hpp"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

class RunDriver;
struct Route;

// Returns when the steps may run. Throws Stop declined when the person says
// no or nobody is at the computer to say yes, Stop cancelled when the run is
// stopped while it waits, and the run's stops after a yes. `stepBase` numbers
// the step named in the question; `alsoMade` holds paths the plan makes
// besides its created changes (a folder a step will make).
void askToMakeChanges(RunDriver& driver, const std::vector<Compiled>& steps,
                      const std::vector<std::vector<Change>>& previews, const Route& route, std::int64_t stepBase,
                      const std::set<std::string>& alsoMade, const std::optional<std::string>& note);

// The same with the changes of every step together, when the caller does
// not keep them step by step.
void askToMakeChanges(RunDriver& driver, const std::vector<Compiled>& steps, const std::vector<Change>& changes,
                      const Route& route, std::int64_t stepBase, const std::set<std::string>& alsoMade,
                      const std::optional<std::string>& note);

// "Documents/x.pdf" for a path in the home folder, "~" for the home folder.
std::string shortPath(const RunDriver& driver, std::string_view path);

}  // namespace ostrin::engine
