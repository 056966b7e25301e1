#pragma once
// The sources under an answer that cites web addresses without having
// recorded its sources: each address the answer writes, named by the web
// text or the page the run read at that address.

#include "OstrinEngine/Answers/WebPage.hpp"
#include "OstrinSpec/Network/SourceLink.hpp"

#include <string_view>
#include <vector>

namespace ostrin::engine {

// In order of first appearance, each address once; an address the run did
// not read gives no link. Web texts are given as links: title, address and
// the publisher as the site.
std::vector<SourceLink> sourcesFromAnswer(std::string_view answer, const std::vector<SourceLink>& webTexts,
                                          const std::vector<WebPage>& pages);

}  // namespace ostrin::engine
