#include "OstrinEgress/Services/FailureTranslating.hpp"

#include "OstrinSpec/Network/EgressError.hpp"

namespace ostrin::egress {

namespace {

template <class Call>
auto translated(Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (const EgressError& error) {
    throw error.toolFailure();
  }
}

}  // namespace

std::optional<std::string> FailureTranslatingSearch::unreadyReason(std::stop_token stop) {
  return translated([&] { return inner_->unreadyReason(stop); });
}

std::vector<WebResult> FailureTranslatingSearch::search(const std::string& words, std::int64_t limit,
                                                        const std::optional<UUID>& run, std::stop_token stop) {
  return translated([&] { return inner_->search(words, limit, run, stop); });
}

PageText FailureTranslatingPages::read(const std::string& url, std::int64_t limit, const std::optional<UUID>& run,
                                       std::stop_token stop) {
  return translated([&] { return inner_->read(url, limit, run, stop); });
}

std::vector<FactResult> FailureTranslatingFacts::lookUp(const std::string& query, std::int64_t limit,
                                                        const std::optional<UUID>& run, std::stop_token stop) {
  return translated([&] { return inner_->lookUp(query, limit, run, stop); });
}

std::vector<PlaceResult> FailureTranslatingPlaces::places(const std::string& query, std::int64_t limit,
                                                          const std::optional<UUID>& run, std::stop_token stop) {
  return translated([&] { return inner_.places(query, limit, run, stop); });
}

PlacesFound FailureTranslatingPlaces::placesFound(const std::string& query, std::int64_t limit,
                                                  const std::optional<UUID>& run, std::stop_token stop) {
  return translated([&] { return inner_.search(query, limit, run, true, stop); });
}

std::optional<PlaceArea> FailureTranslatingPlaces::area(const std::string& name, const std::optional<UUID>& run,
                                                        std::stop_token stop) {
  return translated([&] { return inner_.area(name, run, stop); });
}

std::optional<std::string> FailureTranslatingWeather::unreadyReason(std::stop_token) {
  return translated([&] { return inner_.unreadyReason(); });
}

WeatherReport FailureTranslatingWeather::weather(const std::string& place, const std::optional<UUID>& run,
                                                 std::stop_token stop) {
  return translated([&] { return inner_.weather(place, run, stop); });
}

}  // namespace ostrin::egress
