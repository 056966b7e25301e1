#pragma once
// The run does not take a tool's word for what it changed, nor for where it
// may change things: the read-back of changes against the disk (each change
// by itself, or all of a run's changes together), and the places a step may
// never touch (private places, outside the allowed folders, a protected
// folder itself, what a tool with a reach of its own disowns).

#include "OstrinSpec/Tools/Change.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin {
class Tool;
struct Scope;
}  // namespace ostrin

namespace ostrin::engine {

class World;

namespace Judgement {

// A check's sentence and whether it passed.
using Check = std::pair<std::string, bool>;

// Whether the change is on disk as it says: none for a change that cannot be
// read back (one to an item, or of a kind that leaves nothing on disk).
std::optional<bool> changeInPlace(const Change& change, const Scope& scope, const World& world);

// Each change of one step by itself: "1 change is in place", or the first
// that was not found; none when no change could be read back.
std::optional<Check> changesInPlaceText(const std::vector<Change>& changes, const Scope& scope, const World& world);

// All of a run's changes together, later changes of a path overriding
// earlier ones; none when nothing can be checked.
std::optional<Check> checkChanges(const std::vector<Change>& changes, const Scope& scope, const World& world);

// A refusal: its rule code and its sentence.
using Refusal = std::pair<std::string, std::string>;

// The first change that lies where the step may not act; none when all may.
std::optional<Refusal> reachRefusal(const std::vector<Change>& changes, const Scope& scope, const Tool* tool,
                                    const World& world);

}  // namespace Judgement

}  // namespace ostrin::engine
