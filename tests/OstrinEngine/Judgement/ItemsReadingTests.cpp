#include "JudgementFixtures.hpp"

#include "OstrinEngine/Judgement/ChoiceQuestions.hpp"
#include "OstrinEngine/Judgement/ItemsReading.hpp"
#include "OstrinSpec/Decisions/DecisionModel.hpp"
#include "OstrinSpec/Decisions/FileQuestions.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace ostrin::engine {
namespace {

using ReadingAct = ReadTask::Act;
using ReadingKind = EngineEvent::Kind;

ChoiceQuestion questionWith(std::string id, std::size_t options) {
  ChoiceQuestion question{std::move(id), "Which?", {}};
  for (std::size_t i = 0; i < options; ++i) question.options.push_back({"o" + std::to_string(i), "criterion"});
  return question;
}

std::vector<DecisionRecord> decisionsOf(const std::vector<EngineEvent>& events) {
  std::vector<DecisionRecord> records;
  for (const auto& event : events)
    if (const auto* decided = event.kind.as<ReadingKind::Decided>()) records.push_back(decided->record);
  return records;
}

// Answers from a table by question id, with the confidence and source set.
class TableDecisionModel final : public DecisionModel {
 public:
  std::map<std::string, Decided> answers;
  std::optional<ModelError> failure;
  std::string name() const override { return "table"; }
  std::map<std::string, Decided> decide(std::string_view, const std::vector<Question>&, std::stop_token) override {
    if (failure) throw *failure;
    return answers;
  }
};

Decided choice(std::string name, double confidence, DecisionRecord::Source source = DecisionRecord::Source::model) {
  return {Answer{ChoiceAnswer{std::move(name), {}, confidence}}, source, 5};
}

TEST(ChoiceQuestions, TheLanguageModelsOneAnswerIsWeighedByHowManyOptionsItHad) {
  struct OptionsCase {
    std::size_t options;
    double confidence;
    std::optional<Verdict> verdict;
  } cases[] = {{1, 1.0, Verdict::act},          {2, 0.32, Verdict::escalate}, {3, 0.49, Verdict::confirm},
               {4, 0.5467, Verdict::confirm}, {7, 0.6033, Verdict::act}};
  for (const auto& c : cases) {
    JudgementRun run("move them", {}, {ScriptedModel::value(JSONValue::object({{"q", "o0"}}))});
    const auto result = askChoiceQuestions(run.driver(), {questionWith("q", c.options)}, "context");
    const auto records = decisionsOf(run.harness.events());
    ASSERT_EQ(records.size(), 1u) << c.options;
    EXPECT_NEAR(records[0].confidence, c.confidence, 0.005) << c.options;
    EXPECT_EQ(records[0].verdict, c.verdict);
    EXPECT_EQ(result.contains("q"), c.verdict != Verdict::escalate) << c.options;
  }
  const auto request = decisionPrompt(questionWith("q", 2), "the words");
  EXPECT_EQ(request.purpose, "decide q");
  EXPECT_EQ(request.instructions,
            "Which?\n\nOptions:\n- o0: criterion\n- o1: criterion\n\nAnswer with the one option that fits best.");
  EXPECT_EQ(request.prompt, "the words");
  EXPECT_EQ(request.options.maximumResponseTokens, 60);
}

TEST(ChoiceQuestions, AnswersThatNameNoOptionAreLeftOutAndAPromptTooLargeIsSentShorter) {
  JudgementRun run("move them", {},
                   {ScriptedModel::value(JSONValue::object({{"q", "O0"}})),
                    ScriptedModel::failing(ModelError::contextExceeded(10, 20)),
                    ScriptedModel::value(JSONValue::object({{"r", "o1"}}))});
  const auto result =
      askChoiceQuestions(run.driver(), {questionWith("q", 7), questionWith("r", 7)}, "a long context of words");
  EXPECT_EQ(result, (std::map<std::string, std::string>{{"r", "o1"}}));
  const auto events = run.harness.events();
  EXPECT_EQ(decisionsOf(events).size(), 1u);
  const auto requests = run.harness.model->requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_LT(requests[2].prompt.size(), requests[1].prompt.size());

  JudgementRun failing("move them", {},
                       {ScriptedModel::failing(ModelError::contextExceeded(10, 20)),
                        ScriptedModel::failing(ModelError::contextExceeded(10, 20))});
  EXPECT_THROW(askChoiceQuestions(failing.driver(), {questionWith("q", 3)}, "context"), Stop);
}

TEST(ChoiceQuestions, TheDecisionModelsAnswersPassTheGateAndOnlyModelAnswersCount) {
  JudgementRun run;
  auto model = std::make_shared<TableDecisionModel>();
  model->answers = {{"a", choice("o1", 0.9)}, {"b", choice("o0", 0.2)}, {"c", choice("o2", 0.5, DecisionRecord::Source::rule)},
                    {"d", Decided{Answer{ScoreAnswer{}}, DecisionRecord::Source::model, 1}}};
  run.harness.parts.decisions = model;
  const auto calls = run.driver().modelCalls;
  const auto result = askChoiceQuestions(
      run.driver(), {questionWith("a", 3), questionWith("b", 3), questionWith("c", 3), questionWith("d", 3)}, "context");
  EXPECT_EQ(result, (std::map<std::string, std::string>{{"a", "o1"}, {"c", "o2"}}));
  EXPECT_EQ(run.driver().modelCalls, calls + 2);
  const auto records = decisionsOf(run.harness.events());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].verdict, Verdict::escalate);
  EXPECT_EQ(records[2].source, DecisionRecord::Source::rule);

  model->failure = ModelError::other("broken");
  EXPECT_TRUE(askChoiceQuestions(run.driver(), {questionWith("a", 3)}, "context").empty());
  EXPECT_TRUE(run.harness.model->requests().empty());
}

