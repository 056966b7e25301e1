#pragma once
// A thousand sleeping programs for the benchmarks that read every process:
// started on first use, killed when the benchmark program ends (and by the
// kernel should it die first).

#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace ostrin::bench {

inline constexpr int crowdSize = 1000;

// Each runs sleep(1) rather than staying a fork of this program, whose memory
// it would share: a reader in this program would then pay for copying every
// page it writes, which no real process list makes it do.
class SleepingCrowd {
 public:
  SleepingCrowd() {
    for (int i = 0; i < crowdSize; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::execl("/bin/sleep", "sleep", "3600", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      if (pid > 0) children_.push_back(pid);
    }
  }
  ~SleepingCrowd() {
    for (const pid_t pid : children_) ::kill(pid, SIGKILL);
    for (const pid_t pid : children_) ::waitpid(pid, nullptr, 0);
  }
  SleepingCrowd(const SleepingCrowd&) = delete;
  SleepingCrowd& operator=(const SleepingCrowd&) = delete;

 private:
  std::vector<pid_t> children_;
};

inline SleepingCrowd& sleepingCrowd() {
  static SleepingCrowd made;
  return made;
}

}  // namespace ostrin::bench
