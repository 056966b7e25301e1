// Whole processes of the harness, timed from start to exit, beside the same
// harness answering nothing ("?"), an empty C++ program, and jq reading the
// same large JSON document as `ostrin-dev json`: what a request costs before
// any work of its own, and how much of it is the program's start.

#include "Platform/System/ChildProcess.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ostrin;

// OSTRIN_BENCH_HARNESS names another build of the harness to time instead.
const std::string harness = std::getenv("OSTRIN_BENCH_HARNESS") ? std::getenv("OSTRIN_BENCH_HARNESS") : OSTRIN_DEV_PROGRAM;
const std::string emptyProgram = OSTRIN_EMPTY_PROGRAM;

// A home folder for the runs and a JSON document of about 20 MB, made once
// per run and removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "ostrin-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    fs::create_directories(folder_ + "/home/Documents");
    std::ofstream json(document());
    json << "{\"runs\":[";
    for (int i = 0; i < 120'000; ++i) {
      json << (i > 0 ? "," : "") << "{\"id\":" << i << ",\"path\":\"/home/ana/Documents/Reports/report-" << i
           << ".pdf\",\"bytes\":" << i * 1021 << ",\"summary\":\"Moved \\u201creport " << i
           << "\\u201d to Reports.\\n\",\"tags\":[\"work\",\"2026\",null,true]}";
    }
    json << "]}";
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  std::string home() const { return folder_ + "/home"; }
  std::string document() const { return folder_ + "/document.json"; }

 private:
  std::string folder_;
};

const Scratch& scratch() {
  static const Scratch made;
  return made;
}

void runProcess(benchmark::State& state, const std::string& program, std::vector<std::string> arguments,
                const std::string& input = "") {
  arguments.insert(arguments.begin(), program);
  for (auto _ : state) {
    platform::ChildOptions options;
    options.environment = {"LANG=C.UTF-8"};
    const int descriptor = input.empty() ? -1 : ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    options.standardInput = descriptor;
    const auto run = platform::runChild(program, arguments, options);
    if (descriptor >= 0) ::close(descriptor);
    if (run.startError != 0 || !run.exitCode) {
      state.SkipWithError(("could not run " + program).c_str());
      return;
    }
    benchmark::DoNotOptimize(run.output.size());
  }
}

void BM_EmptyProgram(benchmark::State& state) {
  runProcess(state, emptyProgram, {});
}
BENCHMARK(BM_EmptyProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HarnessHelp(benchmark::State& state) {
  runProcess(state, harness, {"help"});
}
BENCHMARK(BM_HarnessHelp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunAnsweringNothing(benchmark::State& state) {
  runProcess(state, harness, {"run", "--home", scratch().home(), "?"});
}
BENCHMARK(BM_RunAnsweringNothing)->Unit(benchmark::kMillisecond)->UseRealTime();

// Answered by code after its words are mended, which asks the English list.
void BM_RunAnsweredByCode(benchmark::State& state) {
  runProcess(state, harness, {"run", "--home", scratch().home(), "what is 12 times 7"});
}
BENCHMARK(BM_RunAnsweredByCode)->Unit(benchmark::kMillisecond)->UseRealTime();

// A question no rule routes, which the word tagger reads.
void BM_RunUnrouted(benchmark::State& state) {
  runProcess(state, harness, {"run", "--home", scratch().home(), "what is the capital of france"});
}
BENCHMARK(BM_RunUnrouted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HarnessReadsLargeJSON(benchmark::State& state) {
  runProcess(state, harness, {"json"}, scratch().document());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(scratch().document())));
}
BENCHMARK(BM_HarnessReadsLargeJSON)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JqReadsLargeJSON(benchmark::State& state) {
  if (!fs::exists("/usr/bin/jq")) {
    state.SkipWithError("jq is not installed");
    return;
  }
  runProcess(state, "/usr/bin/jq", {"-cS", "."}, scratch().document());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(fs::file_size(scratch().document())));
}
BENCHMARK(BM_JqReadsLargeJSON)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
