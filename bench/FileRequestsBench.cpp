// Reading file requests into tasks without the model, as every request is
// read: a few hundred varied requests (capitals, extra spaces, typos, file
// names with spaces, keeps and exceptions, questions), each split into
// clauses and read into tasks or one question. The per-request figure is the
// time of the whole set divided by its size (the "per_request" counter). Side
// by side, in the same run, grep -Eio picks the act and kind words out of the
// same requests in a file, as a person scripting it would. "with_tasks" says
// how many of the requests read into tasks rather than a question.

#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "Platform/System/ChildProcess.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace ostrin;

std::vector<std::string> requests() {
  const std::vector<std::string> acts{"move",       "Move",        "copy",          "trash",   "delete",
                                      "put",        "mvoe",        "get rid of",    "rename",  "find"};
  const std::vector<std::string> things{"the PDFs",          "my screenshots from today",
                                        "the 3 newest photos", "old installers",
                                        "\"Tax Return 2023.pdf\"", "everything older than 2 weeks",
                                        "the invoices except the PDFs", "report final.pdf"};
  const std::vector<std::string> places{" in Downloads", " on the Desktop", "", "  in   my documents"};
  const std::vector<std::string> endings{" to Documents", " into a new folder called Taxes", " to Archive please",
                                         ", but keep the newest one"};
  std::vector<std::string> made;
  for (std::size_t i = 0; made.size() < 280; ++i) {
    const auto& act = acts[i % acts.size()];
    std::string request = act + " " + things[(i / 3) % things.size()] + places[(i / 7) % places.size()];
    if (act == "rename") {
      request += " to Final Report " + std::to_string(2000 + i % 30);
    } else if (act != "find") {
      request += endings[(i / 5) % endings.size()];
    }
    made.push_back(std::move(request));
  }
  for (const auto* question : {"how many screenshots are there", "which is the largest video in Downloads",
                               "list the PDFs on the Desktop", "which files mention the budget",
                               "read the contract and summarize it", "make a folder called Receipts with copies of the PDFs",
                               "keep the newest screenshot and delete the others",
                               "dedupe my photos: keep the oldest, delete the others",
                               "Desktop cleanup: old screenshots + the old PDFs",
                               "write a note listing the screenshots from today"}) {
    for (int copy = 0; copy < 2; ++copy) made.emplace_back(question);
  }
  return made;
}

const Date now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{20};

engine::Reader homeReader() {
  engine::Reader reader;
  for (const auto* name : {"Desktop", "Documents", "Downloads"})
    reader.roots.push_back({name, std::string("/home/ana/") + name, true});
  reader.folders = {{"Archive", "/home/ana/Archive", false}};
  reader.known = {{"Archive", "/home/ana/Archive", true}, {"report.pdf", "/home/ana/Documents/report.pdf", false}};
  reader.now = now;
  reader.calendar = Calendar{TimeZone{"America/New_York"}, Locale{"en_US"}};
  return reader;
}

void perRequest(benchmark::State& state, std::size_t count) {
  state.counters["per_request"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

void BM_ReadFileRequests(benchmark::State& state) {
  const auto all = requests();
  const auto reader = homeReader();
  std::size_t tasks = 0;
  std::size_t withTasks = 0;
  for (auto _ : state) {
    withTasks = 0;
    for (const auto& request : all) {
      const auto clauses = engine::readRequestClauses(reader, request);
      if (!clauses) continue;
      engine::Reader::Decisions decisions;
      std::optional<std::string> asked;
      std::optional<engine::Reader::Open> open;
      const auto read = reader.readItems(clauses->clauses, clauses->quoted, decisions, asked, open);
      if (read) {
        tasks += read->size();
        ++withTasks;
      }
      benchmark::DoNotOptimize(asked);
    }
  }
  benchmark::DoNotOptimize(tasks);
  perRequest(state, all.size());
  // How many of the requests read into tasks; the others end in a question.
  state.counters["with_tasks"] = static_cast<double>(withTasks);
}
BENCHMARK(BM_ReadFileRequests)->UseRealTime()->Unit(benchmark::kMillisecond);

// The peer: grep picking the act and kind words out of the same requests.
void BM_GrepActAndKindWords(benchmark::State& state) {
  const auto all = requests();
  std::string path = "/tmp/ostrin-bench-XXXXXX";
  const int descriptor = ::mkstemp(path.data());
  std::string text;
  for (const auto& request : all) text += request + "\n";
  if (descriptor < 0 || ::write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    state.SkipWithError("could not write the requests to a file");
    return;
  }
  ::close(descriptor);
  const std::vector<std::string> arguments{
      "/usr/bin/grep", "-Eio",
      "\\b(move|copy|trash|delete|put|rename|find|keep|except|get rid of)\\b|"
      "\\b(pdfs?|screenshots?|photos?|installers?|invoices?|videos?|files?)\\b|"
      "\\b(to|into|in|on) (the |my )?(desktop|documents|downloads|archive)\\b",
      path};
  for (auto _ : state) benchmark::DoNotOptimize(platform::runChild("/usr/bin/grep", arguments, {}));
  ::unlink(path.c_str());
  perRequest(state, all.size());
}
BENCHMARK(BM_GrepActAndKindWords)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
