// What live vitals cost: the sampler reading every 2 seconds with its
// process sweep, with 1,000 extra processes running (sleep programs this
// benchmark starts, killed when it ends), as a share of one core; and beside it, in the same run and with the same
// processes, btop (the monitor a person would run instead) left to refresh
// at 10 Hz and at 2 s inside a terminal of its own, measured by the
// processor time the kernel counts for it.

#include "OstrinVitals/Sampling/VitalsSampler.hpp"

#include "SleepingCrowd.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ostrin::vitals::VitalsSampler;

double threadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The sampler as the application runs it: the standard configuration, one
// reading every 2 seconds (each sweeps the person's processes; other users'
// are read every 10 seconds), for 30 seconds after the first reading. The
// readings run on this thread, so its processor time is theirs.
void BM_SamplerAtItsPace(benchmark::State& state) {
  ostrin::bench::sleepingCrowd();
  VitalsSampler sampler(VitalsSampler::Configuration{}, nullptr);
  sampler.snapshot();
  for (auto _ : state) {
    std::vector<double> readings;
    const double before = threadSeconds();
    const auto begun = std::chrono::steady_clock::now();
    for (int i = 0; i < 15; ++i) {
      std::this_thread::sleep_until(begun + std::chrono::seconds(2 * (i + 1)));
      const double one = threadSeconds();
      benchmark::DoNotOptimize(sampler.snapshot());
      readings.push_back((threadSeconds() - one) * 1000);
    }
    const double spent = threadSeconds() - before;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    state.SetIterationTime(elapsed);
    state.counters["cpu_ms_per_reading"] = spent / 15 * 1000;
    state.counters["core_percent"] = spent / elapsed * 100;
    // On a busy machine a reading now and then is charged with interrupt
    // work the kernel did while it ran (this kernel does not count that
    // time apart); the median reading shows the sampler's own cost.
    std::sort(readings.begin(), readings.end());
    state.counters["median_reading_ms"] = readings[readings.size() / 2];
    state.counters["max_reading_ms"] = readings.back();
  }
}
BENCHMARK(BM_SamplerAtItsPace)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Processor seconds the kernel counted for a process (user and system).
double processSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stod(field);
    if (i == 15) break;
  }
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

bool haveBtop() {
  for (const char* folder : {"/usr/bin/btop", "/usr/local/bin/btop"}) {
    if (::access(folder, X_OK) == 0) return true;
  }
  return false;
}

// btop refreshing every `state.range(0)` milliseconds for 10 seconds, in a
// terminal whose output this program drains.
void BM_BtopPeer(benchmark::State& state) {
  ostrin::bench::sleepingCrowd();
  if (!haveBtop()) {
    state.SkipWithError("btop is not installed (apt-get install btop)");
    return;
  }
  const auto home = std::filesystem::temp_directory_path() / ("ostrin-bench-btop-" + std::to_string(::getpid()));
  std::filesystem::create_directories(home / ".config/btop");
  std::ofstream(home / ".config/btop/btop.conf") << "update_ms = " << state.range(0) << "\nshown_boxes = \"cpu mem net proc\"\n";
  double share = 0;
  for (auto _ : state) {
    int terminal = -1;
    winsize size{50, 160, 0, 0};
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &size);
    if (pid == 0) {
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::execlp("btop", "btop", "--utf-force", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Let it start up before measuring its steady refreshes.
    const auto drainFor = [&](std::chrono::milliseconds span) {
      const auto end = std::chrono::steady_clock::now() + span;
      char buffer[65536];
      while (std::chrono::steady_clock::now() < end) {
        pollfd wait{terminal, POLLIN, 0};
        if (::poll(&wait, 1, 50) > 0 && ::read(terminal, buffer, sizeof buffer) <= 0) break;
      }
    };
    drainFor(2s);
    const double before = processSeconds(pid);
    const auto begun = std::chrono::steady_clock::now();
    drainFor(10s);
    const double spent = processSeconds(pid) - before;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    state.SetIterationTime(elapsed);
    share = spent / elapsed * 100;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(terminal);
  }
  std::filesystem::remove_all(home);
  state.counters["core_percent"] = share;
}
BENCHMARK(BM_BtopPeer)->Arg(100)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
