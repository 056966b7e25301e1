#pragma once
// The web search service as tools and the engine reach it. Tool contexts
// carry it. Calls block the calling task until the service answers;
// a stop request ends the wait.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/WebResult.hpp"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrin {

class WebSearching {
 public:
  virtual ~WebSearching();

  // Why searching is impossible now (the search provider's own sentence, for
  // example that no relay address is set); none when it can search. Sends
  // nothing and never fails.
  virtual std::optional<std::string> unreadyReason(std::stop_token stop) = 0;
  // At most limit results for the words, best first, searched on behalf of
  // run. Failures are thrown.
  virtual std::vector<WebResult> search(const std::string& words, std::int64_t limit, const std::optional<UUID>& run,
                                        std::stop_token stop) = 0;
};

}  // namespace ostrin
