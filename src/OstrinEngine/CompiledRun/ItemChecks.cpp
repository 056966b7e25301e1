#include "OstrinEngine/CompiledRun/ItemChecks.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"
#include "OstrinEngine/TaskRun/ArgumentChecks.hpp"
#include "OstrinEngine/TaskRun/ToolSteps.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

// An array's elements (none for an empty one), else the argument alone.
std::vector<const JSONValue*> itemValuesOf(const JSONValue& argument) {
  std::vector<const JSONValue*> values;
  if (const auto* list = argument.arrayValue()) {
    for (const auto& element : *list) values.push_back(&element);
  } else {
    values.push_back(&argument);
  }
  return values;
}

std::string joinedOptions(const std::vector<std::string>& options) {
  std::string text;
  for (const auto& option : options) text += (text.empty() ? "" : ", ") + option;
  return text;
}

}  // namespace

std::optional<std::string> checkItemArguments(RunDriver& driver, const JSONValue::Object& arguments,
                                              const std::shared_ptr<Tool>& tool, const ToolContext& context) {
  const ToolSpec spec = tool->spec();
  OfferedValues offered;
  for (const auto& parameter : spec.parameters) {
    if (!arguments.contains(parameter.name)) continue;
    if (auto options = toolOptions(driver, tool, parameter, context)) offered[parameter.name] = std::move(*options);
  }
  if (auto refusal = checkArgumentWords(arguments, spec, driver.typed, offered)) return refusal;

  for (const auto& parameter : spec.parameters) {
    if (parameter.role != ParameterRole::event && parameter.role != ParameterRole::message) continue;
    const auto argument = arguments.find(parameter.name);
    if (argument == arguments.end()) continue;
    const auto kept = offered.find(parameter.name);
    const std::vector<std::string>& allowed = kept != offered.end() ? kept->second : parameter.options;
    for (const JSONValue* value : itemValuesOf(argument->second)) {
      const auto* name = value->stringValue();
      if (!name || std::find(allowed.begin(), allowed.end(), *name) == allowed.end()) {
        return spec.name + " was given an item it did not list for this run, so the step was not done.";
      }
    }
  }

  for (const auto& parameter : spec.parameters) {
    if (parameter.options.empty()) continue;
    const auto argument = arguments.find(parameter.name);
    if (argument == arguments.end()) continue;
    for (const JSONValue* value : itemValuesOf(argument->second)) {
      const std::string text = value->stringValue() ? *value->stringValue() : std::string();
      if (std::find(parameter.options.begin(), parameter.options.end(), text) == parameter.options.end()) {
        return parameter.name + " may only be one of " + joinedOptions(parameter.options) + ".";
      }
    }
  }
  return std::nullopt;
}

}  // namespace ostrin::engine
