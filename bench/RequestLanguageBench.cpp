// The request readers that run on every request, several times: clauses,
// typo-tolerant names, app names and world questions, over a few hundred
// varied requests. The "per request" counter is the time one request takes.

#include "OstrinSpec/Language/AppNames.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Language/Slips.hpp"
#include "OstrinSpec/Network/WorldQuestions.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

std::vector<std::string> makeRequests() {
  const std::array<const char*, 12> openings{
      "",     "Please ", "Can you ", "Hey Ostrin, ", "I want you to ", "ok so ", "Could you please ",
      "Now ", "Bitte ",  "Ostrin: ", "Hi, um, ",     "Would you "};
  const std::array<const char*, 26> bodies{"move the photos from my Desktop to Pictures and then trash the old ones?",
                                           "what is on my calendar tomorrow, and add lunch with Sam at 12:30",
                                           "don't trash my files, just list the big ones",
                                           "open chrome",
                                           "quit spotfy",
                                           "open task manager",
                                           "who won the 2018 World Cup",
                                           "what\u2019s the capital of France?",
                                           "how old was Einstein when he died?",
                                           "tell me about the Roman Empire",
                                           "when was the Eiffel Tower built",
                                           "where is Z\u00FCrich",
                                           "Albert Einstein",
                                           "draft an email to Ana about the r\u00E9sum\u00E9 review",
                                           "what's in Budget 2024.xlsx?",
                                           "rename these files\n\"a b.txt\"\n c.txt ",
                                           "remind me at 10:30 to call the bank. Then check the weather!",
                                           "find invoices from last week that mention caf\u00E9 cr\u00E8me",
                                           "make the screen brighter; it is too dark",
                                           "how tall is Mount Everest",
                                           "Do you have any photos of Paris from 2019?",
                                           "show my downloads sorted by size and delete duplicates older than a month",
                                           "what does the doc plan.md say",
                                           "clean up my desktop but never touch the screenshots folder",
                                           "Who painted the Mona Lisa \U0001F3A8",
                                           "set a timer for 5 minutes, then play some music on apple music"};
  std::vector<std::string> requests;
  for (std::size_t i = 0; i < openings.size(); ++i) {
    for (std::size_t j = 0; j < bodies.size(); ++j) {
      requests.push_back(std::string(openings[i]) + bodies[(i * 7 + j) % bodies.size()]);
    }
  }
  return requests;
}

const std::vector<std::string>& requests() {
  static const std::vector<std::string> all = makeRequests();
  return all;
}

const std::array<const char*, 8> appNames{"Google Chrome.app",
                                          "Spotify",
                                          "Activity Monitor",
                                          "System Settings",
                                          "Microsoft Word",
                                          "Visual Studio Code",
                                          "Finder",
                                          "Mail"};
const std::array<const char*, 6> knownNames{"report", "invoices", "photos", "budget", "screenshots", "downloads"};

void setCounters(benchmark::State& state) {
  const auto count = static_cast<double>(requests().size());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(count));
  state.counters["per request"] =
      benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void splitClauses(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& request : requests()) benchmark::DoNotOptimize(ostrin::RequestWords::splitClauses(request));
  }
  setCounters(state);
}
BENCHMARK(splitClauses)->Unit(benchmark::kMicrosecond);

// Every word of the request against a few known names, as the file finder does.
void slipsIsNear(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& request : requests()) {
      for (const std::string& word : ostrin::RequestWords::words(request)) {
        for (const char* name : knownNames) benchmark::DoNotOptimize(ostrin::Slips::isNear(name, word));
      }
    }
  }
  setCounters(state);
}
BENCHMARK(slipsIsNear)->Unit(benchmark::kMicrosecond);

void appNamesMatches(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& request : requests()) {
      for (const char* app : appNames) benchmark::DoNotOptimize(ostrin::AppNames::matches(app, request));
    }
  }
  setCounters(state);
}
BENCHMARK(appNamesMatches)->Unit(benchmark::kMicrosecond);

void tellMeAbout(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& request : requests())
      benchmark::DoNotOptimize(ostrin::WorldQuestions::tellMeAbout(request));
  }
  setCounters(state);
}
BENCHMARK(tellMeAbout)->Unit(benchmark::kMicrosecond);

// All four readers on each request, as one turn meets them.
void everyReader(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& request : requests()) {
      benchmark::DoNotOptimize(ostrin::RequestWords::splitClauses(request));
      for (const std::string& word : ostrin::RequestWords::words(request)) {
        for (const char* name : knownNames) benchmark::DoNotOptimize(ostrin::Slips::isNear(name, word));
      }
      for (const char* app : appNames) benchmark::DoNotOptimize(ostrin::AppNames::matches(app, request));
      benchmark::DoNotOptimize(ostrin::WorldQuestions::tellMeAbout(request));
    }
  }
  setCounters(state);
}
BENCHMARK(everyReader)->Unit(benchmark::kMillisecond);

}  // namespace
