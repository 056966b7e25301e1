#include "OstrinEngine/Driver/LiveRequestReaders.hpp"

#include "OstrinEngine/Driver/Clarifying.hpp"
#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinEngine/Answers/HealthPast.hpp"
#include "OstrinEngine/Research/WebSources.hpp"
#include "OstrinEngine/TaskRun/ReportAnswers.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/TextPattern.hpp"
#include "Platform/Language/WordTagger.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>

namespace ostrin::engine {
namespace {

const RequestWords::SplitPhrases& webPhrases() {
  static const RequestWords::SplitPhrases phrases({"search the web", "search the internet", "search online",
                                                   "web search", "internet search", "online search",
                                                   "search on the web", "search on the internet", "google",
                                                   "googling", "brave search", "online", "on the web",
                                                   "on the internet", "look it up", "look up", "wikipedia"});
  return phrases;
}

const RequestWords::SplitPhrases& nowWords() {
  static const RequestWords::SplitPhrases phrases(
      {"latest",  "news",    "today",   "tonight", "yesterday", "tomorrow", "this week", "this weekend",
       "this month", "right now", "currently", "current", "now",   "price*",   "cost*",     "cheap*",
       "deal*",   "sale",    "review*", "release*", "score*",   "stock*",   "ticket*",   "schedule*",
       "update*", "version*", "live",   "open now"});
  return phrases;
}

const TextPattern& siteNamePattern() {
  static const TextPattern pattern(R"(\b[\w-]+\.[a-z0-9]{2,5}\b)");
  return pattern;
}

const TextPattern& nearnessPattern() {
  static const TextPattern pattern(
      R"(\b(?:near(?:\s+to)?|nearby|around|round|close\s+to|next\s+to|in)\s+(?!(?:a|an|the|my|your|this|that|these|those|some|any|one|two|general|total|time|order|bed|case|mind|the\s+morning|the\s+evening|the\s+afternoon|\d)\b)\S)");
  return pattern;
}

const TextPattern& openPattern() {
  static const TextPattern pattern(R"(^(?:please\s+|can you\s+|could you\s+)?(?:open(?:\s+up)?|pull\s+up|bring\s+up)\s+)");
  return pattern;
}

int currentYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  ::localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

MacStateQuestion LiveRequestReaders::macTopic(std::string_view request) const {
  return macQuestionKind(request);
}

bool LiveRequestReaders::asksAboutPastHealth(std::string_view request) const {
  return HealthPast::asksAboutPast(request);
}

bool LiveRequestReaders::asksAboutDiskActivity(std::string_view request) const {
  return engine::asksAboutDiskActivity(request);
}

bool LiveRequestReaders::notUnderstood(std::string_view request) const {
  return engine::notUnderstood(request, platform::WordTagger::system());
}

std::vector<WebSource> LiveRequestReaders::sourcesNeeded(std::string_view request) const {
  if (asksAboutWeather(request)) return {WebSource::weather};
  return {};
}

std::vector<std::string> LiveRequestReaders::webAddresses(std::string_view text) const {
  std::vector<std::string> cleaned;
  for (const auto& address : webAddressesIn(text)) cleaned.push_back(cleanWebAddress(address));
  return cleaned;
}

bool LiveRequestReaders::mentionsWeb(std::string_view request) const {
  return !RequestWords::matches(webPhrases(), RequestWords::words(request)).empty();
}

bool LiveRequestReaders::asksAboutNow(std::string_view request) const {
  return asksAboutNowIn(request, currentYear());
}

bool LiveRequestReaders::asksAboutNowIn(std::string_view request, int year) {
  const auto words = RequestWords::words(request);
  if (!RequestWords::matches(nowWords(), words).empty()) return true;
  return std::any_of(words.begin(), words.end(), [year](const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && value >= year - 1 && value <= year + 1;
  });
}

bool LiveRequestReaders::namesPlaceOrSite(std::string_view request) const {
  const std::string lower = lowercased(request);
  if (siteNamePattern().find(lower) || nearnessPattern().find(lower)) return true;
  return RequestWords::hasWord(request, {"near me"});
}

bool LiveRequestReaders::isRecurringRequest(std::string_view request) const {
  return engine::isRecurringRequest(request);
}

bool LiveRequestReaders::isOpenRequest(std::string_view request) const {
  return openPattern().find(lowercased(RequestWords::firstLine(request))).has_value();
}

}  // namespace ostrin::engine
