#pragma once
// Running a system program as a child process the safe way: the program by
// its absolute path, its arguments as a vector (no shell ever reads them), a
// clean environment, its output read while it runs, and a time limit that
// ends its whole process group, so neither a stuck program nor anything it
// started outlives the call.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::platform {

struct ChildRun {
  // 0 when the program was started; otherwise the error number of the start.
  int startError = 0;
  // The exit code, when the program ended by itself with one.
  std::optional<int> exitCode;
  // The program was ended because the time limit passed.
  bool timedOut = false;
  // The program was ended because its output passed the output limit.
  bool outputCut = false;
  // What it wrote to its standard output, at most the output limit.
  std::string output;
};

struct ChildOptions {
  // Given to the program as its standard input; -1 gives it /dev/null. The
  // descriptor is not closed or moved.
  int standardInput = -1;
  // "NAME=value" entries; nothing of this process's environment is passed on.
  std::vector<std::string> environment;
  std::chrono::milliseconds timeLimit{10'000};
  std::size_t outputLimit = 64u << 20;
  // Its standard error goes into the output too, in the order written;
  // otherwise to /dev/null.
  bool mergesErrors = false;
};

// Runs program (an absolute path) with the arguments (argv[0] is the program
// path) and waits until it and its output have ended, or until the time
// limit or the output limit ends its process group.
ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments, const ChildOptions& options);

}  // namespace ostrin::platform
