#pragma once
// What the judgement of a file request hands from stage to stage: the plan of
// the request (its reading, the files each task found, the steps still to run
// and what was written or answered on the way), one tool step made by code,
// and the stop of a plan with the outcome and the sentence the person hears.

#include "OstrinEngine/Reader/ReadTask.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin {
class Tool;
}

namespace ostrin::engine {

// One tool step made by code. `task` is the index of the reading's task it
// serves; `expected`, when present, is what the step was previewed to make,
// and the approved step is held against it.
struct Compiled {
  std::shared_ptr<Tool> tool;
  ToolCall call;
  std::int64_t task = 0;
  std::optional<std::vector<Change>> expected;
};

// One point of a summary written for a task: what it is about and the
// sentences of the documents that bear it out.
struct SummaryPoint {
  std::string name;
  std::vector<std::string> quotes;

  bool operator==(const SummaryPoint&) const = default;
};

// Every map is keyed by the index of a task in `reading`; a task without an
// entry in `found` found nothing.
struct FilePlan {
  Reading reading;
  std::map<std::int64_t, std::vector<SelectedFile>> found;
  // Lines for the end of the reply, after the answers.
  std::vector<std::string> notes;
  // The steps still to run, in running order.
  std::vector<Compiled> compiled;
  // The number the first entry of `compiled` runs as: the read steps that ran
  // before the plan was made come first.
  std::int64_t firstIndex = 0;
  // The title of the document written for a task.
  std::map<std::int64_t, std::string> written;
  std::map<std::int64_t, std::vector<SummaryPoint>> summarized;
  // Reply lines composed already, in task order.
  std::vector<std::string> answers;
};

// Stops a file plan: the operation that started the plan says the text and
// ends with the outcome. Anything else thrown passes through the plan as it is.
class Halt : public std::exception {
 public:
  Halt(Outcome outcome, std::string text) : outcome(outcome), text(std::move(text)) {}

  const char* what() const noexcept override { return text.c_str(); }

  Outcome outcome;
  std::string text;
};

}  // namespace ostrin::engine
