#include "OstrinEngine/TaskRun/StepTexts.hpp"

#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinSpec/Tools/ScopePlaces.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

namespace ostrin::engine {
namespace {

std::string numberText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && value >= -9223372036854775808.0 &&
      value < 9223372036854775808.0) {
    return std::to_string(static_cast<long long>(value));
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string shortened(std::string_view text) {
  const CharacterText characters{std::string(text)};
  if (characters.count() <= 60) return std::string(text);
  return std::string(characters.prefix(57)) + "\u2026";
}

bool hasWhiteSpaceInside(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }) ||
         text.find("\u00A0") != std::string_view::npos;
}

const std::string& keyOf(const Change& change) {
  return change.from ? *change.from : change.path;
}

std::string withoutAll(std::string text, std::string_view piece) {
  return replacingAll(text, piece, "");
}

}  // namespace

std::vector<const JSONValue*> argumentValues(const JSONValue& argument) {
  std::vector<const JSONValue*> values;
  if (const auto* array = argument.arrayValue()) {
    for (const auto& element : *array) values.push_back(&element);
  } else {
    values.push_back(&argument);
  }
  return values;
}

std::string parentPath(std::string_view path) {
  std::string_view trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.remove_suffix(1);
  if (trimmed == "/") return "/";
  const std::size_t slash = trimmed.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(trimmed.substr(0, slash));
}

std::optional<std::string> webAddressHost(std::string_view text) {
  const std::size_t colon = text.find("://");
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const auto isSchemeCharacter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
           c == '.';
  };
  const char first = text.front();
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return std::nullopt;
  if (!std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), isSchemeCharacter)) {
    return std::nullopt;
  }
  if (std::any_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
               c == '`' || c == '{' || c == '|' || c == '}';
      })) {
    return std::nullopt;
  }
  std::string_view authority = text.substr(colon + 3);
  authority = authority.substr(0, std::min(authority.find_first_of("/?#"), authority.size()));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (const std::size_t port = authority.rfind(':');
      port != std::string_view::npos && authority.find(']') == std::string_view::npos) {
    authority = authority.substr(0, port);
  }
  if (authority.empty()) return std::nullopt;
  return std::string(authority);
}

