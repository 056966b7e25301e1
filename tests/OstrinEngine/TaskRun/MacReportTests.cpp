#include "MacReading.hpp"
#include "PlannedRunFixtures.hpp"

#include "OstrinEngine/Answers/LookUp.hpp"
#include "OstrinEngine/Answers/MacStateAnswers.hpp"
#include "OstrinSpec/Tools/AssessesLoad.hpp"
#include "OstrinSpec/Health/HealthRecordReading.hpp"
#include "OstrinSpec/Health/VitalsProviding.hpp"
#include "OstrinSpec/Language/WhenWords.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <utility>

namespace ostrin::engine {
namespace {

using namespace fakes;
using namespace std::chrono_literals;

// A health record holding the points the test gives, whatever span is asked;
// it keeps the spans it was asked for.
class HeldRecord final : public HealthRecordReading {
 public:
  std::vector<HealthPoint> points(Date from, Date to) override {
    asked.emplace_back(from, to);
    return held;
  }
  std::optional<Date> firstDate() override { return first; }

  std::vector<HealthPoint> held;
  std::optional<Date> first;
  std::vector<std::pair<Date, Date>> asked;
};

// Vitals that only hand out the record they were given; the run reads the
// Mac through its mac_status step, never through these.
class RecordOnlyVitals final : public VitalsProviding {
 public:
  explicit RecordOnlyVitals(std::shared_ptr<HealthRecordReading> record) : record_(std::move(record)) {}
  VitalsSnapshot snapshot() override { return calmMac(); }
  std::unique_ptr<VitalsStream> subscribe(std::chrono::nanoseconds, bool) override { return nullptr; }
  std::vector<VitalsSample> recentSamples() override { return {}; }
  std::shared_ptr<HealthRecordReading> healthRecord() override { return record_; }

 private:
  std::shared_ptr<HealthRecordReading> record_;
};

// balance_load as the report meets it: it says whether a pass would help and
// keeps the readings it was asked about.
class LoadAssessingTool final : public SpecTool, public AssessesLoad {
 public:
  explicit LoadAssessingTool(bool wouldHelp)
      : SpecTool(specNamed("balance_load", {}, {.domain = "system", .tier = RiskTier::reversibleWrite})),
        wouldHelp_(wouldHelp) {}
  bool assessLoad(const VitalsSnapshot& now) override {
    assessed.push_back(now);
    return wouldHelp_;
  }

  std::vector<VitalsSnapshot> assessed;

