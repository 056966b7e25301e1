#pragma once
// The model's arguments for a planned step made to fit the tool: only the
// parameters the step may fill, each value turned into the kind its role
// takes, lists held to the items a step may touch, single values to one and
// every value to what it may be. Also why a parameter can take no value in
// this run, and the refusal of a person or a time the person did not type.
// Every message is one sentence that begins with the tool's or the
// parameter's name.

#include "OstrinSpec/Coding/JSONValue.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
class ToolFailure;
struct ToolParameter;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

struct EngineLimits;

// By parameter name, the values the run can offer for it. An entry that
// exists counts as known, even when it is empty.
using OfferedValues = std::map<std::string, std::vector<std::string>, std::less<>>;

// The arguments the step goes on with. Optional parameters come in only when
// the answer's "asked_for" names them; an offered list takes the place of a
// parameter's options. Throws ToolFailure: invalid for a value of the wrong
// kind, outside the options, several for one, or a missing required value;
// refused for more items than one step may touch.
JSONValue::Object argumentsForTool(const JSONValue& arguments, const ToolSpec& spec, const EngineLimits& limits,
                                   const OfferedValues& offered);

// One parameter's value, or none for no value. Throws ToolFailure.
std::optional<JSONValue> argumentForParameter(const std::optional<JSONValue>& value, const ToolParameter& parameter,
                                              const ToolSpec& spec, const EngineLimits& limits);
std::optional<JSONValue> singleArgument(const JSONValue& value, const ToolParameter& parameter, const ToolSpec& spec);
// The value in the kind the role takes ("3" for a number given as text). Throws ToolFailure.
std::optional<JSONValue> coercedValue(const JSONValue& value, const ToolParameter& parameter, const ToolSpec& spec);
ToolFailure wrongKindFailure(std::string_view kind, const ToolSpec& spec, const ToolParameter& parameter);

// Why a parameter can take no value in this run, given what the run holds for
// it (none when nothing is known); none when it can.
std::optional<std::string> missingValueMessage(const ToolParameter& parameter,
                                               const std::optional<std::vector<std::string>>& values,
                                               const ToolSpec& spec);

// The first person or time among the arguments that uses words the person did
// not type and is not among the values offered for it.
std::optional<std::string> checkArgumentWords(const JSONValue::Object& arguments, const ToolSpec& spec,
                                              std::string_view typed, const OfferedValues& offered);

}  // namespace ostrin::engine
