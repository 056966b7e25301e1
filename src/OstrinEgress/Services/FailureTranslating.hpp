#pragma once
// The wrappers through which the live system hands its web services to the
// tools and the engine: each forwards every call unchanged and turns an
// EgressError the service throws into the ToolFailure that error stands for;
// any other error passes through.

#include "OstrinEgress/Places/AppleMapsPlaces.hpp"
#include "OstrinEgress/Weather/AppleWeather.hpp"
#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinSpec/Network/PageReading.hpp"
#include "OstrinSpec/Network/PlaceFinding.hpp"
#include "OstrinSpec/Network/WeatherLooking.hpp"
#include "OstrinSpec/Network/WebSearching.hpp"

#include <memory>

namespace ostrin::egress {

class FailureTranslatingSearch final : public WebSearching {
 public:
  explicit FailureTranslatingSearch(std::shared_ptr<WebSearching> inner) : inner_(std::move(inner)) {}

  std::optional<std::string> unreadyReason(std::stop_token stop) override;
  std::vector<WebResult> search(const std::string& words, std::int64_t limit, const std::optional<UUID>& run,
                                std::stop_token stop) override;

 private:
  std::shared_ptr<WebSearching> inner_;
};

class FailureTranslatingPages final : public PageReading {
 public:
  explicit FailureTranslatingPages(std::shared_ptr<PageReading> inner) : inner_(std::move(inner)) {}

  PageText read(const std::string& url, std::int64_t limit, const std::optional<UUID>& run,
                std::stop_token stop) override;

 private:
  std::shared_ptr<PageReading> inner_;
};

class FailureTranslatingFacts final : public FactLooking {
 public:
  explicit FailureTranslatingFacts(std::shared_ptr<FactLooking> inner) : inner_(std::move(inner)) {}

  std::vector<FactResult> lookUp(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                 std::stop_token stop) override;

 private:
  std::shared_ptr<FactLooking> inner_;
};

class FailureTranslatingPlaces final : public PlaceFinding {
 public:
  explicit FailureTranslatingPlaces(AppleMapsPlaces inner) : inner_(std::move(inner)) {}

  std::vector<PlaceResult> places(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                  std::stop_token stop) override;
  PlacesFound placesFound(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                          std::stop_token stop) override;
  std::optional<PlaceArea> area(const std::string& name, const std::optional<UUID>& run,
                                std::stop_token stop) override;

 private:
  AppleMapsPlaces inner_;
};

class FailureTranslatingWeather final : public WeatherLooking {
 public:
  explicit FailureTranslatingWeather(AppleWeather inner) : inner_(std::move(inner)) {}

  std::optional<std::string> unreadyReason(std::stop_token stop) override;
  WeatherReport weather(const std::string& place, const std::optional<UUID>& run, std::stop_token stop) override;

 private:
  AppleWeather inner_;
};

}  // namespace ostrin::egress