 private:
  bool wouldHelp_;
};

// mac_status showing the reading given.
std::shared_ptr<PlannedTool> statusShowing(VitalsSnapshot now) {
  auto status = std::make_shared<PlannedTool>(specNamed("mac_status", {}, {.domain = "system"}));
  status->running = [now](const ToolCall&, const ToolContext&) {
    ToolResult result;
    result.digest = "Read the Mac.";
    result.rich = RichResult{RichResult::Mac{MacReading{now, {}}}};
    return result;
  };
  return status;
}

struct Reported {
  Outcome outcome;
  std::string spoken;
  std::optional<ReplyOffer> offer;
  std::vector<std::string> purposes;
};

// One planned run that shows the reading and ends in the report.
Reported reportOn(const std::string& request, const VitalsSnapshot& now, std::vector<std::shared_ptr<Tool>> others,
                  std::shared_ptr<VitalsProviding> vitals) {
  DriverHarness run({planned({"mac_status"})}, request);
  const auto status = statusShowing(now);
  run.parts.tools = {status};
  for (auto& tool : others) run.parts.tools.push_back(std::move(tool));
  run.parts.vitals = std::move(vitals);
  auto& driver = run.driver();
  const Outcome outcome = runPlannedTask(driver, request, routeFor("mac_status"), "system", {status});
  return {outcome, driver.spoken, driver.offer, run.model->purposes()};
}

HealthPoint pointCovering(double seconds) {
  HealthPoint point;
  point.start = std::chrono::system_clock::now() - 50min;
  point.seconds = seconds;
  point.cpu = 0.2;
  point.cpuPeak = 0.25;
  point.memory = 0.5;
  point.memoryPeak = 0.5;
  return point;
}

const ReplyOffer balanceOffer{"Balance the Load", "balance the load on my Mac", {}, {}, {}, {}};

TEST(MacReport, ThePastIsAnsweredFromTheHealthRecord) {
  const std::string lastHour = "was my mac slow in the last hour";
  const std::string yesterday = "was my mac slow yesterday afternoon";
  const std::string now = slowAnswer(calmMac());
  const std::string nothingLastHour =
      "Ostrin has no record of your Mac over the past hour: it keeps one only while it is open.";
  const Date first = std::chrono::system_clock::now() - 30min;
  const std::string since = WhenWords{LookUp::currentTimeZone(), Locale{"en_US"}}.dateTime(first, false);
  struct Case {
    std::string request;
    std::vector<HealthPoint> held;
    std::optional<Date> first;
    std::string spoken;
  };
  const Case cases[] = {
      // A span up to now that the record does not cover still tells how the Mac is doing.
      {lastHour, {}, std::nullopt, now + " " + nothingLastHour},
      {lastHour, {pointCovering(0)}, std::nullopt, now + " " + nothingLastHour},
      {lastHour, {}, first,
       now + " Ostrin has no record of your Mac over the past hour: it keeps one only while it is open, and its "
             "record begins " + since + "."},
      {lastHour, {pointCovering(3500)}, std::nullopt,
       "Not much was slowing it: over the past hour the processor averaged 20% busy."},
      {yesterday, {}, std::nullopt,
       "Ostrin has no record of your Mac yesterday afternoon: it keeps one only while it is open."},
  };
  for (const auto& c : cases) {
    const auto record = std::make_shared<HeldRecord>();
    record->held = c.held;
    record->first = c.first;
    const auto reported = reportOn(c.request, calmMac(), {}, std::make_shared<RecordOnlyVitals>(record));
    EXPECT_EQ(reported.spoken, c.spoken) << c.request;
    EXPECT_EQ(reported.outcome, Outcome::answered) << c.request;
    EXPECT_EQ(reported.purposes, std::vector<std::string>{"plan"}) << c.request;
    EXPECT_EQ(reported.offer, std::nullopt) << c.request;
    ASSERT_EQ(record->asked.size(), 1u) << c.request;
    EXPECT_LT(record->asked[0].first, record->asked[0].second) << c.request;
    if (c.request == lastHour) {
      EXPECT_EQ(record->asked[0].second - record->asked[0].first, 1h) << c.request;
    }
  }
}

TEST(MacReport, WithoutAHealthRecordThePastGoesToTheAnswerAboutNow) {
  const std::string request = "was my mac slow yesterday afternoon";
  const std::shared_ptr<VitalsProviding> withoutRecord = std::make_shared<RecordOnlyVitals>(nullptr);
  for (const auto& vitals : {std::shared_ptr<VitalsProviding>{}, withoutRecord}) {
    const auto reported = reportOn(request, calmMac(), {}, vitals);
    EXPECT_EQ(reported.spoken, slowAnswer(calmMac()));
    EXPECT_EQ(reported.outcome, Outcome::answered);
  }
  // A question about now never reads the record.
  const auto record = std::make_shared<HeldRecord>();
  const auto reported = reportOn("why is my mac slow", calmMac(), {}, std::make_shared<RecordOnlyVitals>(record));
  EXPECT_EQ(reported.spoken, slowAnswer(calmMac()));
  EXPECT_TRUE(record->asked.empty());
}

// Memory under critical pressure, which balancing would ease.
VitalsSnapshot pressedMac() {
  VitalsSnapshot snapshot = calmMac();
  snapshot.memory.pressure = VitalsSnapshot::Pressure::critical;
  snapshot.memory.usedBytes = 15 * gibibyte;
  return snapshot;
}

TEST(MacReport, BalancingIsOfferedWhereItWouldHelp) {
  const std::string slow = "why is my mac slow";
  const std::string score = "what is my mac's health score";
  const std::string slowSentence = " I can balance the load for you, so the app in front stays smooth.";
  const std::string scoreSentence = " Balancing the load would raise it, and I can do that for you.";
  struct Case {
    std::string request;
    VitalsSnapshot now;
    // Whether there is a balance_load that can assess the load, and what it says.
    std::optional<bool> assesses;
    bool offered;
    std::string sentence;
    // Whether the tool is asked at all.
    bool asked;
  };
  const Case cases[] = {
      {slow, calmMac(), true, true, slowSentence, true},
      {slow, pressedMac(), false, false, "", true},
      {slow, calmMac(), std::nullopt, false, "", false},
      {score, pressedMac(), true, true, scoreSentence, true},
      {score, pressedMac(), false, false, "", true},
      // Nothing balancing could fix lowers the score.
      {score, calmMac(), true, false, "", false},
      {"how much memory is my mac using", pressedMac(), true, false, "", false},
  };
  for (const auto& c : cases) {
    std::vector<std::shared_ptr<Tool>> others;
    std::shared_ptr<LoadAssessingTool> balancer;
    if (c.assesses) {
      balancer = std::make_shared<LoadAssessingTool>(*c.assesses);
      others.push_back(balancer);
    }
    const auto reported = reportOn(c.request, c.now, others, nullptr);
    const auto said = macStateAnswer(c.request, c.now, {}, false, false);
    ASSERT_TRUE(said) << c.request;
    EXPECT_EQ(reported.spoken, *said + c.sentence) << c.request;
    EXPECT_EQ(reported.offer, c.offered ? std::optional<ReplyOffer>(balanceOffer) : std::nullopt) << c.request;
    if (balancer) {
      EXPECT_EQ(balancer->assessed, c.asked ? std::vector<VitalsSnapshot>{c.now} : std::vector<VitalsSnapshot>{})
          << c.request;
    }
  }
}

TEST(MacReport, ABalanceLoadThatCannotAssessAddsNothing) {
  const auto plain = toolNamed("balance_load", {}, {.domain = "system", .tier = RiskTier::reversibleWrite});
  const auto reported = reportOn("why is my mac slow", pressedMac(), {plain}, nullptr);
  EXPECT_EQ(reported.spoken, slowAnswer(pressedMac()));
  EXPECT_EQ(reported.offer, std::nullopt);
}

TEST(MacReport, TheKeepAwakeOfferLeavesNoRoomForBalancing) {
  VitalsSnapshot now = pressedMac();
  VitalsSnapshot::Awake::Holder zoom;
  zoom.name = "Zoom";
  zoom.isApp = true;
  zoom.reasons = {"In a call"};
  now.awake = VitalsSnapshot::Awake{{zoom}, 10, std::nullopt};
  const auto balancer = std::make_shared<LoadAssessingTool>(true);
  const auto quit = toolNamed("quit_app", {}, {.domain = "apps", .tier = RiskTier::reversibleWrite});
  const std::string request = "why won't my mac sleep";
  const auto reported = reportOn(request, now, {balancer, quit}, nullptr);
  EXPECT_EQ(reported.offer, (ReplyOffer{"Quit Zoom", "quit Zoom", {}, {}, {}, {}}));
  EXPECT_EQ(reported.spoken.find("balance"), std::string::npos) << reported.spoken;
  EXPECT_NE(reported.spoken.find("I can quit Zoom for you."), std::string::npos) << reported.spoken;
  EXPECT_TRUE(balancer->assessed.empty());
}

}  // namespace
}  // namespace ostrin::engine