std::optional<std::string> itemName(const JSONValue& value, ParameterRole role) {
  const std::string* text = value.stringValue();
  if (!text) return std::nullopt;
  const std::string trimmed(trimmingSpacesAndLineBreaks(*text));
  if (trimmed.empty()) return std::nullopt;
  switch (role) {
    case ParameterRole::text:
      if (!hasWhiteSpaceInside(trimmed) &&
          (trimmed.find('_') != std::string::npos || trimmed.find(':') != std::string::npos)) {
        return std::nullopt;
      }
      return shortened(trimmed);
    case ParameterRole::query:
    case ParameterRole::person:
    case ParameterRole::when:
      return shortened(trimmed);
    case ParameterRole::existingFile:
    case ParameterRole::existingFolder:
    case ParameterRole::existingItem:
    case ParameterRole::newPath: {
      std::string last = ScopePlaces::lastComponentOf(trimmed);
      if (last.empty() || last == "/") return trimmed;
      return last;
    }
    case ParameterRole::app:
      if (trimmed.ends_with(".app")) {
        const std::string last = ScopePlaces::lastComponentOf(trimmed);
        return last.substr(0, last.size() - 4);
      }
      return trimmed;
    case ParameterRole::url:
      return webAddressHost(trimmed).value_or(trimmed);
    case ParameterRole::number:
    case ParameterRole::flag:
    case ParameterRole::event:
    case ParameterRole::message:
    case ParameterRole::table:
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<std::string> itemNames(const ToolParameter& parameter, const JSONValue::Object& arguments) {
  std::vector<std::string> names;
  const auto found = arguments.find(parameter.name);
  if (found == arguments.end()) return names;
  for (const JSONValue* value : argumentValues(found->second)) {
    if (auto name = itemName(*value, parameter.role)) names.push_back(std::move(*name));
  }
  return names;
}

std::optional<std::pair<ParameterRole, std::vector<std::string>>> firstItemNames(
    const std::vector<ToolParameter>& parameters, const JSONValue::Object& arguments) {
  for (const auto& parameter : parameters) {
    auto names = itemNames(parameter, arguments);
    if (!names.empty()) return std::pair{parameter.role, std::move(names)};
  }
  return std::nullopt;
}

std::string listedWithMore(const std::vector<std::string>& names) {
  switch (names.size()) {
    case 0:
      return {};
    case 1:
      return names[0];
    case 2:
      return names[0] + " and " + names[1];
    case 3:
      return names[0] + ", " + names[1] + " and " + names[2];
    default:
      return names[0] + ", " + names[1] + " and " + std::to_string(names.size() - 2) + " more";
  }
}

std::string titleWithItems(std::string_view title, std::string_view names, ParameterRole role) {
  const std::string items(names);
  if (role == ParameterRole::query) return std::string(title) + " for " + items;
  std::size_t article = title.find(" a ");
  std::size_t articleLength = 3;
  if (article == std::string_view::npos) {
    article = title.find(" an ");
    articleLength = 4;
  }
  if (article != std::string_view::npos) {
    std::string sentence = std::string(title.substr(0, article)) + " " + items;
    const std::size_t in = title.find(" in ", article + articleLength - 1);
    if (in != std::string_view::npos) sentence += title.substr(in);
    return sentence;
  }
  const std::size_t space = title.find(' ');
  if (space == std::string_view::npos) return std::string(title) + " " + items;
  const std::string first(title.substr(0, space));
  const std::string_view rest = title.substr(space + 1);
  if (role != ParameterRole::text || first == "Open") {
    for (std::string_view word : {"at ", "through ", "over "}) {
      if (rest.starts_with(word)) return first + " " + std::string(word) + items;
    }
    if (rest.starts_with("in ")) return first + " " + items + " " + std::string(rest);
    return first + " " + items + " in " + std::string(rest);
  }
  return std::string(title) + " for " + items;
}

std::optional<std::string> changeSentence(const std::vector<Change>& changes, const ToolSpec& spec) {
  if (changes.empty()) return std::nullopt;
  if (changes.size() == 1) {
    std::string_view summary = changes[0].summary;
    while (!summary.empty() && (summary.front() == '.' || summary.front() == ' ')) summary.remove_prefix(1);
    while (!summary.empty() && (summary.back() == '.' || summary.back() == ' ')) summary.remove_suffix(1);
    return std::string(summary);
  }
  const Change::Kind kind = changes[0].kind;
  if (std::any_of(changes.begin(), changes.end(), [&](const Change& change) { return change.kind != kind; })) {
    return spec.title + ", " + std::to_string(changes.size()) + " changes";
  }
  std::vector<std::string> components;
  std::set<std::string> folders;
  bool allAbsolute = true;
  for (const auto& change : changes) {
    components.push_back(ScopePlaces::lastComponentOf(keyOf(change)));
    folders.insert(parentPath(change.path));
    allAbsolute = allAbsolute && change.path.starts_with('/');
  }
  const std::string names = listedWithMore(components);
  const std::string destination = folders.size() == 1 ? " to " + ScopePlaces::lastComponentOf(*folders.begin()) : "";
  switch (kind) {
    case Change::Kind::created:
      return "Create " + names;
    case Change::Kind::moved:
      return "Move " + names + destination;
    case Change::Kind::renamed:
      return "Rename " + names;
    case Change::Kind::copied:
      return "Copy " + names + destination;
    case Change::Kind::trashed:
      return allAbsolute ? "Move " + names + " to the Trash" : "Delete " + names;
    case Change::Kind::modified:
    case Change::Kind::setting:
      return "Change " + names;
    case Change::Kind::opened:
    case Change::Kind::launched:
      return "Open " + names;
    case Change::Kind::quit:
      return "Quit " + withoutAll(names, ".app");
    case Change::Kind::sent:
      return "Send " + names;
    case Change::Kind::deleted:
      return "Delete " + names + " for good";
    case Change::Kind::acted: {
      std::vector<std::string> summaries;
      for (const auto& change : changes) summaries.push_back(change.summary);
      return listedWithMore(summaries);
    }
  }
  return std::nullopt;
}

std::string stepSentence(const JSONValue::Object& arguments, const ToolSpec& spec, const std::vector<Change>& changes) {
  if (auto sentence = changeSentence(changes, spec)) return *sentence;
  std::vector<ToolParameter> required;
  std::vector<ToolParameter> optionalQueries;
  for (const auto& parameter : spec.parameters) {
    if (parameter.role == ParameterRole::number || parameter.role == ParameterRole::flag) continue;
    if (!parameter.isOptional) required.push_back(parameter);
    if (parameter.isOptional && parameter.role == ParameterRole::query) optionalQueries.push_back(parameter);
  }
  auto found = firstItemNames(required, arguments);
  if (!found) found = firstItemNames(optionalQueries, arguments);
  if (!found) return spec.title;
  return titleWithItems(spec.title, listedWithMore(found->second), found->first);
}

std::string valueText(const JSONValue& value) {
  switch (value.kind()) {
    case JSONValue::Kind::boolean:
      return *value.boolValue() ? "true" : "false";
    case JSONValue::Kind::number:
      return numberText(*value.numberValue());
    case JSONValue::Kind::string:
      return *value.stringValue();
    case JSONValue::Kind::array: {
      std::string text = "[";
      bool first = true;
      for (const auto& element : *value.arrayValue()) {
        if (!first) text += ", ";
        text += valueText(element);
        first = false;
      }
      return text + "]";
    }
    case JSONValue::Kind::object:
      return value.jsonText();
    case JSONValue::Kind::null:
      return "none";
  }
  return {};
}

std::string argumentsText(std::string_view tool, const JSONValue::Object& arguments, const ToolSpec& spec) {
  std::string text = std::string(tool) + "(";
  bool first = true;
  for (const auto& parameter : spec.parameters) {
    const auto found = arguments.find(parameter.name);
    if (found == arguments.end()) continue;
    if (!first) text += ", ";
    text += parameter.name + "=" + valueText(found->second);
    first = false;
  }
  return text + ")";
}

bool sameChanges(const std::vector<Change>& shown, const std::vector<Change>& listed) {
  if (shown.size() != listed.size()) return false;
  const auto sizeText = [](std::uint64_t bytes) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1e", static_cast<double>(bytes));
    return std::string(buffer);
  };
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Change& a = shown[i];
    const Change& b = listed[i];
    if (a.kind != b.kind || a.path != b.path || a.from != b.from || a.summary != b.summary) return false;
    if (a.bytes.has_value() != b.bytes.has_value()) return false;
    if (a.bytes && sizeText(*a.bytes) != sizeText(*b.bytes)) return false;
  }
  return true;
}

std::vector<Change> unshownChanges(const std::vector<Change>& made, const std::vector<Change>& shown) {
  std::set<std::string> keys;
  for (const auto& change : shown) keys.insert(keyOf(change));
  std::vector<Change> unshown;
  for (const auto& change : made) {
    if (!keys.contains(keyOf(change))) unshown.push_back(change);
  }
  return unshown;
}

}  // namespace ostrin::engine
