#include "OstrinEngine/Answers/SourcesFromAnswer.hpp"

#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinSpec/Network/SiteLabel.hpp"

#include <algorithm>

namespace ostrin::engine {

std::vector<SourceLink> sourcesFromAnswer(std::string_view answer, const std::vector<SourceLink>& webTexts,
                                          const std::vector<WebPage>& pages) {
  std::vector<SourceLink> links;
  for (const auto& address : webAddressesIn(answer)) {
    const std::string key = webAddressKey(address);
    const auto text = std::find_if(webTexts.begin(), webTexts.end(),
                                   [&](const SourceLink& link) { return webAddressKey(link.address) == key; });
    if (text != webTexts.end()) {
      links.push_back(*text);
      continue;
    }
    const auto page = std::find_if(pages.begin(), pages.end(),
                                   [&](const WebPage& read) { return webAddressKey(read.address) == key; });
    if (page != pages.end()) links.push_back({page->title, page->address, siteLabel(page->address).value_or(page->title)});
  }
  return links;
}

}  // namespace ostrin::engine
