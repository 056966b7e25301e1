#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/ActivityProviding.hpp"
#include "OstrinSpec/Health/ActivityTab.hpp"

#include <gtest/gtest.h>

namespace ostrin {
namespace {

ProcessRow rowOf(std::int32_t pid) {
  ProcessRow row;
  row.pid = pid;
  row.name = "node";
  row.user = "ada";
  row.isOwn = true;
  row.kind = ProcessKind::background;
  return row;
}

TEST(ProcessRow, IsShownByItsAppAndAnAgentsRowByTheAgentWord) {
  ProcessRow row = rowOf(7);
  EXPECT_EQ(row.displayName(), "node");
  EXPECT_EQ(row.kindTitle(), "Background");
  row.app = "Visual Studio Code";
  EXPECT_EQ(row.displayName(), "Visual Studio Code");
  row.kind = ProcessKind::system;
  EXPECT_EQ(row.kindTitle(), "macOS");
  row.agent = "Claude Code";
  EXPECT_EQ(row.kindTitle(), "AI agent");
}

TEST(ProcessRow, AbsentFiguresStayAbsentThroughJSONAndRequiredKeysAreRequired) {
  ProcessRow row = rowOf(7);
  row.cpuSeconds = 1.5;
  row.started = *dateFromISOText("2026-03-02T09:00:00Z");
  const std::string text = encodedText(row);
  const ProcessRow back = decodedFromText<ProcessRow>(text);
  EXPECT_EQ(back, row);
  EXPECT_FALSE(back.memory);
  EXPECT_FALSE(back.agent);
  ProcessRow zeroed = row;
  zeroed.realMemory = 0;
  EXPECT_NE(zeroed, row);

  const JSONValue written = JSONValue::parse(text);
  for (const char* key : {"pid", "name", "user", "isOwn", "kind", "cpuPercent", "preventsSleep"}) {
    JSONValue::Object members = *written.objectValue();
    members.erase(key);
    EXPECT_THROW(decoded<ProcessRow>(JSONValue(members)), CodingError) << key;
  }
  JSONValue::Object members = *written.objectValue();
  members["kind"] = JSONValue("daemon");
  EXPECT_THROW(decoded<ProcessRow>(JSONValue(members)), CodingError);
}

TEST(ActivityTotals, LeavesOutAbsentThreadsAndReadsBackEqual) {
  ActivityTotals totals;
  totals.date = *dateFromISOText("2026-03-02T09:00:00Z");
  totals.cpu = 0.5;
  totals.processes = 3;
  const std::string text = encodedText(totals);
  EXPECT_EQ(text.find("threads"), std::string::npos);
  EXPECT_EQ(decodedFromText<ActivityTotals>(text), totals);
  EXPECT_EQ(ActivityNeeds{}, (ActivityNeeds{false, false}));
}

TEST(QuitOutcome, RefusalsDifferByTheirSentence) {
  EXPECT_EQ(QuitOutcome{QuitOutcome::Quit{}}, QuitOutcome{QuitOutcome::Quit{}});
  EXPECT_NE(QuitOutcome{QuitOutcome::Refused{"a"}}, QuitOutcome{QuitOutcome::Refused{"b"}});
  EXPECT_NE(QuitOutcome{QuitOutcome::Quit{}}, QuitOutcome{QuitOutcome::StillRunning{}});
  EXPECT_NE(std::hash<QuitOutcome>{}({QuitOutcome::Refused{"a"}}), std::hash<QuitOutcome>{}({QuitOutcome::Refused{"b"}}));
}

TEST(AgentSession, SumsItsProcessesFiguresAndKnowsWhichAreAbsent) {
  AgentSession session;
  for (std::int32_t pid = 1; pid <= 5; ++pid) session.processes.push_back(rowOf(pid));
  session.root = session.processes.front();
  EXPECT_EQ(session.memoryBytes(), 0U);
  EXPECT_FALSE(session.watts());
  EXPECT_EQ(session.diskPerSecond(), 0);
  EXPECT_FALSE(session.networkPerSecond());

  session.processes[0].memory = 100;
  session.processes[0].realMemory = 900;
  session.processes[1].realMemory = 50;
  session.processes[2].watts = 2.5;
  session.processes[3].networkInPerSecond = 1000;
  session.processes[3].networkOutPerSecond = 500;
  session.processes[4].cpuPercent = 150;
  session.processes[4].diskWrittenPerSecond = 10;
  EXPECT_EQ(session.memoryBytes(), 150U);
  EXPECT_EQ(session.watts(), 2.5);
  EXPECT_EQ(session.networkPerSecond(), 1500);
  EXPECT_EQ(session.cpuPercent(), 150);
  EXPECT_EQ(session.diskPerSecond(), 10);
}

TEST(RunningAgent, StartedIsTheEarliestRootStartThatIsKnown) {
  RunningAgent agent{"claude-code", "Claude Code", "about", std::nullopt, {}};
  EXPECT_FALSE(agent.started());
  AgentSession unknown;
  unknown.root = rowOf(1);
  AgentSession later = unknown;
  later.root.started = *dateFromISOText("2026-03-02T10:00:00Z");
  AgentSession earlier = unknown;
  earlier.root.started = *dateFromISOText("2026-03-02T09:00:00Z");
  agent.sessions = {unknown, later, earlier};
  EXPECT_EQ(agent.started(), earlier.root.started);
}

TEST(AgentsReading, TheLoadIsNoneWithoutAgentsElseFollowsTheHigherShare) {
  struct LoadCase {
    bool agents;
    double processor;
    double memory;
    AgentLoad load;
  };
  const std::vector<LoadCase> cases{
      {false, 0.9, 0.9, AgentLoad::none}, {true, 0.05, 0.05, AgentLoad::light},
      {true, 0.1, 0, AgentLoad::moderate}, {true, 0, 0.33, AgentLoad::heavy},
  };
  for (const auto& c : cases) {
    std::vector<RunningAgent> agents;
    if (c.agents) agents.push_back(RunningAgent{"amp", "Amp", "about", std::nullopt, {AgentSession{rowOf(1), {}}}});
    const auto reading = AgentsReading::make(agents, c.processor, 0, c.memory, std::nullopt);
    EXPECT_EQ(reading.load, c.load) << c.processor << " " << c.memory;
    EXPECT_EQ(reading.sessionCount(), c.agents ? 1 : 0);
  }
  // A decoded reading keeps the load it was written with.
  AgentsReading stored = AgentsReading::make({}, 0.9, 0, 0, std::nullopt);
  stored.load = AgentLoad::heavy;
  ActivitySample sample{{rowOf(3)}, ActivityTotals{}, stored};
  EXPECT_EQ(decodedFromText<ActivitySample>(encodedText(sample)), sample);
  EXPECT_THROW(decodedFromText<ActivityTab>(R"("Agents")"), CodingError);
  EXPECT_EQ(decodedFromText<ActivityTab>(R"("agents")"), ActivityTab::agents);
  EXPECT_EQ(title(ActivityTab::cpu), "CPU");
}

}  // namespace
}  // namespace ostrin
