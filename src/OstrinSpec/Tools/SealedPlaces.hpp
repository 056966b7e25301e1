#pragma once
// The private places below the home folder (keys, mail, messages, browser
// data, accounts, app containers and the like) that no tool may touch, and the
// two cloud folders among them that may still be reached inside the allowed
// folders. The path checks, the engine's path judgement and the index ask it.

#include <string>
#include <vector>

namespace ostrin::SealedPlaces {

// The fixed places, relative to the home folder, in order. The places where
// Linux programs keep the same kinds of data are added by the platform layer
// and are matched as these are.
const std::vector<std::string>& sealed();
// The cloud folders, sealed too, that the allowed folders may still reach.
const std::vector<std::string>& opened();

// Given the components of a path below the home folder (as written; letter
// case does not matter), whether the path is a sealed place, lies inside one,
// or holds one: so the home folder itself (no components) counts as sealed.
bool wildcardMatch(const std::vector<std::string>& components);

// Whether the path is one of the opened places or lies inside one.
bool openedMatch(const std::vector<std::string>& components);

}  // namespace ostrin::SealedPlaces
