#include "OstrinEngine/Answers/Advice.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/TaskRun/ModelInstructions.hpp"
#include "OstrinEngine/Driver/RequestKinds.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/Writing.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

using Phrases = std::vector<std::string>;

// The words of advice without those of a how question.
const Phrases& advisingWords() {
  static const Phrases words{"best",    "better", "should",     "tips",      "advice",    "learn",   "learning",
                             "improve", "way to", "ways to",    "recommend*", "good idea", "worth it"};
  return words;
}
const Phrases& planWords() {
  static const Phrases words{"plan",      "planning",  "itinerary", "to do list", "todo list", "checklist", "check list",
                             "step by step", "steps", "packing list", "list of things", "what to pack", "what to bring"};
  return words;
}
const Phrases& appleWords() {
  static const Phrases words{"mac",      "macs",      "macbook*", "imac*",    "macos",        "iphone*",
                             "ipad*",    "apple watch", "airpods", "apple tv", "vision pro",  "icloud",
                             "finder",   "safari",    "keynote",  "garageband", "imovie",     "facetime",
                             "airdrop",  "siri",      "time machine", "spotlight", "system settings"};
  return words;
}
const Phrases& appBuildingWords() {
  static const Phrases words{"app development", "develop app*",    "developing app*", "make an app",    "make app*",
                             "making app*",     "build an app",    "build app*",      "building app*",  "write an app",
                             "ios app*",        "iphone app*",     "ipad app*",       "mac app*",       "ios development",
                             "macos development", "app developer", "apps for apple",  "apple developer"};
  return words;
}
const Phrases& todayWords() {
  static const Phrases words{"today", "tonight", "tomorrow"};
  return words;
}

constexpr const char* developerSite = "developer.apple.com";
constexpr const char* swiftSite = "swift.org";
constexpr const char* swiftDocumentation = "docs.swift.org";

const Advice::Resource& playgrounds() {
  static const Advice::Resource resource{"Swift Playgrounds", "an app for Mac and iPad with interactive lessons",
                                         "to start", {"swift playground", "playgrounds"}};
  return resource;
}
const Advice::Resource& swiftTutorials() {
  static const Advice::Resource resource{
      "Apple's Swift tutorials", std::string("free on ") + developerSite, "which lead to a first app",
      {developerSite, "develop in swift", "apple's tutorials", "apple tutorials", "swift tutorials"}};
  return resource;
}
const Advice::Resource& swiftUITutorials() {
  static const Advice::Resource resource{"Apple's SwiftUI tutorials", std::string("free on ") + developerSite,
                                         "which build an app step by step",
                                         {developerSite, "swiftui tutorials", "apple's tutorials"}};
  return resource;
}
const Advice::Resource& xcodeResource() {
  static const Advice::Resource resource{"Xcode", "Apple's app for making apps", "to build a small app of your own", {}};
  return resource;
}
const Advice::Resource& languageBook() {
  static const Advice::Resource resource{
      "The Swift Programming Language", std::string("the official guide on ") + swiftSite, "to look things up",
      {swiftSite, swiftDocumentation, "the swift programming language book", "official swift book", "swift book"}};
  return resource;
}

bool has(std::string_view request, const Phrases& phrases) {
  return RequestWords::hasWord(request, phrases);
}

}  // namespace

std::vector<Advice::Resource> vettedResources(std::string_view request) {
  const auto words = RequestWords::words(request);
  bool aboutSwift = !words.empty() && words.front() == "swift";
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "swift" && words[i - 1] != "taylor") aboutSwift = true;
  }
  const auto hasWord = [&](std::string_view word) { return std::find(words.begin(), words.end(), word) != words.end(); };
  if (hasWord("swiftui")) return {playgrounds(), swiftUITutorials(), xcodeResource(), languageBook()};
  if (aboutSwift || has(request, appBuildingWords())) {
    return {playgrounds(), swiftTutorials(), xcodeResource(), languageBook()};
  }
  if (hasWord("xcode")) return {swiftTutorials(), xcodeResource()};
  return {};
}

