#include "Platform/Desktop/Launching.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace ostrin::platform {
namespace {

// What a desktop app needs to reach its session, its files and its language.
constexpr const char* passedOn[] = {"HOME",   "USER", "LOGNAME", "PATH", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY",
                                    "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "XDG_DATA_HOME",
                                    "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP",
                                    "XDG_SESSION_TYPE", "LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"};

bool mayRun(const std::string& path) {
  return ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string programPath(const std::string& program, const std::string& searchPath) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos) return program.starts_with('/') && mayRun(program) ? program : "";
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    auto end = searchPath.find(':', start);
    if (end == std::string::npos) end = searchPath.size();
    const std::string folder = searchPath.substr(start, end - start);
    if (folder.starts_with('/')) {
      const std::string path = folder + "/" + program;
      if (mayRun(path)) return path;
    }
    start = end + 1;
  }
  return {};
}

int launchDetached(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return EINVAL;
  const char* path = std::getenv("PATH");
  const std::string program = programPath(arguments.front(), path ? path : "/usr/local/bin:/usr/bin:/bin");
  if (program.empty()) return ENOENT;

  // Everything the children use is made before fork: after it, only calls
  // that are safe in a copy of a threaded process are made.
  std::vector<std::string> environment;
  for (const char* name : passedOn) {
    if (const char* value = std::getenv(name)) environment.push_back(std::string(name) + "=" + value);
  }
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);

  // The grandchild reports a failed exec through the pipe; a successful one
  // closes it unwritten.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return error;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
    const int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got = 0;
  do {
    got = ::read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof error)) return error;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return ECHILD;
  return 0;
}

}  // namespace ostrin::platform
