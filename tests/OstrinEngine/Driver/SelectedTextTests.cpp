#include "DriverHarness.hpp"

#include "OstrinEngine/TaskRun/DocumentWork.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ostrin::engine {
namespace {

using Kind = EngineEvent::Kind;

// Gives the outline or answer the test sets, or fails, and keeps what it was asked.
class FakeDocumentWork final : public DocumentWork {
 public:
  DocumentOutline outline;
  std::string reply;
  std::optional<ModelError> failure;
  std::vector<std::vector<Document>> documents;
  std::vector<ReadTask> tasks;
  std::vector<std::string> questions;

  DocumentOutline summarize(const std::vector<Document>& given, const ReadTask& task, std::stop_token) override {
    documents.push_back(given);
    tasks.push_back(task);
    if (failure) throw *failure;
    return outline;
  }
  Comparison compare(const std::vector<Document>&, std::stop_token) override {
    throw std::logic_error("Selected text is never compared.");
  }
  std::string answer(const std::vector<Document>& given, const std::string& question, std::stop_token) override {
    documents.push_back(given);
    questions.push_back(question);
    if (failure) throw *failure;
    return reply;
  }
};

DocumentOutline pointsOutline(std::vector<std::string> points) {
  return {"Summary", "", {DocumentOutline::Block::paragraph("Lead."), DocumentOutline::Block::bullets(std::move(points)),
                          DocumentOutline::Block::bullets({"Not the first list."})},
          "a summary"};
}

struct SelectionReading {
  SelectionReading(std::string request, AttachedText selection) : harness({}, std::move(request)) {
    work->outline = pointsOutline({"The fee is due in May.", "Ana signed it."});
    work->reply = "Ana signed it.";
    harness.parts.documents = work;
    harness.attachment = std::move(selection);
  }

  Outcome dispatch() { return harness.driver().dispatch(); }
  const std::string& spoken() { return harness.driver().spoken; }
  std::vector<Chip> chips() {
    for (const auto& event : harness.events()) {
      if (const auto* understood = event.kind.as<Kind::Understood>()) return understood->chips;
    }
    return {};
  }

