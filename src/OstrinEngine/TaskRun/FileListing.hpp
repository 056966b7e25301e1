#pragma once
// The files at hand as the planning model is given them: one line an entry,
// cut to a character limit by a fixed priority (names the request speaks of
// first, then the shallowest), with a note when something is left out, and
// per-folder totals counted by code so that the model need not add numbers.

#include "OstrinEngine/Driver/Item.hpp"
#include "OstrinEngine/TaskRun/Listing.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// "Files right now": the items in the world's order, `cut` when the world
// listed fewer than there are; `limit` bounds the lines, never the totals.
Listing listingText(const std::vector<Item>& items, bool cut, std::string_view home, std::string_view request,
                    std::size_t limit);

// The per-folder totals, the shallowest folders first, at most 12:
// "Downloads: 12 files (5 pdf, 3 jpg, 2 no extension, 2 zip); largest is Setup.dmg".
std::vector<std::string> folderSummaries(const std::vector<Item>& items, std::string_view home);

// The item's name, its name without extension, its extension or one of its
// words is among the request's words (those of three letters or more).
bool nameMatchesWords(std::string_view path, const std::vector<std::string>& requestWords);

}  // namespace ostrin::engine