std::optional<Advice> adviceFor(std::string_view request) {
  const bool advicey = has(request, advisingWords()) || has(request, planWords()) || isPreparationHelp(request);
  bool howLike = true;
  if (!isHowToQuestion(request)) {
    if (!has(request, adviceWords()) && !advicey) return std::nullopt;
    howLike = advicey ? has(request, adviceWords()) : true;
  }
  if (isWritingRequest(request) && !has(request, planWords())) return std::nullopt;
  if (auto resources = vettedResources(request); !resources.empty()) {
    return Advice{Advice::Kind::advice, std::move(resources)};
  }
  if (howLike && !advicey) return Advice{Advice::Kind::howTo, {}};
  return Advice{has(request, appleWords()) ? Advice::Kind::howTo : Advice::Kind::advice, {}};
}

std::string doNotMentionSentence(const std::vector<std::string>& names) {
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) listed += (i > 0 ? " or " : "") + ("\"" + names[i] + "\"");
  return " Do not mention " + listed + " at all.";
}

ModelRequest adviceInstructions(std::string_view request, const std::vector<std::string>& namesToAvoid,
                                const std::vector<Advice::Resource>& resources, std::string_view today,
                                const Writing& writing) {
  std::string instructions =
      "You are Ostrin, an agent on this Mac. Reply directly and naturally, like a knowledgeable friend: no greeting, "
      "no exclamation marks. Give the advice, plan, list or steps asked for in three to six short lines, one point on "
      "each, that name what they are about. Be concrete and correct, and assume nothing about the person that the "
      "message does not say.";
  if (!resources.empty()) {
    std::string listed;
    for (std::size_t i = 0; i < resources.size(); ++i) {
      const auto& resource = resources[i];
      listed += (i > 0 ? "; " : "") + resource.name + ", " + resource.about + ", " + resource.use;
    }
    instructions += " Where they help, recommend these by name, in this order: " + listed +
                    ". Never recommend any other website, online course, book, video channel or app by name.";
  } else {
    instructions += " Never recommend a website, online course, book, video channel or app by name.";
  }
  instructions += " Speak to the person as you.";
  if (has(request, todayWords())) instructions += " Today is " + std::string(today) + ".";
  if (!namesToAvoid.empty()) instructions += doNotMentionSentence(namesToAvoid);
  instructions += writing.instructions();
  return ModelRequest{namesToAvoid.empty() ? "advise" : "advise again", std::move(instructions), std::string(request),
                      std::nullopt, ModelOptions{true, std::nullopt, 600}};
}

ModelRequest adviceRequest(std::string_view request, const std::vector<std::string>& namesToAvoid,
                           const Locale& locale, const Advice& advice, Date now, const TimeZone& zone) {
  const std::string today = LookUp::dateText(now, locale.inEnglish(), zone);
  const Writing writing = Writing::fromLocale(locale);
  switch (advice.kind) {
    case Advice::Kind::howTo: {
      ModelRequest howTo = chatInstructions(request, today, writing);
      howTo.purpose = namesToAvoid.empty() ? "how to" : "how to again";
      howTo.options = ModelOptions{true, std::nullopt, 800};
      if (!namesToAvoid.empty()) howTo.instructions += doNotMentionSentence(namesToAvoid);
      return howTo;
    }
    case Advice::Kind::advice: return adviceInstructions(request, namesToAvoid, advice.resources, today, writing);
  }
  return adviceInstructions(request, namesToAvoid, advice.resources, today, writing);
}

ModelRequest adviceRequest(std::string_view request, const std::vector<std::string>& namesToAvoid,
                           const Locale& locale, const Advice& advice) {
  return adviceRequest(request, namesToAvoid, locale, advice, std::chrono::system_clock::now(),
                       LookUp::currentTimeZone());
}

}  // namespace ostrin::engine

std::size_t std::hash<ostrin::engine::Advice::Resource>::operator()(
    const ostrin::engine::Advice::Resource& value) const noexcept {
  return ostrin::hashFields(value.name, value.about, value.use, value.also);
}

std::size_t std::hash<ostrin::engine::Advice>::operator()(const ostrin::engine::Advice& value) const noexcept {
  return ostrin::hashFields(static_cast<int>(value.kind), value.resources);
}
