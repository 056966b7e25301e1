#pragma once
// How every step of a run touches a tool: the context a call is handed, the
// preview of the changes a call would make (refused where they reach a place
// the run may not touch), the call itself with its one retry, and the
// question whether the internet may be used before a step goes online.
// Failures of the preview become refusals with a rule code; only a missing
// permission stops the whole run there.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"
#include "OstrinSpec/Tools/ToolContext.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Tools/ToolResult.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {
class Tool;
struct ToolParameter;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

class RunDriver;

// The rule code of a refusal for a failure of this kind ("not-found").
std::string ruleOf(ToolFailure::Kind kind);

// A context for one call of this run: its scope, services and earlier
// results, with the progress callback given.
ToolContext toolContext(const RunDriver& driver, ToolContext::Progress progress = {});

// A preview that did not give changes: the refusal's sentence and the kind of
// the tool's failure, when a failure caused it.
struct PreviewRefusal {
  std::string text;
  std::optional<ToolFailure::Kind> kind;

  bool operator==(const PreviewRefusal&) const = default;
};

// The changes the call would make, without making them; or a refusal, which
// has been announced, recorded and noted against the call. Throws Stop failed
// when the tool lacks a permission, and the run's stops.
std::variant<std::vector<Change>, PreviewRefusal> previewToolStep(RunDriver& driver, const ToolCall& call,
                                                                  const std::shared_ptr<Tool>& tool,
                                                                  const ToolContext& context,
                                                                  const std::string& callText);

// Runs the call once, within the run's time, as given. Throws what the tool
// throws and the run's stops.
ToolResult runTool(RunDriver& driver, const std::shared_ptr<Tool>& tool, const ToolCall& call,
                   const ToolContext& context);

// Runs the call with the run's origin and locale. A read tool that fails with
// a passing error is run once more; a tool that changes or sends anything is
// never run twice. Throws ToolFailure, Stop declined for a step nobody may
// let run, and the run's stops.
ToolResult callTool(RunDriver& driver, const std::shared_ptr<Tool>& tool, const ToolCall& call,
                    const ToolContext& context);

// Before a step goes online: nothing when the internet is allowed or the step
// does not go online; otherwise asks once, stores the answer, and throws Stop
// declined when it is switched off or the person says no.
void askWebConsent(RunDriver& driver, const ToolSpec& spec, const ToolCall& call, std::int64_t step);

// The values a tool that offers options has for one of its parameters; none
// when it offers none. Throws ToolFailure and the run's stops.
std::optional<std::vector<std::string>> toolOptions(RunDriver& driver, const std::shared_ptr<Tool>& tool,
                                                    const ToolParameter& parameter, const ToolContext& context);

// Whether the run's undo puts a change of this kind back, so that the run
// may say it can be undone.
bool undoBringsBack(Change::Kind kind);

// Whether a change of this kind leaves an item at its path (made, moved,
// copied or renamed there), for the steps that come after it.
bool placesItem(Change::Kind kind);

}  // namespace ostrin::engine
