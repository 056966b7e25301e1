// Reading time words in long requests: the period a request names and the
// request reader's reading of its item words, over pasted requests of 1, 10
// and 100 KB that name no time at all, so every word is tried. Side by side,
// in the same run, grep -Eio looks for the same kind of time phrases in the
// same text. The fitted complexity under each group must stay linear.

#include "OstrinEngine/Reader/Reader.hpp"
#include "OstrinEngine/Reader/ReaderSetUp.hpp"
#include "OstrinEngine/Reader/ReaderWords.hpp"
#include "OstrinEngine/TaskRun/RequestPeriod.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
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

// Words of a file request, with no time phrase among them.
std::string requestOf(std::int64_t bytes) {
  const std::string sentence = "move the big invoices and the scanned receipts into the tax folder, then the photos ";
  std::string text;
  while (static_cast<std::int64_t>(text.size()) < bytes) text += sentence;
  text.resize(static_cast<std::size_t>(bytes));
  return text;
}

const Date now = std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{20};
const Calendar calendar{TimeZone{"America/New_York"}, Locale{"en_US"}};

// 1, 10 and 100 KB, timed on the wall clock so that the peer's own process
// counts too.
void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1 << 10)->Arg(10 << 10)->Arg(100 << 10)->Complexity()->UseRealTime()->Unit(benchmark::kMillisecond);
}

void setSize(benchmark::State& state, std::int64_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.SetComplexityN(bytes);
}

void BM_RequestPeriod(benchmark::State& state) {
  const std::string text = requestOf(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine::requestPeriod(text, now, calendar));
  setSize(state, state.range(0));
}
BENCHMARK(BM_RequestPeriod)->Apply(sizes);

void BM_ReadItemWords(benchmark::State& state) {
  const std::vector<engine::Word> words = engine::ReaderWords::textTokens(requestOf(state.range(0)));
  const engine::Reader reader = engine::makeReader(Scope("/", {}, {}, "/"), {}, {}, now, calendar);
  for (auto _ : state) benchmark::DoNotOptimize(reader.readItemWords(words, {}));
  setSize(state, state.range(0));
}
BENCHMARK(BM_ReadItemWords)->Apply(sizes);

// The peer: grep finding time phrases of the same kinds in the same text,
// read from a file, as a person would search a pasted text.
void BM_GrepTimePhrases(benchmark::State& state) {
  std::string path = "/tmp/ostrin-bench-XXXXXX";
  const int descriptor = ::mkstemp(path.data());
  const std::string text = requestOf(state.range(0));
  if (descriptor < 0 || ::write(descriptor, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    state.SkipWithError("could not write the request to a file");
    return;
  }
  ::close(descriptor);
  const std::vector<std::string> arguments{
      "/usr/bin/grep", "-Eio",
      "\\b((in|during|from|of|within|over) )?(the )?(this|last|past|previous) (day|week|month|year)s?\\b|"
      "\\b(today|tonight|yesterday|recently|lately)\\b|\\b(older|more) than [0-9a-z]+ (day|week|month|year)s?\\b|"
      "\\b[0-9]+ (day|week|month|year)s? (old|ago)\\b|\\b(19|20)[0-9]{2}\\b",
      path};
  for (auto _ : state) benchmark::DoNotOptimize(platform::runChild("/usr/bin/grep", arguments, {}));
  ::unlink(path.c_str());
  setSize(state, state.range(0));
}
BENCHMARK(BM_GrepTimePhrases)->Apply(sizes);

}  // namespace