  std::shared_ptr<FakeDocumentWork> work = std::make_shared<FakeDocumentWork>();
  DriverHarness harness;
};

const std::string refusal =
    "Ostrin doesn't rewrite, translate or reply to selected text, so nothing was done. It can sum up the text "
    "selected in Notes or answer a question about it.";
const std::string summary =
    "The main points of the text selected in Notes, in its own words:\n- \u201CThe fee is due in May.\u201D\n- "
    "\u201CAna signed it.\u201D";

TEST(SelectedText, IsRefusedSummedUpOrAskedByTheRequestWords) {
  enum class Way { refused, summed, asked };
  const struct Case {
    std::string request;
    Way way;
    // The question as the run reads the request.
    std::string question = "";
  } cases[] = {
      {"translate this to French", Way::refused}, {"draft a reply", Way::refused},
      {"what would a reply say", Way::refused},   {"answer it", Way::refused},
      {"Rephrase it politely", Way::refused},     {"what's the gist", Way::summed},
      {"summarize", Way::summed},                 {"Summarising please", Way::summed},
      {"tl;dr", Way::summed},                     {"what does it say", Way::summed},
      {"what's it about?", Way::summed},          {"give me the key points", Way::summed},
      {"who signed it?", Way::asked, "who signed it"},
      {"answer this: who signed", Way::asked, "answer this: who signed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    SelectionReading reading(c.request, {"The fee is due in May. Ana signed it.", "Notes"});
    const Outcome outcome = reading.dispatch();
    switch (c.way) {
      case Way::refused:
        EXPECT_EQ(outcome, Outcome::unable);
        EXPECT_EQ(reading.spoken(), refusal);
        EXPECT_TRUE(reading.work->documents.empty());
        break;
      case Way::summed:
        EXPECT_EQ(outcome, Outcome::answered);
        EXPECT_EQ(reading.spoken(), summary);
        EXPECT_EQ(reading.work->tasks.size(), 1u);
        EXPECT_TRUE(reading.work->questions.empty());
        break;
      case Way::asked:
        EXPECT_EQ(outcome, Outcome::answered);
        EXPECT_EQ(reading.spoken(), "Ana signed it.");
        EXPECT_EQ(reading.work->questions, std::vector<std::string>{c.question});
        EXPECT_TRUE(reading.work->tasks.empty());
        break;
    }
  }
}

TEST(SelectedText, IsHandedOverAsOneDocumentWithASummaryTaskAndPhasesInOrder) {
  SelectionReading reading("  sum it up ", {"\n  The fee is due in May.\tAna signed it. \n", "Notes"});
  EXPECT_EQ(reading.dispatch(), Outcome::answered);
  SelectedFile file;
  file.path = "the selected text";
  file.name = "Selected text";
  file.bytes = 37;
  ASSERT_EQ(reading.work->documents.size(), 1u);
  EXPECT_EQ(reading.work->documents[0],
            (std::vector<DocumentWork::Document>{{file, "The fee is due in May.\tAna signed it."}}));
  ReadTask task;
  task.act = ReadTask::Act::summarize;
  task.actSource = DecisionRecord::Source::rule;
  // The run reads the request with its first line respelled, spaces trimmed.
  task.words = "sum it up";
  EXPECT_EQ(reading.work->tasks, std::vector<ReadTask>{task});

  std::vector<std::string> seen;
  for (const auto& event : reading.harness.events()) {
    if (const auto* phase = event.kind.as<Kind::PhaseEntered>()) {
      seen.push_back(std::string(toString(phase->phase)) + "@" + std::string(toString(event.lane)));
    } else if (const auto* understood = event.kind.as<Kind::Understood>()) {
      EXPECT_EQ(event.lane, Lane::router);
      EXPECT_EQ(understood->chips, (std::vector<Chip>{{"About", "9 words selected in Notes"},
                                                      {"Works in", "The text alone"}}));
      seen.push_back("understood");
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"intake@intake", "route@router", "understood", "compose@composer"}));
}

TEST(SelectedText, NamesItsCountAndSourceInTheChipAndSentences) {
  const struct Case {
    AttachedText selection;
    std::string about;
    std::string answer;
    Outcome outcome;
  } cases[] = {
      {{"Hello", "Notes"}, "1 word selected in Notes", summary, Outcome::answered},
      {{" \n\t ", "Notes"}, "0 words selected in Notes",
       "No text came with the request, so there is nothing to read.", Outcome::unable},
      {{"one two", std::nullopt}, "2 words selected in another app",
       "The main points of the text selected in another app, in its own words:\n- \u201CThe fee is due in "
       "May.\u201D\n- \u201CAna signed it.\u201D",
       Outcome::answered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.about);
    SelectionReading reading("summarize", c.selection);
    EXPECT_EQ(reading.dispatch(), c.outcome);
    EXPECT_EQ(reading.spoken(), c.answer);
    EXPECT_EQ(reading.chips(), (std::vector<Chip>{{"About", c.about}, {"Works in", "The text alone"}}));
  }
  SelectionReading empty("draft a reply", {"", std::nullopt});
  EXPECT_EQ(empty.dispatch(), Outcome::unable);
  EXPECT_EQ(empty.spoken(), "No text came with the request, so there is nothing to read.");
  EXPECT_TRUE(empty.work->documents.empty());

  SelectionReading refused("reword it", {"Hi there", std::nullopt});
  EXPECT_EQ(refused.dispatch(), Outcome::unable);
  EXPECT_EQ(refused.spoken(),
            "Ostrin doesn't rewrite, translate or reply to selected text, so nothing was done. It can sum up the "
            "text selected in another app or answer a question about it.");
}

TEST(SelectedText, WithoutPointsSaysNoSentenceCouldBeQuoted) {
  const DocumentOutline outlines[] = {
      {"Summary", "", {DocumentOutline::Block::paragraph("Only prose.")}, "a summary"},
      {"Summary", "", {DocumentOutline::Block::bullets({}), DocumentOutline::Block::bullets({"Later."})}, "a summary"},
  };
  for (const auto& outline : outlines) {
    SelectionReading reading("summarize", {"Some text.", "Notes"});
    reading.work->outline = outline;
    EXPECT_EQ(reading.dispatch(), Outcome::answered);
    EXPECT_EQ(reading.spoken(), "Ostrin could not find sentences to quote in the text selected in Notes.");
  }
}

TEST(SelectedText, BeyondTheLimitIsReadAsItsFirstCharactersAndSaysSo) {
  std::string accented;
  for (int i = 0; i < 40000; ++i) accented += "e\u0301";
  const std::string note = " Ostrin read its first 40000 characters.";
  const struct Case {
    std::string text;
    std::string request;
    std::string answer;
  } cases[] = {
      {accented + "x", "summarize", summary + note},
      {accented + "x", "who wrote it", "Ana signed it." + note},
      {accented, "summarize", summary},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    SelectionReading reading(c.request, {" " + c.text + "\n", "Notes"});
    EXPECT_EQ(reading.dispatch(), Outcome::answered);
    EXPECT_EQ(reading.spoken(), c.answer);
    ASSERT_EQ(reading.work->documents.size(), 1u);
    EXPECT_EQ(reading.work->documents[0][0].second, accented);
    EXPECT_EQ(reading.work->documents[0][0].first.bytes, accented.size());
  }
  SelectionReading empty("summarize", {accented + "x", "Notes"});
  empty.work->outline = {};
  EXPECT_EQ(empty.dispatch(), Outcome::answered);
  EXPECT_EQ(empty.spoken(), "Ostrin could not find sentences to quote in the text selected in Notes." + note);
}

TEST(SelectedText, AnswersAreWordedForTheSelection) {
  SelectionReading reading("who signed it?", {"Ana signed it.", "Mail"});
  reading.work->reply =
      "Selected text says: \u201CAna signed it.\u201D Selected text says: no more. Ostrin read the selected text.";
  EXPECT_EQ(reading.dispatch(), Outcome::answered);
  EXPECT_EQ(reading.spoken(),
            "The text says: \u201CAna signed it.\u201D The text says: no more. Ostrin read the text selected in Mail.");
}

TEST(SelectedText, FailuresOfTheDocumentWorkArePassedOnWithNothingSaid) {
  for (const std::string request : {"summarize", "who signed it?"}) {
    SCOPED_TRACE(request);
    SelectionReading reading(request, {"Ana signed it.", "Notes"});
    reading.work->failure = ModelError::refused("No.");
    try {
      reading.dispatch();
      ADD_FAILURE() << "the failure was not passed on";
    } catch (const ModelError& error) {
      EXPECT_EQ(error, ModelError::refused("No."));
    }
    EXPECT_EQ(reading.spoken(), "");
  }
}

TEST(SelectedText, WithoutDocumentWorkIsStillRefused) {
  DriverHarness harness({}, "summarize");
  harness.attachment = AttachedText{"Some text.", "Notes"};
  try {
    harness.driver().dispatch();
    ADD_FAILURE() << "the run was not refused";
  } catch (const Stop& stop) {
    EXPECT_EQ(harness.driver().stopped(stop), Outcome::unable);
    EXPECT_EQ(harness.driver().spoken,
              "This copy of Ostrin cannot read text handed to it from another app, so nothing was done.");
  }
}

}  // namespace
}  // namespace ostrin::engine
