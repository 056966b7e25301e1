// What live vitals cost: the sampler reading every 2 seconds with its
// process sweep, with 1,000 extra processes running (sleep programs this
// benchmark starts, killed when it ends), as a share of one core; and beside
// it, in the same run and with the same processes, btop (the monitor a
// person would run instead) left to refresh at 10 Hz and at 2 s inside a
// terminal of its own, measured by the processor time the kernel counts for
// it. Each figure is given whole and without the moments the machine itself
// was slowed (see SlowdownWatch).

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
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using ostrin::vitals::VitalsSampler;

using Clock = std::chrono::steady_clock;

// A virtual machine can now and then run everything far slower for a second
// or so and bill the lost time to whichever thread was running (seen here: a
// fixed loop of 5 ms billed 640 ms of processor time, on two processors at
// once, about every 12 seconds). A watcher thread runs a small fixed piece of
// work every 10 ms and keeps how long each took; a span in which the machine
// was slowed is one where that work took over three times its usual time.
// A reading that overlaps such a span is counted apart: what it was billed
// is the machine's, not the sampler's. A slowdown too short for the watcher
// to see stays counted against the sampler.
class SlowdownWatch {
 public:
  SlowdownWatch() : thread_([this](std::stop_token stop) { watch(stop); }) {}

  // Whether the machine was slowed at any moment between the two.
  bool slowedBetween(Clock::time_point from, Clock::time_point to) {
    const std::lock_guard lock(mutex_);
    if (spans_.empty()) return false;
    std::vector<Clock::duration> lengths;
    for (const auto& [begun, length] : spans_) lengths.push_back(length);
    std::nth_element(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2), lengths.end());
    const auto usual = lengths[lengths.size() / 2];
    return std::any_of(spans_.begin(), spans_.end(), [&](const auto& span) {
      return span.second > usual * 3 && span.first < to && span.first + span.second > from;
    });
  }

 private:
  void watch(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const auto begun = Clock::now();
      double sum = 0;
      for (int i = 0; i < 20000; ++i) sum += static_cast<double>(i) * 0.5;
      benchmark::DoNotOptimize(sum);
      const auto length = Clock::now() - begun;
      {
        const std::lock_guard lock(mutex_);
        spans_.emplace_back(begun, length);
      }
      std::this_thread::sleep_for(10ms);
    }
  }

  std::mutex mutex_;
  std::vector<std::pair<Clock::time_point, Clock::duration>> spans_;
  std::jthread thread_;
};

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
  SlowdownWatch slowdowns;
  for (auto _ : state) {
    constexpr int count = 15;
    std::vector<double> readings;
    std::vector<std::pair<Clock::time_point, Clock::time_point>> spans;
    const double before = threadSeconds();
    const auto begun = Clock::now();
    for (int i = 0; i < count; ++i) {
      std::this_thread::sleep_until(begun + std::chrono::seconds(2 * (i + 1)));
      const double one = threadSeconds();
      const auto from = Clock::now();
      benchmark::DoNotOptimize(sampler.snapshot());
      readings.push_back((threadSeconds() - one) * 1000);
      spans.emplace_back(from, Clock::now());
    }
    const double spent = threadSeconds() - before;
    const double elapsed = std::chrono::duration<double>(Clock::now() - begun).count();
    state.SetIterationTime(elapsed);
    state.counters["cpu_ms_per_reading"] = spent / count * 1000;
    state.counters["core_percent"] = spent / elapsed * 100;
    // The readings the machine did not slow, at the same pace; judged once
    // the watcher has finished the work it was doing as the last one ended.
    std::this_thread::sleep_for(100ms);
    double steady = 0;
    int slowed = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
      if (slowdowns.slowedBetween(spans[i].first, spans[i].second)) {
        ++slowed;
      } else {
        steady += readings[i];
      }
    }
    if (slowed < count) {
      state.counters["core_percent_steady"] = steady / (count - slowed) * count / 1000 / elapsed * 100;
    }
    state.counters["slowed_readings"] = slowed;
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
  double steadyShare = 0;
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
    // Five slices of 2 seconds each, so that those the machine slowed can
    // be left out of the steady figure; at its 2-second pace each slice
    // holds one refresh, whose cost a shorter slice might split.
    SlowdownWatch slowdowns;
    struct Slice {
      Clock::time_point from;
      Clock::time_point to;
      double used;
    };
    std::vector<Slice> slices;
    const auto begun = Clock::now();
    for (int slice = 0; slice < 5; ++slice) {
      const double before = processSeconds(pid);
      const auto from = Clock::now();
      drainFor(2s);
      slices.push_back({from, Clock::now(), processSeconds(pid) - before});
    }
    std::this_thread::sleep_for(100ms);
    double spent = 0;
    double steadySpent = 0;
    double steadyElapsed = 0;
    for (const auto& slice : slices) {
      spent += slice.used;
      if (!slowdowns.slowedBetween(slice.from, slice.to)) {
        steadySpent += slice.used;
        steadyElapsed += std::chrono::duration<double>(slice.to - slice.from).count();
      }
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - begun).count();
    state.SetIterationTime(elapsed);
    share = spent / elapsed * 100;
    steadyShare = steadyElapsed > 0 ? steadySpent / steadyElapsed * 100 : 0;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    ::close(terminal);
  }
  std::filesystem::remove_all(home);
  state.counters["core_percent"] = share;
  state.counters["core_percent_steady"] = steadyShare;
}
BENCHMARK(BM_BtopPeer)->Arg(100)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