TEST(ChoiceQuestions, WithNoModelNothingIsAsked) {
  JudgementRun run;
  run.driver().modelAbsence = AgentAvailability::unavailable;
  EXPECT_TRUE(askChoiceQuestions(run.driver(), {questionWith("q", 3)}, "context").empty());
  EXPECT_TRUE(decisionsOf(run.harness.events()).empty());
  EXPECT_TRUE(run.harness.model->requests().empty());
}

// Requests read without any model: tasks, a question for what is missing,
// or a refusal that says nothing was changed.
struct NoModelReading {
  explicit NoModelReading(std::string request, std::set<std::string> leftOut = {})
      : run(std::move(request), std::move(leftOut)) {
    run.driver().modelAbsence = AgentAvailability::unavailable;
    homeFile(run.home(), "Downloads/a.pdf");
    homeFile(run.home(), "Downloads/photo one.jpg");
  }
  JudgementRun run;
};

TEST(ItemsReading, FileRequestsReadWithoutAModel) {
  struct TaskCase {
    std::string request;
    ReadingAct act;
  } cases[] = {
      {"move the PDFs in Downloads to Documents", ReadingAct::move},
      {"Copy  my photos in Downloads to Desktop", ReadingAct::copy},
      {"delete the PDFs in dwonloads", ReadingAct::setAside},
      {"find my PDFs", ReadingAct::find},
      {"delete everything in Downloads", ReadingAct::setAside},
  };
  for (const auto& c : cases) {
    NoModelReading reading(c.request);
    const auto read = reading.run.read();
    ASSERT_TRUE(read.tasks) << c.request << ": " << reading.run.driver().spoken;
    ASSERT_FALSE(read.tasks->empty());
    EXPECT_EQ(read.tasks->back().act, c.act) << c.request;
    EXPECT_TRUE(reading.run.driver().spoken.empty()) << c.request;
  }
}

TEST(ItemsReading, WhatIsMissingIsAskedOrRefused) {
  NoModelReading nowhere("move the PDFs in Downloads");
  auto read = nowhere.run.read();
  EXPECT_FALSE(read.tasks);
  EXPECT_EQ(read.outcome, Outcome::asked);
  EXPECT_EQ(nowhere.run.driver().spoken, "Where should they go?");
  ASSERT_TRUE(nowhere.run.driver().followUp);
  EXPECT_EQ(nowhere.run.driver().followUp->question, "Where should they go?");

  // A place alone is no set of files to delete, even while refusals are held.
  NoModelReading placeOnly("delete the files in Downloads");
  placeOnly.run.driver().holdsRefusal = true;
  read = placeOnly.run.read();
  EXPECT_FALSE(read.tasks);
  EXPECT_EQ(read.outcome, Outcome::unable);
  EXPECT_EQ(placeOnly.run.driver().spoken,
            "Ostrin could not tell which files to delete: the request names a place but no files in it, so nothing "
            "was changed. Say which files, for example the PDFs in Downloads.");
}

