#include "OstrinEngine/TaskRun/ArgumentChecks.hpp"

#include "OstrinEngine/Kernel/EngineLimits.hpp"
#include "OstrinEngine/TaskRun/StepTexts.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Language/RequestWords.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace ostrin::engine {
namespace {

std::string_view trimmingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A decimal number written in full: a sign, digits with an optional fraction
// and an optional exponent.
std::optional<double> decimalNumber(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const auto& item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

ToolFailure notTakenFailure(const JSONValue& value, const ToolParameter& parameter, const ToolSpec& spec) {
  return ToolFailure(ToolFailure::Kind::invalid, spec.name + " does not take " + valueText(value) + " for " +
                                                     parameter.name + ". It takes only: " +
                                                     joined(parameter.options, ", ") + ".");
}

bool isAnOption(const JSONValue& value, const ToolParameter& parameter) {
  const std::string* text = value.stringValue();
  return text && std::find(parameter.options.begin(), parameter.options.end(), *text) != parameter.options.end();
}

}  // namespace

ToolFailure wrongKindFailure(std::string_view kind, const ToolSpec& spec, const ToolParameter& parameter) {
  return ToolFailure(ToolFailure::Kind::invalid,
                     spec.name + " needs " + std::string(kind) + " for " + parameter.name + ".");
}

std::optional<JSONValue> coercedValue(const JSONValue& value, const ToolParameter& parameter, const ToolSpec& spec) {
  const ParameterRole role = parameter.role;
  switch (value.kind()) {
    case JSONValue::Kind::null:
      return std::nullopt;
    case JSONValue::Kind::number:
      if (role == ParameterRole::number) return value;
      if (role == ParameterRole::flag) throw wrongKindFailure("true or false", spec, parameter);
      return JSONValue(valueText(value));
    case JSONValue::Kind::boolean:
      if (role == ParameterRole::flag) return value;
      throw wrongKindFailure(role == ParameterRole::number ? "a number" : "text", spec, parameter);
    case JSONValue::Kind::array:
    case JSONValue::Kind::object:
      if (role == ParameterRole::number) throw wrongKindFailure("a number", spec, parameter);
      if (role == ParameterRole::flag) throw wrongKindFailure("true or false", spec, parameter);
      throw wrongKindFailure("text", spec, parameter);
    case JSONValue::Kind::string:
      break;
  }
  const std::string& text = *value.stringValue();
  if (role == ParameterRole::number) {
    if (const auto number = decimalNumber(trimmingBlanks(text))) return JSONValue(*number);
    throw wrongKindFailure("a number", spec, parameter);
  }
  if (role == ParameterRole::flag) {
    const std::string word = lowercased(trimmingBlanks(text));
    if (word == "true" || word == "yes") return JSONValue(true);
    if (word == "false" || word == "no") return JSONValue(false);
    if (word.empty()) return std::nullopt;
    throw wrongKindFailure("true or false", spec, parameter);
  }
  std::string_view trimmed = trimmingSpacesAndLineBreaks(text);
  if (role != ParameterRole::text && role != ParameterRole::query && trimmed.size() >= 2) {
    const char first = trimmed.front();
    if ((first == '"' || first == '\'' || first == '`') && trimmed.back() == first) {
      trimmed = trimmed.substr(1, trimmed.size() - 2);
    }
  }
  if (trimmed.empty()) return std::nullopt;
  return JSONValue(trimmed);
}

std::optional<JSONValue> singleArgument(const JSONValue& value, const ToolParameter& parameter, const ToolSpec& spec) {
  auto coerced = coercedValue(value, parameter, spec);
  if (!coerced) return std::nullopt;
  if (!parameter.options.empty() && !isAnOption(*coerced, parameter)) throw notTakenFailure(*coerced, parameter, spec);
  return coerced;
}

std::optional<JSONValue> argumentForParameter(const std::optional<JSONValue>& value, const ToolParameter& parameter,
                                              const ToolSpec& spec, const EngineLimits& limits) {
  if (parameter.isList) {
    JSONValue::Array elements;
    if (value && value->arrayValue()) {
      elements = *value->arrayValue();
    } else if (value && !value->isNull()) {
      elements.push_back(*value);
    }
    JSONValue::Array taken;
    for (const auto& element : elements) {
      auto coerced = coercedValue(element, parameter, spec);
      if (!coerced) continue;
      if (!parameter.options.empty() && !isAnOption(*coerced, parameter)) {
        throw notTakenFailure(*coerced, parameter, spec);
      }
      if (std::find(taken.begin(), taken.end(), *coerced) == taken.end()) taken.push_back(std::move(*coerced));
    }
    if (static_cast<std::int64_t>(taken.size()) > limits.itemsPerStep) {
      throw ToolFailure(ToolFailure::Kind::refused, spec.name + " was given " + std::to_string(taken.size()) +
                                                        " items in " + parameter.name + ". One step may touch at most " +
                                                        std::to_string(limits.itemsPerStep) + ".");
    }
    if (taken.empty()) return std::nullopt;
    return JSONValue(std::move(taken));
  }
  if (!value) return std::nullopt;
  if (const auto* array = value->arrayValue()) {
    if (array->size() > 1) {
      throw ToolFailure(ToolFailure::Kind::invalid, spec.name + " takes one value for " + parameter.name + ", not " +
                                                        std::to_string(array->size()) + ".");
    }
    if (array->empty()) return std::nullopt;
    return singleArgument(array->front(), parameter, spec);
  }
  return singleArgument(*value, parameter, spec);
}

JSONValue::Object argumentsForTool(const JSONValue& arguments, const ToolSpec& spec, const EngineLimits& limits,
                                   const OfferedValues& offered) {
  std::set<std::string, std::less<>> asked;
  if (const JSONValue* list = arguments.member("asked_for"); list && list->arrayValue()) {
    for (const auto& element : *list->arrayValue()) {
      if (const std::string* name = element.stringValue()) asked.insert(*name);
    }
  }
  JSONValue::Object result;
  for (ToolParameter parameter : spec.parameters) {
    if (parameter.isOptional && !asked.contains(parameter.name)) continue;
    if (const auto entry = offered.find(parameter.name); entry != offered.end()) parameter.options = entry->second;
    std::optional<JSONValue> given;
    if (const JSONValue* member = arguments.member(parameter.name)) given = *member;
    auto value = argumentForParameter(given, parameter, spec, limits);
    if (!value) {
      if (parameter.isOptional) continue;
      throw ToolFailure(ToolFailure::Kind::invalid,
                        spec.name + " needs " + parameter.name + ": " + parameter.phrase + ".");
    }
    result.emplace(parameter.name, std::move(*value));
  }
  return result;
}

std::optional<std::string> missingValueMessage(const ToolParameter& parameter,
                                               const std::optional<std::vector<std::string>>& values,
                                               const ToolSpec& spec) {
  if (!values) {
    if (!parameter.isOptional && (parameter.role == ParameterRole::event || parameter.role == ParameterRole::message)) {
      return spec.name + " needs a handle it lists for " + parameter.name +
             ", and it listed none, so the step cannot be done.";
    }
    return std::nullopt;
  }
  if (!values->empty() || parameter.isOptional) return std::nullopt;
  if (parameter.role == ParameterRole::table) {
    return spec.name + " needs a table an earlier step of this run made, and no step has made one.";
  }
  return spec.name + " has no value it can take for " + parameter.name + " in this run, so the step cannot be done.";
}

std::optional<std::string> checkArgumentWords(const JSONValue::Object& arguments, const ToolSpec& spec,
                                              std::string_view typed, const OfferedValues& offered) {
  const auto typedList = RequestWords::words(typed);
  const std::set<std::string> typedWords(typedList.begin(), typedList.end());
  for (const auto& parameter : spec.parameters) {
    if (parameter.role != ParameterRole::when && parameter.role != ParameterRole::person) continue;
    const auto found = arguments.find(parameter.name);
    if (found == arguments.end()) continue;
    const std::vector<std::string>* known = nullptr;
    if (const auto entry = offered.find(parameter.name); entry != offered.end()) {
      known = &entry->second;
    } else if (parameter.role == ParameterRole::person) {
      known = &parameter.options;
    }
    JSONValue::Array values;
    if (const auto* array = found->second.arrayValue()) {
      values = *array;
    } else {
      values.push_back(found->second);
    }
    for (const auto& value : values) {
      const std::string* text = value.stringValue();
      if (!text) continue;
      if (known && std::find(known->begin(), known->end(), *text) != known->end()) continue;
      std::vector<std::string> missing;
      for (auto& word : RequestWords::words(*text)) {
        if (!typedWords.contains(word)) missing.push_back(std::move(word));
      }
      if (missing.empty()) continue;
      missing.resize(std::min<std::size_t>(missing.size(), 5));
      return parameter.name + " would use " + (parameter.role == ParameterRole::person ? "a person" : "a time") +
             " the request does not say: " + joined(missing, ", ") + ". Only the words typed may name it.";
    }
  }
  return std::nullopt;
}

}  // namespace ostrin::engine
