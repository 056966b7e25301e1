#pragma once
// The one way the vitals module runs the system's own command-line programs:
// twelve fixed programs by absolute path, each with its time limit, run with
// an argument vector (no shell), LC_ALL=C as the whole environment and no
// input, killed with everything they started once the limit passes. The
// result is what the program printed, decoded leniently, or none when it
// could not start (a program this system lacks), was killed, or exited
// unsuccessfully where that counts. Nothing here reads the output.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::vitals {

struct SystemProgram {
  enum class Program { ps, pmset, top, nettop, lsof, fdesetup, firewall, csrutil, spctl, mdutil, tmutil, systemProfiler };

  SystemProgram() = delete;

  static std::string_view path(Program program);
  // Whole seconds.
  static std::int64_t timeLimit(Program program);

  // Standard output, after an exit status of 0 unless the caller accepts
  // failure. Blocks the calling task while the program runs.
  static std::optional<std::string> read(Program program, const std::vector<std::string>& arguments,
                                         bool acceptsFailure);
  // Returns at once; the completion gets standard output and error mixed,
  // after any exit, once, on a thread of its own.
  static void start(std::function<void(std::optional<std::string>)> completion, Program program,
                    std::vector<std::string> arguments);

  // The blocking runs behind read and start, for callers already on a thread
  // of their own.
  static std::optional<std::string> run(Program program, const std::vector<std::string>& arguments,
                                        bool acceptsFailure);
  static std::optional<std::string> runCombined(Program program, const std::vector<std::string>& arguments);

  // The same run of any program file with any limit: what the twelve go
  // through.
  static std::optional<std::string> runFile(const std::string& path, std::chrono::seconds limit,
                                            const std::vector<std::string>& arguments, bool acceptsFailure,
                                            bool combined);
};

}  // namespace ostrin::vitals
