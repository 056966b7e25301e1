#pragma once
// What the web search service asks of a search provider: its name, the least
// time between two searches, why it cannot search at all, where each search
// goes, how its answers are read and how its refusals are worded. A provider
// never touches the network itself.

#include "OstrinEgress/Search/SearchEndpoint.hpp"
#include "OstrinSpec/Network/EgressError.hpp"
#include "OstrinSpec/Network/WebResult.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::egress {

class SearchProvider {
 public:
  virtual ~SearchProvider() = default;

  virtual std::string name() const = 0;
  // The least time between the starts of two searches.
  virtual std::chrono::milliseconds spacing() const = 0;
  // Why the provider cannot search at all; none when it can.
  virtual std::optional<std::string> unreadyReason() const = 0;
  // Throws EgressError.
  virtual SearchEndpoint endpoint(std::int64_t count) const = 0;
  // The results of an answer in 200...299. Throws EgressError.
  virtual std::vector<WebResult> results(std::string_view body, std::int64_t count) const = 0;
  // The provider's own error for an answer outside 200...299; none leaves
  // the bare status to the caller.
  virtual std::optional<EgressError> failure(int status, std::string_view body) const = 0;
};

}  // namespace ostrin::egress