TEST(ItemsReading, UnknownWordsInATaskThatChangesFilesAreRefusedOrHeld) {
  NoModelReading said("move the zorblax files in Downloads to Documents");
  auto read = said.run.read();
  ASSERT_FALSE(read.tasks) << "read zorblax";
  EXPECT_EQ(read.outcome, Outcome::unable);
  EXPECT_TRUE(said.run.driver().spoken.find("\u201Czorblax\u201D") != std::string::npos) << said.run.driver().spoken;
  EXPECT_TRUE(said.run.driver().spoken.ends_with("Nothing was changed.")) << said.run.driver().spoken;

  NoModelReading held("move the zorblax files in Downloads to Documents");
  held.run.driver().holdsRefusal = true;
  read = held.run.read();
  EXPECT_FALSE(read.tasks);
  EXPECT_FALSE(read.outcome);
  EXPECT_TRUE(held.run.driver().spoken.empty());
  ASSERT_TRUE(held.run.driver().heldRefusal);
}

TEST(ItemsReading, ARequestNeedingAToolThisCopyLacksIsNotTaken) {
  NoModelReading reading("delete the PDFs in Downloads", {"trash_items"});
  const auto read = reading.run.read();
  EXPECT_FALSE(read.tasks);
  EXPECT_FALSE(read.outcome);
  EXPECT_TRUE(reading.run.driver().spoken.empty());
}

TEST(ItemsReading, ActsTheModelChoseMustBeBorneOutByTheWords) {
  ReadTask copy = taskOf(ReadingAct::copy);
  copy.actSource = DecisionRecord::Source::model;
  ReadTask aside = taskOf(ReadingAct::setAside);
  aside.actSource = DecisionRecord::Source::model;
  ReadTask rename = taskOf(ReadingAct::rename);
  rename.actSource = DecisionRecord::Source::model;
  EXPECT_FALSE(Judgement::actsBorneOut({copy}, "put the photos in Archive"));
  EXPECT_TRUE(Judgement::actsBorneOut({copy}, "make a backup of the photos in Archive"));
  EXPECT_TRUE(Judgement::actsBorneOut({aside}, "get rid of the old zips"));
  EXPECT_FALSE(Judgement::actsBorneOut({aside}, "the zips are old"));
  EXPECT_FALSE(Judgement::actsBorneOut({rename}, "the report is final"));
  EXPECT_TRUE(Judgement::actsBorneOut({taskOf(ReadingAct::copy)}, "put the photos in Archive"));

  ReadTask summary = taskOf(ReadingAct::summarize);
  EXPECT_EQ(Judgement::toolsForAct(summary), std::vector<std::string>{"read_file"});
  summary.output = Output{};
  EXPECT_EQ(Judgement::toolsForAct(summary), (std::vector<std::string>{"read_file", "write_document"}));
  ReadTask count = taskOf(ReadingAct::answer);
  count.question = FilesQuestion{FilesQuestion::Count{}};
  EXPECT_TRUE(Judgement::toolsForAct(count).empty());
}

TEST(ItemsReading, RefusalsAreHeldOnlyWhenTheyAreNotAboutDeleting) {
  JudgementRun run;
  run.driver().holdsRefusal = true;
  EXPECT_FALSE(holdOrSay(run.driver(), "Not this way.", false));
  EXPECT_EQ(run.driver().heldRefusal, "Not this way.");
  EXPECT_EQ(holdOrSay(run.driver(), "Never deleted.", true), Outcome::unable);
  EXPECT_EQ(run.driver().spoken, "Never deleted.");

  // Asking for nothing that changes files gives no sentence at all.
  std::vector<Reader::Clause> finding{Reader::Clause{Reader::Clause::Role::acting(ReadingAct::find), "find it", {}, {}, false}};
  EXPECT_FALSE(couldNotTell(run.driver(), "what to find", finding, {}));
}

}  // namespace
}  // namespace ostrin::engine
