#pragma once
// The run does not take a tool's word for what it changed, nor for where it
// may change things: the read-back of changes against the disk (each change
// by itself, all of a run's changes together, and the folders a step
// touched against their listings from before it), and the places a step may
// never touch (private places, outside the allowed folders, a protected
// folder itself, what a tool with a reach of its own disowns). Every step
// runner of the engine, planned by the model or made by code, asks these.

#include "OstrinSpec/Files/SelectedFile.hpp"
#include "OstrinSpec/Tools/Change.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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

// The names in each folder, by the folder's canonical path.
using Listings = std::map<std::string, std::set<std::string>>;

// The canonical folders that hold the changes' paths and former paths, the
// holding folder and what lies in it left out.
std::set<std::string> watchedFolders(const std::vector<Change>& changes, const Scope& scope, const World& world);

// The visible names in each folder; a folder that cannot be read is left out.
Listings folderListings(const std::set<std::string>& folders, const World& world);

// The first folder of the listings whose names now differ from what they were
// with the changes applied: "<short path> changed, and the step did not say
// it would change it"; none when every folder is as expected.
std::optional<std::string> resultCheck(const Listings& listings, const std::vector<Change>& changes,
                                       const Scope& scope, const World& world);

// The two lists move, copy, make or remove the same items, in any order,
// whatever their summaries and sizes say.
bool sameEffect(const std::vector<Change>& shown, const std::vector<Change>& planned, const Scope& scope,
                const World& world);

std::vector<SelectedFile> filesOnly(const std::vector<SelectedFile>& files);

// A path as replies write it: relative to the home folder when inside it,
// "~" for the home folder itself, anything else as it stands.
std::string shortPath(std::string_view path, const Scope& scope, const World& world);

// A refusal: its rule code and its sentence.
using Refusal = std::pair<std::string, std::string>;

// The first change that lies where the step may not act; none when all may.
// This system's trash and its holding folder may always be acted in, even
// where they lie in a private place such as ~/.local.
std::optional<Refusal> reachRefusal(const std::vector<Change>& changes, const Scope& scope, const Tool* tool,
                                    const World& world);

}  // namespace Judgement

}  // namespace ostrin::engine
