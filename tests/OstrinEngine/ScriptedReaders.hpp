#pragma once
// Request readers whose answers a test sets per request text; a request the
// test did not name gets the plain answer (no topic, no address, false, and
// the open web as the one source).

#include "OstrinEngine/Driver/RequestReaders.hpp"

#include <map>
#include <set>
#include <string>

namespace ostrin::engine {

class ScriptedReaders final : public RequestReaders {
 public:
  std::map<std::string, MacStateQuestion, std::less<>> topics;
  std::set<std::string, std::less<>> pastHealth;
  std::set<std::string, std::less<>> diskActivity;
  std::set<std::string, std::less<>> notUnderstoodRequests;
  std::map<std::string, std::vector<std::string>, std::less<>> addresses;
  std::set<std::string, std::less<>> webMentions;
  std::set<std::string, std::less<>> now;
  std::set<std::string, std::less<>> placesOrSites;
  std::map<std::string, std::vector<WebSource>, std::less<>> sources;
  std::set<std::string, std::less<>> recurring;
  std::set<std::string, std::less<>> opening;

  MacStateQuestion macTopic(std::string_view request) const override {
    const auto found = topics.find(request);
    return found == topics.end() ? MacStateQuestion::none : found->second;
  }
  bool asksAboutPastHealth(std::string_view request) const override { return pastHealth.contains(request); }
  bool asksAboutDiskActivity(std::string_view request) const override { return diskActivity.contains(request); }
  bool notUnderstood(std::string_view request) const override { return notUnderstoodRequests.contains(request); }
  std::vector<std::string> webAddresses(std::string_view text) const override {
    const auto found = addresses.find(text);
    return found == addresses.end() ? std::vector<std::string>() : found->second;
  }
  bool mentionsWeb(std::string_view request) const override { return webMentions.contains(request); }
  bool asksAboutNow(std::string_view request) const override { return now.contains(request); }
  bool namesPlaceOrSite(std::string_view request) const override { return placesOrSites.contains(request); }
  std::vector<WebSource> sourcesNeeded(std::string_view request) const override {
    const auto found = sources.find(request);
    return found == sources.end() ? std::vector<WebSource>{WebSource::openWeb} : found->second;
  }
  bool isRecurringRequest(std::string_view request) const override { return recurring.contains(request); }
  bool isOpenRequest(std::string_view request) const override { return opening.contains(request); }
};

}  // namespace ostrin::engine
