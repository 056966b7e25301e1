#include "FilePlanRuns.hpp"

#include "OstrinEngine/Judgement/PlanRun.hpp"
#include "OstrinEngine/Judgement/RenameByDate.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace ostrin::engine {
namespace {

using namespace fakes;
using namespace fileplans;

using Act = ReadTask::Act;

ReadTask planRunTask(Act act) {
  ReadTask task;
  task.act = act;
  task.items = ItemWords{};
  return task;
}

SelectedFile planRunFound(const FilePlanRun& run, const std::string& relative) {
  SelectedFile file;
  file.path = run.path(relative);
  file.name = std::filesystem::path(relative).filename().string();
  return file;
}

// One task acting on the files found for it with the one step given.
FilePlan onePlanOf(const FilePlanRun& run, Act act, const std::vector<std::string>& found, Compiled step) {
  FilePlan plan;
  plan.reading.tasks = {planRunTask(act)};
  for (const auto& item : found) plan.found[0].push_back(planRunFound(run, item));
  plan.compiled = {std::move(step)};
  return plan;
}

struct PlanRunEnd {
  std::optional<Outcome> outcome;
  std::optional<Halt> halt;
  std::optional<Stop> stop;
};

// Routed with caution, so that even a move of files the request names is asked about.
PlanRunEnd runPlanOf(FilePlanRun& run, const FilePlan& plan) {
  PlanRunEnd end;
  try {
    end.outcome = runFilePlanSteps(run.run.driver(), plan, routeFor("organize_files", true));
  } catch (const Halt& halt) {
    end.halt = halt;
  } catch (const Stop& stop) {
    end.stop = stop;
  }
  return end;
}

class FilePlanRunTest : public testing::Test {
 protected:
  void SetUp() override {
    run.file("Downloads/report.pdf", "quarterly figures");
    run.file("Downloads/Tax 2024.pdf", "tax");
    run.file("Downloads/holiday.jpg", "sea");
    before = run.tree();
  }

