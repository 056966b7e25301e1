#pragma once
// What a planned run on files did, told by code when every change it made is
// a plain file change: like changes grouped into short sentences ("Moved a,
// b and c to Documents/Reports."), renames and other changes after them.

#include "OstrinSpec/Tools/Change.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// Every change is a folder made, or a file moved, renamed, copied, trashed or
// deleted; true for no change.
bool onlyPlainFileChanges(const std::vector<Change>& changes);

// The summary, with paths written relative to the home folder.
std::string changesSummary(const std::vector<Change>& changes, std::string_view home);

}  // namespace ostrin::engine
