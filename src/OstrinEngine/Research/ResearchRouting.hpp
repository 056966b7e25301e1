#pragma once
// What routing asks of research before the model is asked: whether the
// request is read as research (not about files handed over or named, not
// text from another app, not a plan or note that names one of the person's
// own files), and which web sources a research route uses.

#include "OstrinEngine/Research/ResearchReader.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

class RoutingRun;

// The research reading of the first line the person typed; none when the
// request is not research.
std::optional<ResearchReading> researchReading(RoutingRun& run);
// The sources of a research route, in order: the encyclopedia alone when the
// request names it, the open web first when it names that, else the
// encyclopedia and then the open web.
std::vector<WebSource> researchSources(const std::optional<ResearchReading>& reading);
// "the budget plan" names a file when one of the names is "budget": a topic
// of two or three words whose last is a plan, note or the like.
bool topicNamesOwnFile(std::string_view topic, const std::vector<std::string>& names);

}  // namespace ostrin::engine
