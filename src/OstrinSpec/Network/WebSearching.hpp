#pragma once
// The web search service as tools and the engine reach it. Tool contexts
// carry it; the search itself joins this contract with the web search
// results it gives. Calls block the calling task until the service answers;
// a stop request ends the wait.

#include <optional>
#include <stop_token>
#include <string>

namespace ostrin {

class WebSearching {
 public:
  virtual ~WebSearching();

  // Why searching is impossible now (the search provider's own sentence, for
  // example that no relay address is set); none when it can search. Sends
  // nothing and never fails.
  virtual std::optional<std::string> unreadyReason(std::stop_token stop) = 0;
};

}  // namespace ostrin
