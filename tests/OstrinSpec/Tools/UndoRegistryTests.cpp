#include "OstrinSpec/Tools/UndoRegistry.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace ostrin {
namespace {

UndoStep fileStep(const std::string& path) {
  return {UndoStep::Remove{path}};
}

UndoStep domainStep(const std::string& domain, const std::string& id) {
  return {UndoStep::Domain{{domain, "Put back " + id + ".", JSONValue::object({{"id", id}})}}};
}

// The name a test gives a step: the path of a file step, the id of a domain step.
std::string nameOf(const UndoStep& step) {
  if (const auto* remove = step.as<UndoStep::Remove>()) return remove->path;
  return *step.as<UndoStep::Domain>()->undo.payload.member("id")->stringValue();
}

// Records every run it is handed (by step names) into a shared log, puts
// each step back as a change whose path is the step's name, and, when asked
// to, leaves the first step of each run undone.
class RecordingReplayer : public UndoReplaying {
 public:
  RecordingReplayer(std::string label, std::shared_ptr<std::vector<std::string>> log, bool leavesFirst = false)
      : label_(std::move(label)), log_(std::move(log)), leavesFirst_(leavesFirst) {}

  UndoReport replay(const std::vector<UndoStep>& steps, const Scope&, const Progress& progress) override {
    std::string entry = label_ + ":";
    UndoReport report;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      entry += " " + nameOf(steps[i]);
      if (progress) progress(i, leavesFirst_ && i == 0 ? StepState::left : StepState::finished);
      if (leavesFirst_ && i == 0) {
        report.remaining.push_back(steps[i]);
        report.failures.push_back(nameOf(steps[i]) + " could not be put back.");
      } else {
        report.restored.push_back(Change{UUID(), Change::Kind::created, nameOf(steps[i]), std::nullopt, "",
                                         std::nullopt, std::nullopt, std::nullopt});
      }
    }
    log_->push_back(entry);
    return report;
  }

 private:
  std::string label_;
  std::shared_ptr<std::vector<std::string>> log_;
  bool leavesFirst_;
};

std::vector<std::string> pathsOf(const std::vector<Change>& changes) {
  std::vector<std::string> paths;
  for (const auto& change : changes) paths.push_back(change.path);
  return paths;
}

std::vector<std::string> namesOf(const std::vector<UndoStep>& steps) {
  std::vector<std::string> names;
  for (const auto& step : steps) names.push_back(nameOf(step));
  return names;
}

TEST(UndoRegistry, ReplaysRunsOfOneDomainFromTheLastBackwards) {
  const Scope scope("/h", {"/h/Documents"}, {}, "/s/Holding");
  const std::string missing = "Nothing in this copy of Ostrin can put back a change to mail.";
  struct Case {
    const char* name;
    std::vector<UndoStep> steps;
    bool calendarLeavesFirst;
    std::vector<std::string> log;
    std::vector<std::string> restored;
    std::vector<std::string> remaining;
    std::vector<std::string> failures;
  };
  const Case cases[] = {
      {"no steps", {}, false, {}, {}, {}, {}},
      {"file, file, calendar, calendar, file",
       {fileStep("/f1"), fileStep("/f2"), domainStep("calendar", "c1"), domainStep("calendar", "c2"), fileStep("/f3")},
       false,
       {"files: /f3", "calendar: c1 c2", "files: /f1 /f2"},
       {"/f3", "c1", "c2", "/f1", "/f2"},
       {},
       {}},
      {"calendar, notes, calendar",
       {domainStep("calendar", "c1"), domainStep("notes", "n1"), domainStep("calendar", "c2")},
       false,
       {"calendar: c2", "notes: n1", "calendar: c1"},
       {"c2", "n1", "c1"},
       {},
       {}},
      {"a domain nobody replays",
       {fileStep("/f1"), domainStep("mail", "m1"), domainStep("mail", "m2")},
       false,
       {"files: /f1"},
       {"/f1"},
       {"m1", "m2"},
       {missing, missing}},
      {"the earliest run leaves its first step",
       {domainStep("calendar", "c1"), domainStep("calendar", "c2"), fileStep("/f1"), domainStep("mail", "m1")},
       true,
       {"files: /f1", "calendar: c1 c2"},
       {"/f1", "c2"},
       {"c1", "m1"},
       {"c1 could not be put back.", missing}},
  };
  for (const auto& c : cases) {
    const auto log = std::make_shared<std::vector<std::string>>();
    UndoRegistry registry({{"calendar", std::make_shared<RecordingReplayer>("calendar", log, c.calendarLeavesFirst)},
                           {"notes", std::make_shared<RecordingReplayer>("notes", log)}},
                          std::make_shared<RecordingReplayer>("files", log));
    const UndoReport report = registry.replay(c.steps, scope);
    EXPECT_EQ(*log, c.log) << c.name;
    EXPECT_EQ(pathsOf(report.restored), c.restored) << c.name;
    EXPECT_EQ(namesOf(report.remaining), c.remaining) << c.name;
    EXPECT_EQ(report.failures, c.failures) << c.name;
  }
}

TEST(UndoRegistry, TellsOfEachStepByItsPlaceInTheWholeList) {
  const auto log = std::make_shared<std::vector<std::string>>();
  UndoRegistry registry({{"calendar", std::make_shared<RecordingReplayer>("calendar", log, true)}},
                        std::make_shared<RecordingReplayer>("files", log));
  std::vector<std::string> told;
  registry.replay({fileStep("/f1"), domainStep("calendar", "c1"), domainStep("calendar", "c2"), fileStep("/f2")},
                  Scope("/h", {"/h/Documents"}, {}, "/s/Holding"),
                  [&](std::size_t step, UndoReplaying::StepState state) {
                    told.push_back(std::to_string(step) + (state == UndoReplaying::StepState::left ? " left" : " done"));
                  });
  EXPECT_EQ(told, (std::vector<std::string>{"3 done", "1 left", "2 done", "0 done"}));
}

}  // namespace
}  // namespace ostrin
