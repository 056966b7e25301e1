#include "OstrinEngine/Research/WebSources.hpp"

#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Network/WorldQuestions.hpp"

namespace ostrin::engine {
namespace {

const RequestWords::SplitPhrases& openWebPhrases() {
  static const RequestWords::SplitPhrases phrases{
      {"search the web", "search the internet", "search online", "web search", "internet search", "online search",
       "search on the web", "search on the internet", "google", "googling", "brave search"}};
  return phrases;
}

const RequestWords::SplitPhrases& weatherWords() {
  static const RequestWords::SplitPhrases phrases{
      {"weather",   "wether",      "wheather",  "weahter",  "forecast*",  "temperature*", "rain",
       "raining",   "rainy",       "rainfall",  "snow",     "snowing",    "snowy",        "snowfall",
       "sunny",     "cloudy",      "umbrella",  "humid",    "humidity",   "windy",        "wind speed",
       "thunderstorm*", "storm",   "storms",    "sunrise",  "sunset",     "uv index",     "heatwave",
       "heat wave", "how hot",     "how cold",  "how warm", "degrees outside"}};
  return phrases;
}

const RequestWords::SplitPhrases& notWeatherWords() {
  static const RequestWords::SplitPhrases phrases{
      {"oven",   "ovens",    "bake",      "baking",   "bread",   "cake",        "cookies",      "roast",
       "roasting", "cook",   "cooking",   "grill",    "grilling", "fry",        "frying",       "boil",
       "boiling", "kettle",  "steak",     "chicken",  "turkey",  "fridge",      "freezer",      "fever",
       "body",   "baby",     "bath",      "pool",     "cpu",     "gpu",         "processor",    "mac",
       "macbook", "laptop",  "computer",  "battery",  "convert", "conversion",  "fahrenheit to", "celsius to"}};
  return phrases;
}

const RequestWords::SplitPhrases& placeWords() {
  static const RequestWords::SplitPhrases phrases{
      {"near",        "nearby",        "nearest",         "closest",      "near me",      "address",
       "directions",  "where is",      "where s",         "wheres",       "located",      "location of",
       "restaurant*", "cafe",          "cafes",           "café",         "cafés",        "coffee shop*",
       "bakery",      "bakeries",      "pharmac*",        "hotel*",       "museum*",      "supermarket*",
       "grocery store*", "hospital*",  "petrol station*", "gas station*", "bookshop*",    "bookstore*",
       "book shop*",  "book store*",   "bars",            "pubs",         "gyms",         "cinemas",
       "florist*",    "barber*",       "hairdresser*",    "pizzeria*",    "takeaway*",    "round here",
       "around here"}};
  return phrases;
}

const RequestWords::SplitPhrases& factWords() {
  static const RequestWords::SplitPhrases phrases{
      {"who is",      "who was",     "who were",     "who are",     "who s",         "whos",        "what is",
       "what was",    "what are",    "what were",    "what s",      "whats",         "what does",   "what do",
       "define",      "definition",  "meaning",      "means",       "history of",    "tell me about", "capital of",
       "population",  "born",        "founded",      "invented",    "wikipedia",     "explain",     "how tall",
       "how old",     "how big",     "when was",     "when were",   "when did",      "who won",     "who wrote",
       "who invented", "who founded", "who painted", "who directed", "who discovered", "who built", "who designed",
       "what year",   "how long is", "how deep",     "how high",    "how many people"}};
  return phrases;
}

const RequestWords::SplitPhrases& sourceNowWords() {
  static const RequestWords::SplitPhrases phrases{
      {"latest",   "news",      "today",   "tonight",   "yesterday", "tomorrow", "this week", "this weekend",
       "this month", "right now", "currently", "current", "now",     "price*",   "cost*",     "cheap*",
       "deal*",    "sale",      "review*", "release*",  "score*",    "stock*",   "ticket*",   "schedule*",
       "update*",  "version*",  "live",    "open now"}};
  return phrases;
}

bool anyOf(const RequestWords::SplitPhrases& phrases, const std::vector<std::string>& words) {
  return !RequestWords::matches(phrases, words).empty();
}

}  // namespace

std::vector<WebSource> sourcesNeeded(std::string_view request) {
  const auto words = RequestWords::words(request);
  if (anyOf(openWebPhrases(), words)) return {WebSource::openWeb};
  if (const auto question = WorldQuestions::tellMeAbout(request)) {
    if (question->isPlace) return {WebSource::facts, WebSource::places, WebSource::openWeb};
    return {WebSource::facts, WebSource::openWeb};
  }
  std::vector<WebSource> sources;
  if (asksAboutWeather(request)) sources.push_back(WebSource::weather);
  const bool place = anyOf(placeWords(), words);
  if (place) sources.push_back(WebSource::places);
  if (!place && sources.empty() && anyOf(factWords(), words) && !anyOf(sourceNowWords(), words)) {
    sources.push_back(WebSource::facts);
  }
  sources.push_back(WebSource::openWeb);
  return sources;
}

bool asksAboutWeather(std::string_view request) {
  const auto words = RequestWords::words(request);
  return anyOf(weatherWords(), words) && !anyOf(notWeatherWords(), words);
}

}  // namespace ostrin::engine
