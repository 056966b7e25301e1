// What one activity sample costs with 1,000 extra processes running (sleep
// programs this benchmark starts, killed when it ends): every process read
// from /proc into a row with its rates, the machine's totals and the AI
// agent sessions; and beside it, in the same run and over the same
// processes, `ps -eo pid,pcpu,rss,comm`, the table a person would ask for
// instead, run as a whole program with its output read.

#include "OstrinVitals/Activity/ActivityReader.hpp"

#include "SleepingCrowd.hpp"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using ostrin::vitals::ActivityReader;

// The reader as the application makes it, less the keep-awake question to
// the session bus, which waits on D-Bus rather than working.
void BM_ActivitySample(benchmark::State& state) {
  ostrin::bench::sleepingCrowd();
  auto sources = ActivityReader::liveSources(std::getenv("HOME") ? std::getenv("HOME") : "/root");
  sources.keepAwake = nullptr;
  // Not this program, whose children (the crowd) the reader would hide.
  sources.self = 0x7ffffff0;
  ActivityReader reader(sources, std::nullopt, false);
  benchmark::DoNotOptimize(reader.sample({}, {}));
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto sample = reader.sample({}, {});
    rows = sample ? sample->rows.size() : 0;
    benchmark::DoNotOptimize(sample);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ActivitySample)->Unit(benchmark::kMillisecond)->MinTime(3);

double childrenSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// ps as a program: started, its whole table read, waited for. Its own
// processor time is counted apart, as the time of this program's children.
void BM_PsPeer(benchmark::State& state) {
  ostrin::bench::sleepingCrowd();
  std::size_t bytes = 0;
  const double before = childrenSeconds();
  for (auto _ : state) {
    int output[2];
    if (::pipe(output) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    ::posix_spawn_file_actions_addclose(&actions, output[0]);
    char* arguments[] = {const_cast<char*>("ps"), const_cast<char*>("-eo"), const_cast<char*>("pid,pcpu,rss,comm"),
                         nullptr};
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, "ps", &actions, nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (failed != 0) {
      ::close(output[0]);
      state.SkipWithError("ps could not be run");
      return;
    }
    char buffer[65536];
    bytes = 0;
    for (ssize_t count = 0; (count = ::read(output[0], buffer, sizeof buffer)) > 0;) bytes += static_cast<std::size_t>(count);
    ::close(output[0]);
    ::waitpid(pid, nullptr, 0);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["ps_cpu_ms"] =
      (childrenSeconds() - before) * 1000 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_PsPeer)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
