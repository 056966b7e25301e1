#include "Platform/System/ChildProcess.hpp"

#include "Platform/Files/FileDescriptor.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace ostrin::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Frees the spawn attributes and file actions however the start ends.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  SpawnSetup() {
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

int waitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments, const ChildOptions& options) {
  ChildRun run;
  std::array<int, 2> pipe{-1, -1};
  if (::pipe2(pipe.data(), O_CLOEXEC) != 0) {
    run.startError = errno;
    return run;
  }
  FileDescriptor readEnd(pipe[0]);
  FileDescriptor writeEnd(pipe[1]);

  SpawnSetup setup;
  if (options.standardInput >= 0) {
    ::posix_spawn_file_actions_adddup2(&setup.actions, options.standardInput, 0);
  } else {
    ::posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0);
  }
  ::posix_spawn_file_actions_adddup2(&setup.actions, writeEnd.get(), 1);
  if (options.mergesErrors) {
    ::posix_spawn_file_actions_adddup2(&setup.actions, writeEnd.get(), 2);
  } else {
    ::posix_spawn_file_actions_addopen(&setup.actions, 2, "/dev/null", O_WRONLY, 0);
  }
  // Its own process group, so that the limit can end everything it starts;
  // default signal handling and no blocked signals, whatever this process has.
  sigset_t none;
  sigset_t all;
  ::sigemptyset(&none);
  ::sigfillset(&all);
  ::posix_spawnattr_setpgroup(&setup.attributes, 0);
  ::posix_spawnattr_setsigmask(&setup.attributes, &none);
  ::posix_spawnattr_setsigdefault(&setup.attributes, &all);
  ::posix_spawnattr_setflags(&setup.attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& entry : options.environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  pid_t pid = -1;
  const int started = ::posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), envp.data());
  writeEnd.close();
  if (started != 0) {
    run.startError = started;
    return run;
  }

  // The process is watched through a pidfd so that its end is seen in the
  // same wait as its output; while it is not reaped its group cannot be
  // reused, so signalling the group can only reach what it started.
  FileDescriptor exitWatch(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
  const auto deadline = Clock::now() + options.timeLimit;
  bool outputOpen = true;
  bool exited = !exitWatch.isOpen();
  bool mustEnd = false;
  std::array<char, 65536> buffer{};
  while (outputOpen || !exited) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      run.timedOut = true;
      mustEnd = true;
      break;
    }
    std::array<pollfd, 2> watched{};
    nfds_t count = 0;
    if (outputOpen) watched[count++] = {readEnd.get(), POLLIN, 0};
    if (!exited) watched[count++] = {exitWatch.get(), POLLIN, 0};
    const int ready = ::poll(watched.data(), count, static_cast<int>(std::min<long long>(left.count(), 1'000'000)));
    if (ready < 0) {
      if (errno == EINTR) continue;
      mustEnd = true;
      break;
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (watched[i].revents == 0) continue;
      if (watched[i].fd == exitWatch.get()) {
        exited = true;
        continue;
      }
      const ssize_t length = ::read(readEnd.get(), buffer.data(), buffer.size());
      if (length < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        outputOpen = false;
      } else if (length == 0) {
        outputOpen = false;
      } else {
        const std::size_t room = options.outputLimit - run.output.size();
        run.output.append(buffer.data(), std::min(room, static_cast<std::size_t>(length)));
        if (static_cast<std::size_t>(length) > room) {
          run.outputCut = true;
          mustEnd = true;
        }
      }
    }
    if (mustEnd) break;
  }
  // The leader is not reaped yet, so the group is still ours; this also ends
  // anything it left running when it exited by itself.
  ::kill(-pid, SIGKILL);
  const int status = waitFor(pid);
  if (!mustEnd && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

}  // namespace ostrin::platform
