// The complete walk of a made-up home folder with every item's facts (kind,
// size, dates, type, marks), side by side with find(1) printing every size
// and date of the same tree in the same run, and with find and fdfind looking
// for names that are not there. find_files by a kind that nothing is walks
// everything, judging each item as a search does. The counters say how many
// entries each run met, so that runs that cover different amounts are not
// compared.

#include "WalkTree.hpp"

#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/FindFilesTool.hpp"
#include "OstrinTools/Finding/FolderWalk.hpp"
#include "Platform/System/ChildProcess.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace ostrin;

const bench::WalkTree& tree() {
  return bench::WalkTree::shared();
}

void runPeer(benchmark::State& state, const std::string& program, std::vector<std::string> before,
             std::vector<std::string> after) {
  if (!std::filesystem::exists(program)) {
    state.SkipWithError((program + " is not installed").c_str());
    return;
  }
  std::vector<std::string> arguments{program};
  arguments.insert(arguments.end(), before.begin(), before.end());
  for (const auto& root : tree().roots()) arguments.push_back(root);
  arguments.insert(arguments.end(), after.begin(), after.end());
  std::size_t lines = 0;
  for (auto _ : state) {
    const auto run = platform::runChild(program, arguments, {});
    lines = static_cast<std::size_t>(std::count(run.output.begin(), run.output.end(), '\n'));
    benchmark::DoNotOptimize(lines);
  }
  state.counters["entries"] = static_cast<double>(lines);
}

// The peer for a walk with facts: find reading every size and date.
void BM_FindPrintsSizesAndDates(benchmark::State& state) {
  runPeer(state, "/usr/bin/find", {}, {"-printf", "%s %T@ %p\n"});
}
BENCHMARK(BM_FindPrintsSizesAndDates)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FolderWalkWithFacts(benchmark::State& state) {
  std::size_t visited = 0;
  std::int64_t bytes = 0;
  for (auto _ : state) {
    visited = 0;
    bytes = 0;
    const tools::FolderWalk walk{60'000, tools::FolderWalk::Clock::now() + std::chrono::seconds(30), std::nullopt};
    for (const auto& root : tree().roots()) {
      walk.walk({root}, [&](const platform::FolderItem& item) {
        ++visited;
        if (item.facts) bytes += tools::FileFacts::from(*item.facts).size;
        return true;
      });
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["entries"] = static_cast<double>(visited);
}
BENCHMARK(BM_FolderWalkWithFacts)->Unit(benchmark::kMillisecond)->UseRealTime();

// A search that must walk everything: no item is an archive.
void BM_FindFilesOfAKindNothingIs(benchmark::State& state) {
  tools::FindFilesTool tool([] { return std::chrono::system_clock::now(); }, tools::CloudFiles::standard(),
                            [] { return TimeZone{"UTC"}; }, nullptr, [](const std::string&) { return false; });
  const Scope scope(tree().home(), tree().roots(), {}, tree().home() + "/.ostrin/Holding");
  bool complete = false;
  for (auto _ : state) {
    std::stop_source stop;
    const ToolResult result =
        tool.run(ToolCall{"find_files", JSONValue::Object{{"kind", "archive"}}}, ToolContext(UUID::random(), scope),
                 stop.get_token());
    complete = result.data->member("complete")->boolValue().value_or(false);
  }
  state.counters["complete"] = complete ? 1 : 0;
}
BENCHMARK(BM_FindFilesOfAKindNothingIs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FindNamesNothingHas(benchmark::State& state) {
  runPeer(state, "/usr/bin/find", {}, {"-iname", "*.zip"});
}
BENCHMARK(BM_FindNamesNothingHas)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FdfindNamesNothingHas(benchmark::State& state) {
  runPeer(state, "/usr/bin/fdfind", {"--extension", "zip", "."}, {});
}
BENCHMARK(BM_FdfindNamesNothingHas)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
