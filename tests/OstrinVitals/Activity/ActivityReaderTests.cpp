#include "../ProcessTree.hpp"
#include "OstrinVitals/Activity/ActivityReader.hpp"
#include "Platform/Files/FileText.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace ostrin::vitals {
namespace {

const ProcessRow* rowWithPid(const ActivitySample& sample, std::int32_t pid) {
  for (const auto& row : sample.rows) {
    if (row.pid == pid) return &row;
  }
  return nullptr;
}

// A saved /proc tree whose clock and sleeps the test moves: a sleep may play
// the kernel's part by rewriting the files while it lasts.
class ActivityReaderTest : public ::testing::Test {
 protected:
  ActivityReaderTest() {
    tree.folder.file("proc/stat", "cpu  100 0 100 800 0 0 0 0 0 0\ncpu0 100 0 100 800 0 0 0 0 0 0\n"
                                  "btime 1700000000\n");
  }

  ActivityReader::Sources sources(std::uint32_t user) {
    ActivityReader::Sources made;
    made.roots = {tree.proc(), tree.folder / "sys"};
    made.user = user;
    made.self = me;
    made.clock = [this] { return clock; };
    made.sleep = [this](double seconds) {
      clock += seconds;
      ++sleeps;
      if (duringSleep) duringSleep();
    };
    made.now = [] { return Date(std::chrono::seconds(1'800'000'000)); };
    return made;
  }

  ActivitySample sampleOf(ActivityReader& reader) {
    auto sample = reader.sample(ActivityNeeds{}, std::stop_token());
    EXPECT_TRUE(sample);
    return sample.value_or(ActivitySample{});
  }

  ProcessTree tree;
  const std::int32_t me = 4000;
  double clock = 100;
  int sleeps = 0;
  std::function<void()> duringSleep;
  const std::uint64_t hertz = platform::ticksPerSecond();
};

TEST_F(ActivityReaderTest, AFirstSampleMeasuresFromAPrimingReadingAndLaterOnesFromTheLast) {
  tree.process(10, "worker", "/home/ada/bin/worker", 500, 7000, 25, 900);
  duringSleep = [&] { tree.stat(10, "worker", 500 + hertz / 2, 7000, 25, 900); };
  ActivityReader reader(sources(tree.user), std::nullopt, false);
  auto sample = sampleOf(reader);
  EXPECT_EQ(sleeps, 1);
  const auto* row = rowWithPid(sample, 10);
  ASSERT_NE(row, nullptr);
  EXPECT_DOUBLE_EQ(row->cpuPercent, 50);
  EXPECT_DOUBLE_EQ(*row->cpuSeconds, static_cast<double>(500 + hertz / 2) / static_cast<double>(hertz));
  EXPECT_EQ(row->realMemory, 25 * platform::pageBytes());
  EXPECT_FALSE(row->memory);
  EXPECT_FALSE(row->watts);
  EXPECT_EQ(row->threads, 1);
  EXPECT_EQ(row->kind, ProcessKind::background);
  EXPECT_EQ(row->name, "worker");
  EXPECT_TRUE(row->isOwn);
  EXPECT_EQ(row->started, Date(std::chrono::seconds(1'700'000'070)));
  EXPECT_EQ(sample.totals.processes, static_cast<std::int64_t>(sample.rows.size()));

  // Two seconds on: no priming, a rate over those two seconds.
  clock += 2;
  tree.stat(10, "worker", 500 + hertz / 2 + hertz, 7000, 25, 900);
  sample = sampleOf(reader);
  EXPECT_EQ(sleeps, 1);
  EXPECT_DOUBLE_EQ(rowWithPid(sample, 10)->cpuPercent, 50);

  // Five seconds on, the last sample is stale: it primes again.
  clock += 5;
  sampleOf(reader);
  EXPECT_EQ(sleeps, 2);
}

TEST_F(ActivityReaderTest, APidReusedByANewProcessHasNoRateForItsFirstSample) {
  tree.process(10, "worker", "/home/ada/bin/worker", 500, 7000, 25, 900);
  duringSleep = [&] { tree.stat(10, "worker", 900, 7100, 25, 900); };
  ActivityReader reader(sources(tree.user), std::nullopt, false);
  const auto sample = sampleOf(reader);
  EXPECT_EQ(rowWithPid(sample, 10)->cpuPercent, 0);
  EXPECT_EQ(rowWithPid(sample, 10)->started, Date(std::chrono::seconds(1'700'000'071)));
}

TEST_F(ActivityReaderTest, KindsFollowWhoStartedASystemProgramAndTheApplicationsChildrenAreHidden) {
  tree.process(me, "ostrin", "/home/ada/bin/ostrin", 10, 100, 10, 900);
  tree.process(4001, "reader", "/usr/bin/reader", 10, 110, 10, me);
  tree.process(4002, "stand-in", "/home/ada/bin/stand-in", 10, 120, 10, me);
  tree.process(20, "daemon", "/usr/libexec/daemon", 10, 130, 10, 1);
  tree.process(21, "tool", "/usr/bin/tool", 10, 140, 10, 900);
  tree.process(22, "mine", "/usr/local/bin/mine", 10, 150, 10, 1);
  ActivityReader reader(sources(tree.user), std::set<std::int32_t>{4002}, true);
  const auto sample = sampleOf(reader);
  EXPECT_EQ(rowWithPid(sample, 20)->kind, ProcessKind::system);
  EXPECT_EQ(rowWithPid(sample, 21)->kind, ProcessKind::background);
  EXPECT_EQ(rowWithPid(sample, 22)->kind, ProcessKind::background);
  EXPECT_TRUE(rowWithPid(sample, me));
  EXPECT_FALSE(rowWithPid(sample, 4001));
  EXPECT_TRUE(rowWithPid(sample, 4002));

  ActivityReader onlyMine(sources(tree.user), std::set<std::int32_t>{4002}, false);
  std::vector<std::int32_t> listed;
  for (const auto& row : sampleOf(onlyMine).rows) listed.push_back(row.pid);
  EXPECT_EQ(listed, (std::vector<std::int32_t>{me, 4002}));
}

TEST_F(ActivityReaderTest, AgentsAreFoundByTheirCommandLinesButNeverWhenRunningAsRoot) {
  tree.process(30, "node", "/usr/bin/node", 10, 300, 10, 900);
  tree.folder.file("proc/30/cmdline", std::string("node\0/opt/@anthropic-ai/claude-code/cli.js\0", 44));
  tree.process(31, "bash", "/usr/bin/bash", 10, 310, 10, 30);
  ActivityReader reader(sources(tree.user), std::nullopt, false);
  const auto sample = sampleOf(reader);
  ASSERT_TRUE(sample.agents);
  ASSERT_EQ(sample.agents->agents.size(), 1U);
  EXPECT_EQ(sample.agents->agents[0].name, "Claude Code");
  EXPECT_EQ(sample.agents->agents[0].processCount(), 2);
  EXPECT_EQ(rowWithPid(sample, 31)->agent, "Claude Code");
  EXPECT_EQ(rowWithPid(sample, 31)->kindTitle(), "AI agent");

  // As root every process would pass for the person's own: no command line
  // is read, and nothing is quit.
  tree.process(32, "node", "/usr/bin/node", 10, 320, 10, 900);
  tree.folder.file("proc/32/cmdline", std::string("node\0/opt/@anthropic-ai/claude-code/cli.js\0", 44));
  ActivityReader asRoot(sources(0), std::nullopt, false);
  const auto rootSample = sampleOf(asRoot);
  EXPECT_TRUE(rowWithPid(rootSample, 32)->isOwn);
  EXPECT_FALSE(rowWithPid(rootSample, 32)->agent);
  const auto refusal = asRoot.quitRefusal(*rowWithPid(rootSample, 32));
  ASSERT_TRUE(refusal);
  EXPECT_EQ(*refusal, "Ostrin is running as root here, so it quits no process: every process would count as yours.");
}

TEST_F(ActivityReaderTest, RefusesToQuitWhatMustNotBeQuit) {
  ActivityReader reader(sources(tree.user), std::nullopt, false);
  ActivityReader sandbox(sources(tree.user), std::set<std::int32_t>{77}, false);
  const auto refusalRow = [](std::int32_t pid, bool own, std::optional<std::string> path, ProcessKind kind,
                             std::string name = "tool") {
    ProcessRow row;
    row.pid = pid;
    row.isOwn = own;
    row.path = std::move(path);
    row.kind = kind;
    row.name = std::move(name);
    row.user = own ? "ada" : "root";
    return row;
  };
  struct RefusalCase {
    ActivityReader* reader;
    ProcessRow row;
    std::optional<std::string> refusal;
  };
  const std::vector<RefusalCase> cases{
      {&reader, refusalRow(me, true, std::nullopt, ProcessKind::background),
       "This is Ostrin itself. Quit it from its own menu."},
      {&sandbox, refusalRow(me, true, std::nullopt, ProcessKind::background),
       "This is Ostrin itself. Quit it from its own menu."},
      {&reader, refusalRow(0, false, std::nullopt, ProcessKind::system),
       "This is macOS's own kernel: nothing can quit it. When it is busy, macOS is often cooling the Mac down."},
      {&reader, refusalRow(1, false, "/usr/lib/systemd/systemd", ProcessKind::system),
       "macOS needs it to keep running."},
      {&reader, refusalRow(-4, true, std::nullopt, ProcessKind::background), "macOS needs it to keep running."},
      {&sandbox, refusalRow(77, false, std::nullopt, ProcessKind::system), std::nullopt},
      {&sandbox, refusalRow(78, true, std::nullopt, ProcessKind::background),
       "This is a sandbox: Ostrin quits only the stand-in processes it started here."},
      {&reader, refusalRow(50, false, "/usr/sbin/cupsd", ProcessKind::system),
       "It runs as root, not as you: it belongs to macOS or another account, and Ostrin never quits it."},
      {&reader, refusalRow(51, true, "/usr/libexec/agent", ProcessKind::system),
       "It is part of macOS, which starts it again when it is needed, so Ostrin leaves it alone."},
      {&reader, refusalRow(52, true, "/usr/bin/firefox", ProcessKind::app), std::nullopt},
      {&reader, refusalRow(53, true, "/usr/local/bin/server", ProcessKind::system), std::nullopt},
      {&reader, refusalRow(54, true, std::nullopt, ProcessKind::background, "Finder"),
       "macOS needs Finder to keep running, so Ostrin leaves it alone."},
  };
  for (const auto& c : cases) EXPECT_EQ(c.reader->quitRefusal(c.row), c.refusal) << c.row.pid;

  AgentSession session{refusalRow(60, true, std::nullopt, ProcessKind::background),
                       {refusalRow(60, true, std::nullopt, ProcessKind::background),
                        refusalRow(61, false, std::nullopt, ProcessKind::system)}};
  EXPECT_EQ(reader.sessionQuitRefusal(session), "It holds a process that runs as root, not as you.");
  session.root.pid = me;
  EXPECT_EQ(reader.sessionQuitRefusal(session), "This is Ostrin itself. Quit it from its own menu.");
}

// Real processes of this test, quit through the reader's own rows.
class ActivityQuitTest : public ::testing::Test {
 protected:
  ~ActivityQuitTest() override {
    for (const pid_t pid : children) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  // A sleeping program; one that ignores SIGTERM when asked.
  pid_t start(bool ignoresTerm = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (ignoresTerm) ::signal(SIGTERM, SIG_IGN);
      ::execl("/bin/sleep", "sleep", "600", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    children.push_back(pid);
    // Until it runs its own program, it is a copy of this one.
    for (int tries = 0; tries < 2000; ++tries) {
      const auto program = platform::processProgram({}, pid);
      if (program && program->ends_with("/sleep")) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pid;
  }

  ProcessRow rowOf(pid_t pid) {
    auto sample = reader.sample(ActivityNeeds{}, std::stop_token());
    EXPECT_TRUE(sample);
    for (auto& row : sample->rows) {
      // The test stands for the person: the processes it started are theirs.
      if (row.pid == pid) {
        row.isOwn = true;
        row.kind = ProcessKind::background;
        return row;
      }
    }
    ADD_FAILURE() << "no row for " << pid;
    return {};
  }

  // Alive and not yet ended: its exit status is not there to collect.
  static bool running(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
  }

  static ActivityReader::Sources quitSources() {
    auto made = ActivityReader::liveSources("/nonexistent");
    // Any user but root, so that the refusals let the test's processes go.
    made.user = 54321;
    // Not this program, whose child programs the reader would hide.
    made.self = 0x7ffffff0;
    made.installedApps = nullptr;
    made.keepAwake = nullptr;
    made.sleep = [](double) {};
    return made;
  }

  std::vector<pid_t> children;
  ActivityReader reader{quitSources(), std::nullopt, false};
};

TEST_F(ActivityQuitTest, QuitsAProcessWhoseStartStillMatchesAndSignalsNoOtherOne) {
  const pid_t pid = start();
  ProcessRow row = rowOf(pid);
  ASSERT_TRUE(row.started);

  // The pid names a process started at another time: nothing is signalled.
  ProcessRow reused = row;
  *reused.started += std::chrono::microseconds(1);
  EXPECT_EQ(reader.quit(reused, false, std::stop_token()), QuitOutcome{QuitOutcome::Quit{}});
  EXPECT_TRUE(running(pid));

  // Without a start to check, it is never signalled.
  ProcessRow unknown = row;
  unknown.started.reset();
  EXPECT_TRUE(reader.quit(unknown, true, std::stop_token()).as<QuitOutcome::Refused>());
  EXPECT_TRUE(running(pid));

  EXPECT_EQ(reader.quit(row, false, std::stop_token()), QuitOutcome{QuitOutcome::Quit{}});
  EXPECT_FALSE(running(pid));
}

TEST_F(ActivityQuitTest, AProcessThatIgnoresTheRequestStillRunsUntilForced) {
  const pid_t pid = start(true);
  const ProcessRow row = rowOf(pid);
  EXPECT_EQ(reader.quit(row, false, std::stop_token()), QuitOutcome{QuitOutcome::StillRunning{}});
  EXPECT_TRUE(running(pid));
  EXPECT_EQ(reader.quit(row, true, std::stop_token()), QuitOutcome{QuitOutcome::Quit{}});
}

TEST_F(ActivityQuitTest, ASessionIsQuitChildrenFirstAndNotAtAllWhenAChildIsRefused) {
  const pid_t root = start();
  const pid_t child = start();
  AgentSession session{rowOf(root), {rowOf(root), rowOf(child)}};
  auto refused = session;
  refused.processes[1].isOwn = false;
  EXPECT_TRUE(reader.quitSession(refused, false, std::stop_token()).as<QuitOutcome::Refused>());
  EXPECT_TRUE(running(root));
  EXPECT_TRUE(running(child));
  EXPECT_EQ(reader.quitSession(session, false, std::stop_token()), QuitOutcome{QuitOutcome::Quit{}});
  EXPECT_FALSE(running(child));
  EXPECT_FALSE(running(root));
}

TEST_F(ActivityQuitTest, DetailsNameTheParentAndTheSocketsOfOwnProcessesOnly) {
  const pid_t pid = start();
  ProcessRow row = rowOf(pid);
  auto details = reader.details(row);
  EXPECT_TRUE(details.parentName);
  ASSERT_TRUE(details.ports);
  EXPECT_TRUE(details.ports->empty());
  EXPECT_FALSE(details.signer);
  EXPECT_FALSE(details.isSigned);
  EXPECT_FALSE(details.protectedBecause);
  row.isOwn = false;
  details = reader.details(row);
  EXPECT_FALSE(details.ports);
  EXPECT_TRUE(details.protectedBecause);
}

}  // namespace
}  // namespace ostrin::vitals
