#pragma once
// A tool call's arguments checked against the tool's specification once, then
// handed out in the type the tool wants. The small slips a language model
// makes are forgiven (a number where text is wanted, a one-element list, "yes"
// for true, spaces around a value); anything else is refused with a sentence
// that names the tool, the argument and what the argument is for, so that the
// model can correct its next call.

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Tools/ToolCall.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct Arguments {
  // Throws ToolFailure (invalid) when the call is for another tool or holds
  // an argument the tool does not have. Missing arguments are judged only
  // when they are read.
  Arguments(const ToolCall& call, const ToolSpec& spec);

  // The spec the call was judged against.
  ToolSpec spec;
  // The call's arguments, unchanged.
  JSONValue::Object values;

  // Every reading below throws ToolFailure (invalid) on a value it cannot
  // take, ending with the parameter's description.

  // At least one text, trimmed, empty ones dropped; a single value counts as
  // a list of one.
  std::vector<std::string> texts(std::string_view name) const;
  // One text, trimmed; none when absent, null or empty. A whole number below
  // 1e15 in magnitude reads as its digits; a list of exactly one is its element.
  std::optional<std::string> text(std::string_view name) const;
  // A number, or a text that reads whole as one in the C locale; none when
  // absent, null or an empty text.
  std::optional<double> number(std::string_view name) const;
  // true or false, or one of the texts "true", "yes", "false", "no" in any
  // letter case; none when absent, null or an empty text.
  std::optional<bool> flag(std::string_view name) const;
  // "name: phrase."; empty when the ToolSpec has no parameter of that name.
  std::string describeParameter(std::string_view name) const;

  // The text for tolerant name matching: composed (NFC), lowercased, each
  // space or tab made one plain space.
  static std::string foldedName(std::string_view text);

  bool operator==(const Arguments&) const = default;
};

}  // namespace ostrin::tools
