#include "OstrinVitals/Programs/SystemProgram.hpp"

#include "Platform/System/ChildProcess.hpp"

#include <unicode/unistr.h>

#include <array>
#include <thread>

namespace ostrin::vitals {
namespace {

struct ProgramEntry {
  std::string_view path;
  std::int64_t seconds;
};

constexpr std::array<ProgramEntry, 12> programTable{{
    {"/bin/ps", 2},
    {"/usr/bin/pmset", 2},
    {"/usr/bin/top", 5},
    {"/usr/bin/nettop", 5},
    {"/usr/sbin/lsof", 5},
    {"/usr/bin/fdesetup", 2},
    {"/usr/libexec/ApplicationFirewall/socketfilterfw", 2},
    {"/usr/bin/csrutil", 2},
    {"/usr/sbin/spctl", 2},
    {"/usr/bin/mdutil", 2},
    {"/usr/bin/tmutil", 5},
    {"/usr/sbin/system_profiler", 15},
}};

const ProgramEntry& entryOf(SystemProgram::Program program) {
  return programTable[static_cast<std::size_t>(program)];
}

// Every invalid sequence becomes U+FFFD, so the result is always text.
std::string lenientText(const std::string& bytes) {
  std::string text;
  icu::UnicodeString::fromUTF8(bytes).toUTF8String(text);
  return text;
}

}  // namespace

std::string_view SystemProgram::path(Program program) { return entryOf(program).path; }

std::int64_t SystemProgram::timeLimit(Program program) { return entryOf(program).seconds; }

std::optional<std::string> SystemProgram::runFile(const std::string& path, std::chrono::seconds limit,
                                                  const std::vector<std::string>& arguments, bool acceptsFailure,
                                                  bool combined) {
  platform::ChildOptions options;
  options.environment = {"LC_ALL=C"};
  options.timeLimit = limit;
  options.mergesErrors = combined;
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const auto run = platform::runChild(path, argv, options);
  // Not started (this system lacks the program), killed at the limit or
  // by any signal, or cut for printing without end: none.
  if (run.startError != 0 || !run.exitCode || run.outputCut) return std::nullopt;
  if (!combined && *run.exitCode != 0 && !acceptsFailure) return std::nullopt;
  return lenientText(run.output);
}

std::optional<std::string> SystemProgram::run(Program program, const std::vector<std::string>& arguments,
                                              bool acceptsFailure) {
  return runFile(std::string(path(program)), std::chrono::seconds(timeLimit(program)), arguments, acceptsFailure,
                 false);
}

std::optional<std::string> SystemProgram::runCombined(Program program, const std::vector<std::string>& arguments) {
  return runFile(std::string(path(program)), std::chrono::seconds(timeLimit(program)), arguments, true, true);
}

std::optional<std::string> SystemProgram::read(Program program, const std::vector<std::string>& arguments,
                                               bool acceptsFailure) {
  return run(program, arguments, acceptsFailure);
}

void SystemProgram::start(std::function<void(std::optional<std::string>)> completion, Program program,
                          std::vector<std::string> arguments) {
  std::thread([completion = std::move(completion), program, arguments = std::move(arguments)] {
    completion(runCombined(program, arguments));
  }).detach();
}

}  // namespace ostrin::vitals
