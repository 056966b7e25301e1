#pragma once
// The main points a reply names after a summary was written, so that the
// person sees them without opening the file.

#include "OstrinEngine/Judgement/FilePlan.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace ostrin::engine {

// At most `limit` distinct points from the summaries' sentences, the last
// document's first, each trimmed of spaces and full stops.
std::vector<std::string> mainPoints(const std::vector<SummaryPoint>& summarized, std::size_t limit);

}  // namespace ostrin::engine