  FilePlanRun run;
  std::map<std::string, std::string> before;
};

TEST_F(FilePlanRunTest, MovesAfterOneApprovalAnswersAndUndoGivesTheExactTreeBack) {
  const FilePlan plan = onePlanOf(run, Act::move, {"Downloads/report.pdf", "Downloads/Tax 2024.pdf"},
                                  run.moveStep({"Downloads/report.pdf", "Downloads/Tax 2024.pdf"}, "Documents"));
  Watcher answerer(run.run, {true});
  const auto end = runPlanOf(run, plan);
  const auto events = answerer.events();

  ASSERT_EQ(end.outcome, Outcome::completed);
  EXPECT_EQ(run.run.driver().spoken, "Moved report.pdf and Tax 2024.pdf to Documents.");
  EXPECT_EQ(eventsOf<EngineEvent::Kind::ApprovalRequested>(events).size(), 1u);
  auto after = before;
  after.erase("Downloads/report.pdf");
  after.erase("Downloads/Tax 2024.pdf");
  after["Documents/report.pdf"] = "quarterly figures";
  after["Documents/Tax 2024.pdf"] = "tax";
  EXPECT_EQ(run.tree(), after);

  // The events of one approved plan, in the order the person sees them.
  std::vector<std::string> order;
  for (const auto& event : events) {
    const std::string kind = kindName(event);
    // However often the tool tells of its progress, once is enough here.
    if (kind == "answerDelta" || (kind == "stepProgress" && !order.empty() && order.back() == kind)) continue;
    if (const auto* phase = event.kind.as<EngineEvent::Kind::PhaseEntered>()) {
      order.push_back(kind + ":" + std::string(toString(phase->phase)));
    } else {
      order.push_back(kind);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"phaseEntered:gate", "decided", "approvalRequested", "approvalResolved",
                                             "phaseEntered:act", "stepStarted", "stepProgress", "stepFinished",
                                             "verified", "verified", "phaseEntered:verify", "verified", "verified",
                                             "phaseEntered:compose"}));

  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST_F(FilePlanRunTest, ANoOrNobodyToSayYesChangesNothing) {
  {
    const FilePlan plan = onePlanOf(run, Act::move, {"Downloads/report.pdf"},
                                    run.moveStep({"Downloads/report.pdf"}, "Documents"));
    Watcher answerer(run.run, {false});
    const auto end = runPlanOf(run, plan);
    answerer.events();
    ASSERT_TRUE(end.stop);
    EXPECT_EQ(*end.stop, Stop::declined("You said no, so nothing was changed."));
    EXPECT_TRUE(run.run.driver().saidNo);
    EXPECT_EQ(run.tree(), before);
  }
  FilePlanRun unattended("move the PDFs in Downloads to Documents",
                         RunOrigin{Initiator{Initiator::Routine{UUID::random(), "Every Friday"}}, std::nullopt,
                                   std::nullopt});
  unattended.file("Downloads/report.pdf", "quarterly figures");
  const auto unattendedBefore = unattended.tree();
  const FilePlan plan = onePlanOf(unattended, Act::setAside, {"Downloads/report.pdf"},
                                  unattended.trashStep({"Downloads/report.pdf"}));
  const auto end = runPlanOf(unattended, plan);
  const auto events = unattended.run.events();
  ASSERT_TRUE(end.stop);
  ASSERT_TRUE(end.stop->is<Stop::Declined>());
  EXPECT_TRUE(end.stop->as<Stop::Declined>()->text.starts_with("Left undone: nobody was at the Mac to say yes to"));
  EXPECT_TRUE(eventsOf<EngineEvent::Kind::ApprovalRequested>(events).empty());
  EXPECT_EQ(refusals(events), std::vector<std::string>{"nobody-there"});
  EXPECT_EQ(unattended.tree(), unattendedBefore);
}

TEST_F(FilePlanRunTest, ANameTakenAtTheDestinationStopsThePlanBeforeAnythingIsAsked) {
  run.file("Documents/report.pdf", "last year's figures");
  const auto withClash = run.tree();
  const FilePlan plan = onePlanOf(run, Act::move, {"Downloads/report.pdf"},
                                  run.moveStep({"Downloads/report.pdf"}, "Documents"));
  const auto end = runPlanOf(run, plan);
  ASSERT_TRUE(end.halt);
  EXPECT_EQ(end.halt->outcome, Outcome::unable);
  EXPECT_TRUE(end.halt->text.starts_with("Nothing was changed: ")) << end.halt->text;
  EXPECT_TRUE(eventsOf<EngineEvent::Kind::ApprovalRequested>(run.run.events()).empty());
  EXPECT_EQ(run.tree(), withClash);
}

TEST_F(FilePlanRunTest, AFilePutInTheApprovedOnesPlaceIsNotActedOn) {
  const FilePlan plan = onePlanOf(run, Act::move, {"Downloads/report.pdf"},
                                  run.moveStep({"Downloads/report.pdf"}, "Documents"));
  // Same name, same size, another file: only its device and inode tell. It
  // is made before the first one goes, so it cannot take over its inode.
  Watcher answerer(run.run, {true}, [&] {
    run.file("Downloads/incoming", "QUARTERLY FIGURES");
    std::filesystem::rename(run.path("Downloads/incoming"), run.path("Downloads/report.pdf"));
  });
  const auto end = runPlanOf(run, plan);
  const auto events = answerer.events();
  ASSERT_TRUE(end.halt);
  EXPECT_EQ(end.halt->outcome, Outcome::unable);
  EXPECT_EQ(end.halt->text,
            "The files changed while Ostrin worked, so this step was not done: it would no longer do exactly what "
            "was shown. Nothing was changed.");
  EXPECT_EQ(refusals(events), std::vector<std::string>{"changed-since-approval"});
  EXPECT_EQ(contentsOf(run.path("Downloads/report.pdf")), "QUARTERLY FIGURES");
  EXPECT_FALSE(std::filesystem::exists(run.path("Documents/report.pdf")));
}

TEST_F(FilePlanRunTest, TrashesAfterAskingAndUndoBringsItBack) {
  const FilePlan plan = onePlanOf(run, Act::setAside, {"Downloads/holiday.jpg"},
                                  run.trashStep({"Downloads/holiday.jpg"}));
  Watcher answerer(run.run, {true});
  const auto end = runPlanOf(run, plan);
  const auto events = answerer.events();
  ASSERT_EQ(end.outcome, Outcome::completed);
  EXPECT_EQ(run.run.driver().spoken, "Moved holiday.jpg to the Trash. Undo puts it back.");
  const auto asked = eventsOf<EngineEvent::Kind::ApprovalRequested>(events);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().request.tier, RiskTier::destructive);
  EXPECT_FALSE(std::filesystem::exists(run.path("Downloads/holiday.jpg")));
  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST_F(FilePlanRunTest, RenamesByDateAfterTheMoveAndUndoPutsEveryNameBack) {
  using namespace std::chrono;
  const auto may1 = sys_days{year{2024} / May / 1} + hours{10} + minutes{22} + seconds{3};
  for (const char* name : {"Downloads/report.pdf", "Downloads/Tax 2024.pdf"}) {
    std::filesystem::last_write_time(run.path(name), std::filesystem::file_time_type::clock::from_sys(may1));
  }
  before = run.tree();
  FilePlan plan = onePlanOf(run, Act::move, {"Downloads/report.pdf", "Downloads/Tax 2024.pdf"},
                            run.moveStep({"Downloads/report.pdf", "Downloads/Tax 2024.pdf"}, "Documents"));
  plan = renameByDate(run.rename, std::move(plan), TimeZone{"UTC"});
  ASSERT_EQ(plan.compiled.size(), 3u);
  Watcher answerer(run.run, {true});
  const auto end = runPlanOf(run, plan);
  answerer.events();
  ASSERT_EQ(end.outcome, Outcome::completed);
  EXPECT_EQ(contentsOf(run.path("Documents/2024-05-01 10.22.03.pdf")), "quarterly figures");
  EXPECT_EQ(contentsOf(run.path("Documents/2024-05-01 10.22.03 2.pdf")), "tax");
  EXPECT_NE(run.run.driver().spoken.find(
                "Named them by its date: 2024-05-01 10.22.03.pdf and 2024-05-01 10.22.03 2.pdf. Undo puts every name "
                "back."),
            std::string::npos)
      << run.run.driver().spoken;
  run.undo();
  EXPECT_EQ(run.tree(), before);
}

TEST_F(FilePlanRunTest, APlanWithoutStepsIsReportedWithoutAsking) {
  FilePlan plan;
  plan.reading.tasks = {planRunTask(Act::find)};
  plan.found[0] = {planRunFound(run, "Downloads/report.pdf")};
  const auto end = runPlanOf(run, plan);
  ASSERT_EQ(end.outcome, Outcome::answered);
  EXPECT_EQ(run.run.driver().spoken, "report.pdf, in Downloads.");
  EXPECT_TRUE(eventsOf<EngineEvent::Kind::Decided>(run.run.events()).empty());
}

}  // namespace
}  // namespace ostrin::engine
