#pragma once
// The texts that name a planned step and its arguments for the person and
// the records (the step's sentence, the call as one line, one value as text),
// and the comparisons of change lists that tell whether a step still does,
// or did, what the person was shown. All pure.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Tools/ParameterRole.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrin {
struct ToolParameter;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

// The sentence that names a step: from the changes the tool lists for the
// call when there are any, else the tool's title with the items its
// arguments name ("Open report.pdf in an app").
std::string stepSentence(const JSONValue::Object& arguments, const ToolSpec& spec, const std::vector<Change>& changes);

// One sentence for a list of changes; none for no change.
std::optional<std::string> changeSentence(const std::vector<Change>& changes, const ToolSpec& spec);

// The first of the parameters, in order, whose values give item names: its
// role and the names.
std::optional<std::pair<ParameterRole, std::vector<std::string>>> firstItemNames(
    const std::vector<ToolParameter>& parameters, const JSONValue::Object& arguments);
// The names a parameter's values give, in order.
std::vector<std::string> itemNames(const ToolParameter& parameter, const JSONValue::Object& arguments);
// A short name for one value under a role; none for a value that names no item.
std::optional<std::string> itemName(const JSONValue& value, ParameterRole role);
// The title with the names put in place of what it speaks of.
std::string titleWithItems(std::string_view title, std::string_view names, ParameterRole role);
// "a", "a and b", "a, b and c", "a, b and 2 more".
std::string listedWithMore(const std::vector<std::string>& names);

// The call as one line: name(parameter=value, …) in the order of the ToolSpec's
// parameters, leaving out members that name no parameter.
std::string argumentsText(std::string_view tool, const JSONValue::Object& arguments, const ToolSpec& spec);

// One value as text: whole numbers without a fraction, strings without
// quotes, lists in square brackets, objects as compact JSON, null as "none".
std::string valueText(const JSONValue& value);
// The values an argument holds: a list's elements in order, else the
// argument itself.
std::vector<const JSONValue*> argumentValues(const JSONValue& argument);

// The two lists hold the same changes in the same order; sizes agree when
// they round to the same two significant digits.
bool sameChanges(const std::vector<Change>& shown, const std::vector<Change>& listed);

// The changes made whose former path (else path) is that of no shown change.
std::vector<Change> unshownChanges(const std::vector<Change>& made, const std::vector<Change>& shown);

// The host of a web address written with its scheme ("https://a.org/x" gives
// "a.org"); none for a text that is no such address.
std::optional<std::string> webAddressHost(std::string_view text);

// The path without its last component ("/a/b" gives "/a", "/a" gives "/", "a" gives "").
std::string parentPath(std::string_view path);

}  // namespace ostrin::engine
