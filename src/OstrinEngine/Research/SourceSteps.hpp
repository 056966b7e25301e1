#pragma once
// How the research and look-up runs ask a web source: every look-up, web
// search and page read is one plan step that sends nothing off the computer
// but words the person typed or an address a search of this run returned,
// lets the tool check the call, asks for consent to use the internet, and
// runs with its step events and records. Its outcome is sorted into done,
// not asked (nothing left the computer) or failed; the pages a search lists
// become pages the run has met, and a result's attribution is kept once.

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Network/WebText.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin {
class Tool;
}  // namespace ostrin

namespace ostrin::engine {

class RunDriver;

// The rule code and the sentence of a step that would send what may not leave.
inline constexpr std::string_view personalDataEgressRule = "personal-data-egress";
inline constexpr std::string_view personalDataEgressText =
    "Nothing was sent. Only words you typed, or an address a web search returned, may leave this Mac, and this step "
    "tried to send something else.";

struct SourceStep {
  // The tool ran and gave its result.
  struct Done {
    ToolResult result;
  };
  // The source was not asked; the sentence says why. Nothing left the computer.
  struct Unavailable {
    std::string sentence;
  };
  // The step was refused or failed.
  struct Failed {
    std::string sentence;
  };
  std::variant<Done, Unavailable, Failed> outcome;
};

// One text a search gave, and whether the whole page behind it may still be read.
struct Candidate {
  WebText text;
  bool opens = false;

  bool operator==(const Candidate&) const = default;
};

// Runs one source step as plan step `index`. Throws Stop declined (with the
// rule's sentence) for arguments that may not leave, and what the tool check,
// the consent and the step throw; a step that halts comes back failed.
SourceStep runSourceStep(RunDriver& driver, const std::shared_ptr<Tool>& tool, const JSONValue::Object& arguments,
                         std::int64_t index);

namespace Research {

// The web texts of a result's "web text" records, in order; items that do
// not read as web texts are left out.
std::vector<WebText> webTexts(const ToolResult& result);
// Its web texts as candidates; an encyclopedia opening can still be opened.
std::vector<Candidate> candidates(const ToolResult& result);
// The candidates a step gave; a done or failed step counts as a search, and
// the sentence of a step not done joins the notes once.
std::vector<Candidate> tally(const SourceStep& step, std::int64_t& searches, std::vector<std::string>& notes);
// The plan step of a call of the tool.
PlanStep planStep(const Tool& tool, std::string sentence, std::int64_t index);
// Appends the tool's step with the list's length as its index.
void appendStep(const Tool& tool, std::string sentence, std::vector<PlanStep>& steps);

}  // namespace Research

}  // namespace ostrin::engine
