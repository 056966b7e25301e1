#pragma once
// The words of every approval the engine asks: the question, the label of
// the button that says yes, whether what is asked can be put back, the note
// that points at what nobody asked for, and one question for a whole plan's
// changes. Also the question that asks once whether the internet may be used.

#include "OstrinEngine/TaskRun/Grounding.hpp"
#include "OstrinSpec/Runs/ApprovalRequest.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {
struct Locale;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

// "Move 3 items to the Trash?", a single change's summary as a question, …
std::string approvalTitle(const ToolSpec& spec, const std::vector<Change>& changes, const Locale& locale);

// The label of the button that says yes: "Move to the Trash", "Quit Safari", …
std::string approvalText(const ToolSpec& spec, const std::vector<Change>& changes, const Locale& locale);

// Every change can be put back; false for no change.
bool allUndoableKinds(const std::vector<Change>& changes);

// Why the person is asked: the note on the changes' strays (left out for a
// grave step whose every change is an item it names in its title) and the
// addresses in its text nobody typed; none when there is neither.
std::optional<std::string> typedWordsCheck(const std::vector<Grounding::Stray>& changeStrays,
                                           const std::vector<std::string>& addressStrays,
                                           const std::vector<Change>& changes, bool grave);

// One question that names every kind of change: "Make 2 folders, move 5
// items and delete 1 item for good?"
std::string planChangesQuestion(const std::vector<Change>& changes, const ToolSpec& spec, const Locale& locale);

// "Use the internet for this?", with where the step's words would go.
ApprovalRequest webConsentRequest(const ToolSpec& spec, const JSONValue::Object& arguments, std::int64_t step);

}  // namespace ostrin::engine
