#include "OstrinVitals/Activity/AgentFinder.hpp"

#include <gtest/gtest.h>

#include <map>

namespace ostrin::vitals {
namespace {

using Arguments = std::optional<std::vector<std::string>>;

std::string matchedId(std::string_view name, std::optional<std::string> path, Arguments arguments) {
  const auto* agent = AgentFinder::match(name, path, arguments);
  return agent ? agent->id : "";
}

TEST(AgentFinder, RecognisesAgentsByPathNameOrTheirRuntimesArguments) {
  struct MatchCase {
    const char* name;
    std::optional<std::string> path;
    Arguments arguments;
    const char* id;
  };
  const std::vector<MatchCase> cases{
      // Names compare whole and by case: the app's program is the app.
      {"Claude", "/opt/Claude.app/Contents/MacOS/Claude", std::nullopt, "claude"},
      {"claude", "/home/ada/.local/bin/claude", std::nullopt, "claude-code"},
      {"node", "/usr/bin/node", Arguments{{"node", "/usr/lib/node_modules/@anthropic-ai/claude-code/cli.js"}},
       "claude-code"},
      // Only runtimes' arguments are read.
      {"ruby", "/usr/bin/ruby", Arguments{{"ruby", "@anthropic-ai/claude-code"}}, ""},
      {"python3.12", "/usr/bin/python3.12", Arguments{{"python3", "-m", "aider"}}, "aider"},
      {"python3", "/usr/bin/python3", Arguments{{"python3", "/home/ada/.local/bin/aider"}}, "aider"},
      {"node", "/usr/bin/node", Arguments{{"node", "--inspect", "/home/ada/bin/gemini"}}, "gemini"},
      {"node", "/usr/bin/node", Arguments{{"node", "server.js", "gemini"}}, ""},
      {"node", "/usr/bin/node", std::nullopt, ""},
      {"ollama", std::nullopt, std::nullopt, "ollama"},
      {"codex", "/home/ada/.codex/bin/codex-x", std::nullopt, "codex"},
  };
  for (const auto& c : cases) EXPECT_EQ(matchedId(c.name, c.path, c.arguments), c.id) << c.name;
  EXPECT_EQ(AgentFinder::parseArguments(std::string("node\0--inspect\0x.js\0", 20)),
            (std::vector<std::string>{"node", "--inspect", "x.js"}));
  EXPECT_FALSE(AgentFinder::parseArguments(""));
}

ProcessRow agentRow(std::int32_t pid, std::optional<std::int32_t> parent, std::string path, double cpu = 0,
                    std::optional<std::uint64_t> memory = std::nullopt) {
  ProcessRow row;
  row.pid = pid;
  row.parent = parent;
  row.path = path;
  row.name = path.substr(path.rfind('/') + 1);
  row.isOwn = true;
  row.cpuPercent = cpu;
  row.realMemory = memory;
  return row;
}

TEST(AgentFinder, GroupsEachAgentsProcessesIntoSessionsUnderTheirRoots) {
  const std::vector<ProcessRow> rows{
      agentRow(100, 1, "/home/ada/.local/bin/claude", 30, 400),
      agentRow(101, 100, "/usr/bin/bash", 10, 100),
      agentRow(102, 101, "/usr/bin/ollama-runner", 5, 50),
      agentRow(103, 100, "/home/ada/.local/bin/codex", 70, 1000),
      agentRow(104, 103, "/usr/bin/git", 20, 10),
      agentRow(200, 1, "/home/ada/.local/bin/claude", 90, 200),
      agentRow(300, 1, "/usr/bin/vim", 50, 5000),
  };
  const auto reading = AgentFinder::reading(rows, 1, 0, nullptr);
  ASSERT_EQ(reading.agents.size(), 2U);
  const auto& claude = reading.agents[0];
  EXPECT_EQ(claude.id, "claude-code");
  ASSERT_EQ(claude.sessions.size(), 2U);
  // The busier session first; the nested codex session is not part of its parent's.
  EXPECT_EQ(claude.sessions[0].root.pid, 200);
  std::vector<std::int32_t> pids;
  for (const auto& row : claude.sessions[1].processes) pids.push_back(row.pid);
  EXPECT_EQ(pids, (std::vector<std::int32_t>{100, 101, 102}));
  EXPECT_EQ(reading.agents[1].id, "codex");
  EXPECT_EQ(reading.agents[1].processCount(), 2);
  // One processor: 225 % is the whole of it. Memory unknown: no share.
  EXPECT_EQ(reading.processorShare, 1);
  EXPECT_EQ(reading.memory, 1760U);
  EXPECT_EQ(reading.memoryShare, 0);
  EXPECT_EQ(reading.load, AgentLoad::heavy);
  EXPECT_FALSE(reading.watts);

  const auto none = AgentFinder::reading({agentRow(300, 1, "/usr/bin/vim", 50)}, 8, 1000, nullptr);
  EXPECT_TRUE(none.agents.empty());
  EXPECT_EQ(none.processorShare, 0);
  EXPECT_EQ(none.load, AgentLoad::none);
}

TEST(AgentFinder, ReadsARuntimesArgumentsOnceAndKeepsOnlyWhatItWasRecognisedAs) {
  auto row = agentRow(4242, 1, "/usr/bin/node", 10);
  row.started = Date(std::chrono::seconds(1'700'000'123));
  std::map<std::int32_t, int> reads;
  const AgentFinder::ArgumentsReader arguments = [&](std::int32_t pid) -> Arguments {
    ++reads[pid];
    return std::vector<std::string>{"node", "/opt/@openai/codex/bin/codex.js"};
  };
  EXPECT_EQ(AgentFinder::reading({row}, 4, 1000, arguments).agents.at(0).id, "codex");
  EXPECT_EQ(AgentFinder::reading({row}, 4, 1000, arguments).agents.at(0).id, "codex");
  EXPECT_EQ(reads[4242], 1);
  // A new process under the same pid is looked at afresh.
  row.started = Date(std::chrono::seconds(1'700'000'999));
  AgentFinder::reading({row}, 4, 1000, arguments);
  EXPECT_EQ(reads[4242], 2);
}

}  // namespace
}  // namespace ostrin::vitals
