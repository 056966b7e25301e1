// Finding files in a generated home folder of 100,000 files spread over the
// three allowed folders, side by side with find(1) over the same tree in the
// same run: the folder walk alone against `find` listing everything, and
// find_files by kind and by words against `find -iname`. The walk must stay
// within its entry limit (60,000 per folder) and its 3-second deadline; the
// counters say how much of the tree each run covered.

#include "OstrinTools/Finding/FindFilesTool.hpp"
#include "OstrinTools/Finding/FolderWalk.hpp"
#include "Platform/System/ChildProcess.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ostrin;

constexpr int fileCount = 100'000;

// The tree, made once per run and removed at exit.
class Tree {
 public:
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "ostrin-bench-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    const char* roots[] = {"Desktop", "Documents", "Downloads"};
    const char* endings[] = {".txt", ".pdf", ".md", ".jpg", ".csv"};
    for (int i = 0; i < fileCount; ++i) {
      // 3 roots, 40 project folders each, 4 subfolders each.
      const std::string folder = home_ + "/" + roots[i % 3] + "/project" + std::to_string(i / 3 % 40) + "/part" +
                                 std::to_string(i / 120 % 4);
      if (i < 480) fs::create_directories(folder);
      const std::string name = (i % 97 == 0 ? "Q3 report " : "file ") + std::to_string(i) + endings[i % 5];
      std::ofstream(folder + "/" + name) << "line one of file " << i << "\n";
    }
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  const std::string& home() const { return home_; }
  std::vector<std::string> roots() const { return {home_ + "/Desktop", home_ + "/Documents", home_ + "/Downloads"}; }

 private:
  std::string home_;
};

const Tree& tree() {
  static const Tree made;
  return made;
}

void runFind(benchmark::State& state, std::vector<std::string> extra) {
  std::vector<std::string> arguments{"/usr/bin/find"};
  for (const auto& root : tree().roots()) arguments.push_back(root);
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  std::size_t lines = 0;
  for (auto _ : state) {
    const auto run = platform::runChild("/usr/bin/find", arguments, {});
    lines = static_cast<std::size_t>(std::count(run.output.begin(), run.output.end(), '\n'));
    benchmark::DoNotOptimize(lines);
  }
  state.counters["found"] = static_cast<double>(lines);
}

void BM_FindListsEverything(benchmark::State& state) {
  runFind(state, {});
}
BENCHMARK(BM_FindListsEverything)->Unit(benchmark::kMillisecond);

void BM_FolderWalk(benchmark::State& state) {
  std::size_t visited = 0;
  bool ranToEnd = false;
  for (auto _ : state) {
    visited = 0;
    const tools::FolderWalk walk{60'000, tools::FolderWalk::Clock::now() + std::chrono::seconds(3), std::nullopt};
    // One walk per root, as the file search walks each allowed folder.
    ranToEnd = true;
    for (const auto& root : tree().roots()) {
      ranToEnd = walk.walk({root}, [&](const platform::FolderItem&) {
                   ++visited;
                   return true;
                 }) &&
                 ranToEnd;
    }
  }
  state.counters["found"] = static_cast<double>(visited);
  state.counters["complete"] = ranToEnd ? 1 : 0;
}
BENCHMARK(BM_FolderWalk)->Unit(benchmark::kMillisecond);

void runFindFiles(benchmark::State& state, JSONValue::Object arguments) {
  tools::FindFilesTool tool([] { return std::chrono::system_clock::now(); }, tools::CloudFiles::standard(),
                            [] { return TimeZone{"UTC"}; }, nullptr, [](const std::string&) { return false; });
  const Scope scope(tree().home(), tree().roots(), {}, tree().home() + "/.ostrin/Holding");
  double found = 0;
  bool complete = false;
  for (auto _ : state) {
    std::stop_source stop;
    const ToolResult result =
        tool.run(ToolCall{"find_files", arguments}, ToolContext(UUID::random(), scope), stop.get_token());
    found = static_cast<double>(result.count.value_or(0));
    complete = result.data->member("complete")->boolValue().value_or(false);
  }
  state.counters["found"] = found;
  state.counters["complete"] = complete ? 1 : 0;
}

void BM_FindFilesByKind(benchmark::State& state) {
  runFindFiles(state, {{"kind", "pdf"}});
}
BENCHMARK(BM_FindFilesByKind)->Unit(benchmark::kMillisecond);

void BM_FindNamesByEnding(benchmark::State& state) {
  runFind(state, {"-iname", "*.pdf"});
}
BENCHMARK(BM_FindNamesByEnding)->Unit(benchmark::kMillisecond);

// The words are in a few names; every other text file of up to 1 MB is read
// for them, which find -iname never does.
void BM_FindFilesByWords(benchmark::State& state) {
  runFindFiles(state, {{"words", "q3 report"}});
}
BENCHMARK(BM_FindFilesByWords)->Unit(benchmark::kMillisecond);

void BM_FindNamesByWords(benchmark::State& state) {
  runFind(state, {"-iname", "*q3 report*"});
}
BENCHMARK(BM_FindNamesByWords)->Unit(benchmark::kMillisecond);

}  // namespace
