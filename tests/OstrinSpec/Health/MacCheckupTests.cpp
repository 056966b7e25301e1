#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Health/MacCheckup.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace ostrin {
namespace {

CheckupFinding findingOf(CheckupStatus status) {
  return CheckupFinding{"f", CheckupArea::memory, status, "t", "d", "w", std::nullopt};
}

TEST(MacCheckup, TheSummaryCountsWhatNeedsAttentionElseWhatIsWorthALook) {
  struct SummaryCase {
    int attention;
    int others;
    std::string summary;
  };
  const std::vector<SummaryCase> cases{
      {2, 5, "2 things need your attention."},
      {1, 3, "One thing needs your attention."},
      {0, 1, "Your Mac is fine. One thing is worth a look."},
      {0, 4, "Your Mac is fine. 4 things are worth a look."},
      {0, 0, "Your Mac is in good shape."},
  };
  for (const auto& c : cases) {
    MacCheckup checkup;
    for (int i = 0; i < c.others; ++i) checkup.findings.push_back(findingOf(CheckupStatus::note));
    for (int i = 0; i < c.attention; ++i) checkup.findings.push_back(findingOf(CheckupStatus::attention));
    EXPECT_EQ(checkup.summary(), c.summary);
  }
}

TEST(MacCheckup, TheSectionOfAnAreaIsItsFirstAndTheGradeFollowsTheScore) {
  MacCheckup checkup;
  checkup.sections = {{CheckupArea::memory, "first", CheckupStatus::good, {}, {}, {}},
                      {CheckupArea::memory, "second", CheckupStatus::note, {}, {}, {}}};
  EXPECT_EQ(checkup.section(CheckupArea::memory)->verdict, "first");
  EXPECT_FALSE(checkup.section(CheckupArea::storage));

  using Grade = HealthScore::Grade;
  for (const auto& [value, grade] : std::vector<std::pair<std::int64_t, Grade>>{
           {90, Grade::excellent}, {89, Grade::good}, {75, Grade::good}, {74, Grade::fair}, {50, Grade::fair},
           {49, Grade::poor}}) {
    EXPECT_EQ((CheckupScore{value, {}}.grade()), grade) << value;
  }
  EXPECT_LT(CheckupStatus::good, CheckupStatus::unknown);
  EXPECT_LT(CheckupStatus::unknown, CheckupStatus::note);
  EXPECT_LT(CheckupStatus::note, CheckupStatus::attention);
  EXPECT_EQ(title(CheckupStatus::unknown), "Not readable");
  EXPECT_EQ(title(CheckupArea::system), "This Mac");
  EXPECT_EQ(symbolName(CheckupArea::energy), "moon.zzz");
}

TEST(CheckupAction, TitlesSymbolsAndJSONFollowTheCaseAndItsPayload) {
  struct ActionCase {
    CheckupAction action;
    std::string title;
    std::string symbol;
    std::string json;
  };
  const std::vector<ActionCase> cases{
      {{CheckupAction::OpenSettings{"settings://power", "Battery"}}, "Open Battery", "gearshape",
       R"({"openSettings":{"address":"settings://power","pane":"Battery"}})"},
      {{CheckupAction::Quit{412, "Safari"}}, "Quit Safari", "xmark.circle", R"({"quit":{"pid":412,"name":"Safari"}})"},
      {{CheckupAction::Reveal{"/tmp/x"}}, "Show in Finder", "folder", R"({"reveal":{"path":"/tmp/x"}})"},
      {{CheckupAction::Restart{}}, "Restart…", "restart", R"({"restart":{}})"},
      {{CheckupAction::TurnOffLaunchAgent{"/a.desktop", "A"}}, "Turn Off…", "power",
       R"({"turnOffLaunchAgent":{"path":"/a.desktop","name":"A"}})"},
      {{CheckupAction::CleanUp{}}, "Clean Up", "sparkles", R"({"cleanUp":{}})"},
      {{CheckupAction::ShowStorage{}}, "Show Storage", "internaldrive", R"({"showStorage":{}})"},
      {{CheckupAction::ShowActivity{ActivityTab::memory}}, "Show Memory", "chart.bar.xaxis",
       R"({"showActivity":{"_0":"memory"}})"},
      {{CheckupAction::BalanceLoad{}}, "Balance the Load", "scalemass", R"({"balanceLoad":{}})"},
  };
  std::unordered_set<std::size_t> hashes;
  for (const auto& c : cases) {
    EXPECT_EQ(c.action.title(), c.title);
    EXPECT_EQ(c.action.symbolName(), c.symbol);
    EXPECT_EQ(encodedText(c.action), c.json);
    EXPECT_EQ(decodedFromText<CheckupAction>(c.json), c.action);
    hashes.insert(std::hash<CheckupAction>{}(c.action));
  }
  EXPECT_EQ(hashes.size(), cases.size());
  try {
    decodedFromText<CheckupAction>(R"({"restart":{},"cleanUp":{}})");
    FAIL() << "two keys read";
  } catch (const CodingError& error) {
    EXPECT_NE(std::string(error.what()).find("Invalid number of keys found, expected one."), std::string::npos);
  }
  EXPECT_THROW(decodedFromText<CheckupAction>(R"({"quit":{"pid":1}})"), CodingError);
}

TEST(CheckupReading, LeavesOutAbsentKeysWritesItsStatusAsANumberAndNeedsEveryOtherKey) {
  const CheckupReading reading{"disk", "Disk", "20 GB free", "Plenty", std::nullopt, CheckupStatus::note,
                               "statvfs", std::nullopt, false};
  const std::string text = encodedText(reading);
  const JSONValue written = JSONValue::parse(text);
  EXPECT_EQ(written.objectValue()->size(), 7U);
  EXPECT_EQ(written.member("status")->numberValue(), 2);
  EXPECT_EQ(decodedFromText<CheckupReading>(text), reading);
  JSONValue::Object members = *written.objectValue();
  members.erase("pending");
  EXPECT_THROW(decoded<CheckupReading>(JSONValue(members)), CodingError);
  members = *written.objectValue();
  members["status"] = JSONValue(4.0);
  EXPECT_THROW(decoded<CheckupReading>(JSONValue(members)), CodingError);
}

TEST(MacCheckup, AWholeCheckupReadsBackEqual) {
  MacCheckup checkup;
  checkup.read = *dateFromISOText("2026-03-02T09:00:00Z");
  checkup.sections.push_back({CheckupArea::stability, "No crashes.", CheckupStatus::good,
                              {{"crashes", "Crashes", "0", "None", "why", CheckupStatus::good, "/var/crash",
                                CheckupAction{CheckupAction::Reveal{"/var/crash"}}, true}},
                              "By app",
                              {{"item", "App", "crashed", 3, CheckupStatus::attention, "/var/crash/a.crash",
                                std::nullopt}}});
  checkup.findings.push_back(findingOf(CheckupStatus::attention));
  checkup.score = CheckupScore::of({{CheckupArea::stability, 4, 10, "Some apps crashed."}});
  EXPECT_EQ(decodedFromText<MacCheckup>(encodedText(checkup)), checkup);
  EXPECT_EQ(checkup.score.value, 96);
  EXPECT_THROW(decodedFromText<CheckupSection>(
                   R"({"area":"moon","verdict":"v","status":0,"readings":[],"items":[]})"),
               CodingError);
}

}  // namespace
}  // namespace ostrin
