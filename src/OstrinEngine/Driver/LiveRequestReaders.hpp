#pragma once
// The readers of requests this copy of the engine has: the kinds of question
// about the Mac, its past health and its disk activity, recurring requests
// and the web addresses a request writes come from their own readers; whether
// a request asks for the web in so many words, asks about the present, names
// a place or a site, or opens something is read here, and whether it asks for
// nothing with the system's lexical-class tagger. Of the web sources a
// request calls for only the weather is read, so that a brief on the weather
// is no research; the rules and corrections that need the other sources do
// not hold yet.

#include "OstrinEngine/Driver/RequestReaders.hpp"

namespace ostrin::engine {

class LiveRequestReaders final : public RequestReaders {
 public:
  MacStateQuestion macTopic(std::string_view request) const override;
  bool asksAboutPastHealth(std::string_view request) const override;
  bool asksAboutDiskActivity(std::string_view request) const override;
  bool notUnderstood(std::string_view request) const override;
  std::vector<std::string> webAddresses(std::string_view text) const override;
  bool mentionsWeb(std::string_view request) const override;
  bool asksAboutNow(std::string_view request) const override;
  bool namesPlaceOrSite(std::string_view request) const override;
  std::vector<WebSource> sourcesNeeded(std::string_view request) const override;
  bool isRecurringRequest(std::string_view request) const override;
  bool isOpenRequest(std::string_view request) const override;

  // asksAboutNow at a given Gregorian year: a word that is a whole number
  // from the year before to the year after counts.
  static bool asksAboutNowIn(std::string_view request, int year);
};

}  // namespace ostrin::engine
