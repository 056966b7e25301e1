#pragma once
// The web search service: the person's words checked by the query guard,
// described by the search provider, paced so that searches start at least
// the provider's spacing apart, sent through the network door and read back
// as results. Every failure is an EgressError.

#include "OstrinEgress/Broker/EgressBroker.hpp"
#include "OstrinEgress/Guard/QueryGuard.hpp"
#include "OstrinEgress/Search/SearchProvider.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <functional>
#include <memory>
#include <mutex>

namespace ostrin::egress {

// The slots at which searches may start: each asker is given the later of
// now and the slot after the last one given, and waits for it.
class Pace {
 public:
  using Clock = platform::ContinuousClock;
  // Waits until the instant; false when stop came first.
  using Sleeper = std::function<bool(Clock::time_point, std::stop_token)>;

  Pace();
  Pace(std::function<Clock::time_point()> now, Sleeper sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

  // Throws Cancellation when stop comes during the wait; the slot stays taken.
  void waitTurn(Clock::duration spacing, std::stop_token stop);

 private:
  std::function<Clock::time_point()> now_;
  Sleeper sleep_;
  std::mutex mutex_;
  std::optional<Clock::time_point> nextStart_;
};

class WebSearch final : public WebSearching {
 public:
  WebSearch(std::shared_ptr<const SearchProvider> provider, std::shared_ptr<const EgressBroker> broker,
            QueryGuard queryGuard, std::shared_ptr<Pace> pace = std::make_shared<Pace>());

  std::optional<std::string> unreadyReason(std::stop_token stop) override;
  // Throws EgressError, or Cancellation when stop is requested.
  std::vector<WebResult> search(const std::string& words, std::int64_t limit, const std::optional<UUID>& run,
                                std::stop_token stop) override;
  std::string providerName() const { return provider_->name(); }

  // The request for the trimmed words at the endpoint. Throws EgressError.
  static EgressRequest makeRequest(const std::string& words, const SearchEndpoint& endpoint,
                                   const std::optional<UUID>& run);

 private:
  std::shared_ptr<const SearchProvider> provider_;
  std::shared_ptr<const EgressBroker> broker_;
  QueryGuard queryGuard_;
  std::shared_ptr<Pace> pace_;
};

}  // namespace ostrin::egress
