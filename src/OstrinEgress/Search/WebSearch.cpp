#include "OstrinEgress/Search/WebSearch.hpp"

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"

#include <algorithm>

namespace ostrin::egress {

Pace::Pace() : Pace(&Clock::now, &platform::sleepUntil) {}

void Pace::waitTurn(Clock::duration spacing, std::stop_token stop) {
  Clock::time_point start;
  Clock::time_point now;
  {
    const std::lock_guard lock(mutex_);
    now = now_();
    start = nextStart_ ? std::max(now, *nextStart_) : now;
    // Taken before the wait, so that an asker meanwhile gets the next slot.
    nextStart_ = start + spacing;
  }
  if (start > now && !sleep_(start, stop)) throw Cancellation();
}

WebSearch::WebSearch(std::shared_ptr<const SearchProvider> provider, std::shared_ptr<const EgressBroker> broker,
                     QueryGuard queryGuard, std::shared_ptr<Pace> pace)
    : provider_(std::move(provider)),
      broker_(std::move(broker)),
      queryGuard_(std::move(queryGuard)),
      pace_(std::move(pace)) {}

std::optional<std::string> WebSearch::unreadyReason(std::stop_token) { return provider_->unreadyReason(); }

std::vector<WebResult> WebSearch::search(const std::string& words, std::int64_t limit, const std::optional<UUID>& run,
                                         std::stop_token stop) {
  const std::string trimmed(trimmingSpacesAndLineBreaks(words));
  queryGuard_.check(trimmed);
  if (limit < 1) return {};
  const SearchEndpoint endpoint = provider_->endpoint(limit);
  const EgressRequest request = makeRequest(trimmed, endpoint, run);
  pace_->waitTurn(provider_->spacing(), stop);
  const EgressResponse response = broker_->send(request, stop);
  if (response.status >= 200 && response.status <= 299) {
    std::vector<WebResult> results = provider_->results(response.body, limit);
    if (static_cast<std::int64_t>(results.size()) > limit) results.resize(static_cast<std::size_t>(limit));
    return results;
  }
  if (auto failure = provider_->failure(response.status, response.body)) throw *failure;
  throw EgressError::withNumber(EgressError::Kind::status, response.status);
}

EgressRequest WebSearch::makeRequest(const std::string& words, const SearchEndpoint& endpoint,
                                     const std::optional<UUID>& run) {
  // The parameters map keeps its names in ascending order.
  std::vector<std::pair<std::string, std::string>> pairs{{endpoint.queryParameter, words}};
  for (const auto& [name, value] : endpoint.parameters) pairs.emplace_back(name, value);

  EgressRequest request;
  request.purpose = LedgerEntry::Purpose::search;
  request.url = endpoint.url;
  request.method = EgressRequest::Method::get;
  request.headers = endpoint.headers;
  request.query = words;
  request.run = run;
  request.identity = endpoint.identity;

  switch (endpoint.method) {
    case SearchEndpoint::Method::post: {
      request.method = EgressRequest::Method::post;
      std::erase_if(request.headers, [](const auto& header) { return lowercased(header.first) == "content-type"; });
      switch (endpoint.encoding) {
        case SearchEndpoint::Encoding::json: {
          JSONValue::Object body;
          for (const auto& [name, value] : pairs) body.emplace(name, value);
          const std::string text = JSONValue(std::move(body)).jsonText();
          if (text == "null")
            throw EgressError::withText(EgressError::Kind::unreadable, "The search could not be written as JSON.");
          request.body = text;
          request.headers["Content-Type"] = "application/json";
          break;
        }
        case SearchEndpoint::Encoding::form:
          request.body = formURLEncoded(pairs);
          request.headers["Content-Type"] = "application/x-www-form-urlencoded";
          break;
      }
      break;
    }
    case SearchEndpoint::Method::get: {
      const std::string& url = endpoint.url;
      const std::size_t fragment = url.find('#');
      const std::string beforeFragment = url.substr(0, fragment);
      const std::string after = fragment == std::string::npos ? "" : url.substr(fragment);
      const std::size_t question = beforeFragment.find('?');
      const std::string encoded = formURLEncoded(pairs);
      if (question == std::string::npos)
        request.url = beforeFragment + "?" + encoded + after;
      else if (question + 1 == beforeFragment.size())
        request.url = beforeFragment + encoded + after;
      else
        request.url = beforeFragment + "&" + encoded + after;
      break;
    }
  }
  return request;
}

}  // namespace ostrin::egress
