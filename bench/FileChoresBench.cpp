// The file chores at the size a neglected folder reaches, through the real
// run: 10,000 loose files on the Desktop tidied into folders by kind, and
// 5,000 screenshots sorted into monthly folders, each run with its one
// approval and then put back by its undo. The peer is what a person would
// type instead of asking: find with mkdir and mv doing the same tidy.

#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinTools/Changes/FileUndo.hpp"
#include "OstrinTools/Changes/MakeFolderTool.hpp"
#include "OstrinTools/Changes/MoveFilesTool.hpp"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace ostrin;
namespace fs = std::filesystem;

// The kinds the tidy puts away, by ending, with the folder each goes to.
constexpr std::pair<const char*, const char*> tidiedKinds[] = {
    {"jpg", "Images"}, {"pdf", "Documents"}, {"csv", "Spreadsheets"}, {"mp3", "Audio"}, {"zip", "Archives"}};

struct ChoreHome {
  ChoreHome() {
    std::string pattern = (fs::temp_directory_path() / "ostrin-chores-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    for (const char* folder : {"Desktop", "Documents", "Downloads", "Holding"}) fs::create_directories(path + "/" + folder);
  }
  ~ChoreHome() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string desktop() const { return path + "/Desktop"; }
  std::string path;
};

void writeFile(const std::string& path, const std::string& contents) { std::ofstream(path, std::ios::binary) << contents; }

std::size_t filesIn(const std::string& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file() ? 1 : 0;
  return count;
}

// The live engine's tools and undo over the home; a step may carry as many
// files as one tidy of a kind needs, so the whole folder is one run within
// the limit of steps.
std::unique_ptr<engine::Kernel> choreKernel(const ChoreHome& home) {
  std::vector<std::shared_ptr<Tool>> tools{std::make_shared<tools::MakeFolderTool>(),
                                           std::make_shared<tools::MoveFilesTool>()};
  return std::make_unique<engine::Kernel>(
      std::make_shared<AbsentModelClient>(AgentAvailability::unavailable), nullptr, std::move(tools),
      Scope(home.path, {home.desktop(), home.path + "/Documents", home.path + "/Downloads"}, {}, home.path + "/Holding"),
      std::make_shared<tools::FileUndo>(), std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, std::vector<std::shared_ptr<RequestCompiler>>{}, ConfidenceGate::standard(),
      engine::EngineLimits{6, 2, 10, 20, 600s, 2000, 3}, Locale{"en_US"});
}

struct ChoreTimes {
  double run = 0;
  double undo = 0;
  std::int64_t approvals = 0;
  std::size_t changes = 0;
};

// One request run to its end with every question answered yes, then undone.
ChoreTimes runAndUndo(engine::Kernel& kernel, const std::string& request) {
  ChoreTimes times;
  const auto start = std::chrono::steady_clock::now();
  auto run = kernel.start(request);
  while (auto event = run.events.next()) {
    if (const auto* asked = event->kind.as<EngineEvent::Kind::ApprovalRequested>()) {
      ++times.approvals;
      kernel.answerApproval(asked->request.id, true);
    }
  }
  const auto ran = std::chrono::steady_clock::now();
  times.changes = kernel.undo(run.id).size();
  times.run = std::chrono::duration<double>(ran - start).count();
  times.undo = std::chrono::duration<double>(std::chrono::steady_clock::now() - ran).count();
  return times;
}

void reportChore(benchmark::State& state, const ChoreTimes& total) {
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["run_s"] = total.run / iterations;
  state.counters["undo_s"] = total.undo / iterations;
  state.counters["approvals"] = static_cast<double>(total.approvals) / iterations;
  state.counters["put_back"] = static_cast<double>(total.changes) / iterations;
}

void tidyByKind(benchmark::State& state) {
  ChoreHome home;
  for (int i = 0; i < 10000; ++i) {
    const auto& kind = tidiedKinds[i % 5];
    writeFile(home.desktop() + "/file " + std::to_string(i) + "." + kind.first, std::to_string(i));
  }
  const auto kernel = choreKernel(home);
  ChoreTimes total;
  for (auto _ : state) {
    const ChoreTimes times = runAndUndo(*kernel, "tidy my desktop");
    total.run += times.run;
    total.undo += times.undo;
    total.approvals += times.approvals;
    total.changes += times.changes;
    if (filesIn(home.desktop()) != 10000) state.SkipWithError("undo did not put every file back");
  }
  reportChore(state, total);
}
BENCHMARK(tidyByKind)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void monthlyScreenshotFolders(benchmark::State& state) {
  ChoreHome home;
  for (int i = 0; i < 5000; ++i) {
    char name[96];
    std::snprintf(name, sizeof name, "/Screenshot 2024-%02d-%02d at 10.%02d.%02d %d.png", i % 12 + 1, i % 28 + 1,
                  i / 60 % 60, i % 60, i);
    writeFile(home.desktop() + name, "shot");
  }
  const auto kernel = choreKernel(home);
  ChoreTimes total;
  for (auto _ : state) {
    const ChoreTimes times = runAndUndo(*kernel, "Sort the screenshots on my Desktop into monthly folders");
    total.run += times.run;
    total.undo += times.undo;
    total.approvals += times.approvals;
    total.changes += times.changes;
    if (filesIn(home.desktop()) != 5000) state.SkipWithError("undo did not put every screenshot back");
  }
  reportChore(state, total);
}
BENCHMARK(monthlyScreenshotFolders)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same tidy by hand: a folder per kind and every file of the kind moved
// in with one find. Put back untimed.
void tidyWithFindAndMv(benchmark::State& state) {
  ChoreHome home;
  for (int i = 0; i < 10000; ++i) {
    const auto& kind = tidiedKinds[i % 5];
    writeFile(home.desktop() + "/file " + std::to_string(i) + "." + kind.first, std::to_string(i));
  }
  std::string kinds;
  for (const auto& [ending, folder] : tidiedKinds) kinds += std::string(" ") + ending + ":" + folder;
  const std::string tidy = home.path + "/tidy.sh";
  writeFile(tidy, "cd \"$1\" && for k in" + kinds +
                      "; do mkdir -p \"${k#*:}\" && find . -maxdepth 1 -type f -name \"*.${k%%:*}\" -exec mv -t "
                      "\"${k#*:}\" -- {} +; done\n");
  const std::string back = home.path + "/back.sh";
  writeFile(back, "cd \"$1\" && find . -mindepth 2 -type f -exec mv -t . -- {} + && rmdir -- */\n");
  const std::string folder = "'" + home.desktop() + "'";
  for (auto _ : state) {
    if (std::system(("bash " + tidy + " " + folder).c_str()) != 0) state.SkipWithError("the tidy failed");
    state.PauseTiming();
    if (filesIn(home.desktop()) != 0 || std::system(("bash " + back + " " + folder).c_str()) != 0 ||
        filesIn(home.desktop()) != 10000) {
      state.SkipWithError("the folder could not be put back");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(tidyWithFindAndMv)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
