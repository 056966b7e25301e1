#include "OstrinVitals/Programs/SystemProgram.hpp"

#include <future>

#include <gtest/gtest.h>

namespace ostrin::vitals {
namespace {

using namespace std::chrono_literals;
using Program = SystemProgram::Program;

std::optional<std::string> programShell(const std::string& script, bool acceptsFailure, bool combined,
                                        std::chrono::seconds limit = 5s) {
  return SystemProgram::runFile("/bin/sh", limit, {"-c", script}, acceptsFailure, combined);
}

TEST(SystemProgram, KnowsEachProgramsPathAndLimit) {
  EXPECT_EQ(SystemProgram::path(Program::ps), "/bin/ps");
  EXPECT_EQ(SystemProgram::timeLimit(Program::ps), 2);
  EXPECT_EQ(SystemProgram::path(Program::firewall), "/usr/libexec/ApplicationFirewall/socketfilterfw");
  EXPECT_EQ(SystemProgram::timeLimit(Program::tmutil), 5);
  EXPECT_EQ(SystemProgram::path(Program::systemProfiler), "/usr/sbin/system_profiler");
  EXPECT_EQ(SystemProgram::timeLimit(Program::systemProfiler), 15);
}

TEST(SystemProgram, HandsBackWhatWasPrintedAsTheCallerAccepts) {
  struct ProgramCase {
    const char* script;
    bool acceptsFailure;
    bool combined;
    std::optional<std::string> result;
  };
  const ProgramCase cases[] = {
      {"echo out; echo err >&2; exit 1", false, false, std::nullopt},
      {"echo out; echo err >&2; exit 1", true, false, "out\n"},
      // Standard error joins the text, and any exit counts.
      {"echo only an error >&2; exit 1", false, true, "only an error\n"},
      {"exit 0", false, false, ""},
      {"printf 'a\\377b'", false, false, "a\uFFFDb"},
      {"kill -9 $$", true, true, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(programShell(c.script, c.acceptsFailure, c.combined), c.result) << c.script;
}

TEST(SystemProgram, KillsAProgramPastItsLimit) {
  EXPECT_EQ(programShell("echo started; exec sleep 30", true, true, 1s), std::nullopt);
}

TEST(SystemProgram, GivesTheProgramOnlyTheCLocale) {
  EXPECT_EQ(SystemProgram::runFile("/usr/bin/env", 5s, {}, false, false), "LC_ALL=C\n");
}

TEST(SystemProgram, AProgramThisSystemLacksGivesNothing) {
  EXPECT_EQ(SystemProgram::runFile("/nonexistent/pmset", 5s, {"-g"}, true, false), std::nullopt);
  std::promise<std::optional<std::string>> delivered;
  SystemProgram::start([&](std::optional<std::string> text) { delivered.set_value(std::move(text)); },
                       Program::csrutil, {"status"});
  // Every program of the table is the Mac's own; this system has none of
  // csrutil.
  EXPECT_EQ(delivered.get_future().get(), std::nullopt);
}

}  // namespace
}  // namespace ostrin::vitals
