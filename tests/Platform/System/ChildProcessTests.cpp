#include "Platform/System/ChildProcess.hpp"
#include "TemporaryFolder.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace ostrin::platform {
namespace {

using namespace std::chrono_literals;

ChildRun shell(const std::string& script, ChildOptions options = {}) {
  return runChild("/bin/sh", {"/bin/sh", "-c", script}, options);
}

TEST(ChildProcess, GivesOutputAndExitCode) {
  struct Case {
    std::string script;
    std::string output;
    int exitCode;
  };
  const Case cases[] = {
      {"printf 'one\\ntwo'", "one\ntwo", 0},
      {"echo out; echo err >&2; exit 3", "out\n", 3},
      // Arguments are never read by a shell: this is one argument, printed as is.
      {"printf '%s' \"$0\"", "/bin/sh", 0},
  };
  for (const auto& c : cases) {
    const ChildRun run = shell(c.script);
    EXPECT_EQ(run.startError, 0);
    EXPECT_EQ(run.output, c.output) << c.script;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.script;
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.outputCut);
  }
  const ChildRun quoted = runChild("/bin/echo", {"/bin/echo", "a; rm -rf nothing", "$(b)"}, {});
  EXPECT_EQ(quoted.output, "a; rm -rf nothing $(b)\n");
}

TEST(ChildProcess, StartsWithOnlyTheEnvironmentGiven) {
  ::setenv("OSTRIN_CHILD_PROCESS_TEST", "leaked", 1);
  ChildOptions options;
  options.environment = {"ONLY=this"};
  const ChildRun run = runChild("/usr/bin/env", {"/usr/bin/env"}, options);
  ::unsetenv("OSTRIN_CHILD_PROCESS_TEST");
  EXPECT_EQ(run.output, "ONLY=this\n");
}

TEST(ChildProcess, ReadsTheGivenInputAndNothingOtherwise) {
  const TemporaryFolder folder;
  const std::string file = folder.file("input.txt", "from the file");
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  ChildOptions options;
  options.standardInput = descriptor;
  EXPECT_EQ(runChild("/bin/cat", {"/bin/cat"}, options).output, "from the file");
  // The descriptor stays the caller's.
  EXPECT_EQ(::fcntl(descriptor, F_GETFD), FD_CLOEXEC);
  ::close(descriptor);
  EXPECT_EQ(runChild("/bin/cat", {"/bin/cat"}, {}).output, "");
}

TEST(ChildProcess, TheTimeLimitEndsTheWholeGroup) {
  const TemporaryFolder folder;
  const std::string marker = folder / "survivor";
  ChildOptions options;
  options.timeLimit = 300ms;
  const auto started = std::chrono::steady_clock::now();
  // The background child would write the marker after a second if it lived.
  const ChildRun run = shell("(sleep 1; touch '" + marker + "') & echo started; sleep 30", options);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_TRUE(run.timedOut);
  EXPECT_EQ(run.exitCode, std::nullopt);
  EXPECT_EQ(run.output, "started\n");
  EXPECT_LT(took, 5s);
  ::usleep(1'300'000);
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(ChildProcess, TheOutputLimitEndsItToo) {
  ChildOptions options;
  options.outputLimit = 1000;
  const ChildRun run = shell("yes", options);
  EXPECT_TRUE(run.outputCut);
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.output.size(), 1000u);
  EXPECT_EQ(run.exitCode, std::nullopt);
}

TEST(ChildProcess, AProgramThatIsNotThereIsNotStarted) {
  const ChildRun run = runChild("/nonexistent/program", {"/nonexistent/program"}, {});
  EXPECT_EQ(run.startError, ENOENT);
  EXPECT_EQ(run.exitCode, std::nullopt);
}

}  // namespace
}  // namespace ostrin::platform
