#pragma once
// The arguments of a compiled call held to the request and to what the tool
// offers: a person or time the request does not say, an event or message the
// tool did not list for this run, or a value outside a parameter's fixed
// choices refuses the step before it is previewed.

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Tools/ToolContext.hpp"

#include <memory>
#include <optional>
#include <string>

namespace ostrin {
class Tool;
}

namespace ostrin::engine {

class RunDriver;

// The sentence that refuses the step, or none. Throws what the tool's offer
// of options throws.
std::optional<std::string> checkItemArguments(RunDriver& driver, const JSONValue::Object& arguments,
                                              const std::shared_ptr<Tool>& tool, const ToolContext& context);

}  // namespace ostrin::engine
