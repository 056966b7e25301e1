#pragma once
// What the web tools share: the shape of their specs, the reading of their one
// argument of words, and the sentence with which a failed service call is
// reported. The tools never send anything themselves; their services do.

#include "OstrinSpec/Network/WebSource.hpp"
#include "OstrinSpec/Tools/ParameterRole.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"
#include "OstrinTools/Catalog/Arguments.hpp"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace ostrin::tools {

struct WebTools {
  // The most characters of words a query argument may carry.
  static constexpr std::size_t maximumWords = 200;

  // A web tool's spec: domain web, reading and the network, output from the
  // web, one required parameter that leaves the computer.
  static ToolSpec spec(std::string name, std::string phrase, std::string title, std::string parameter,
                       ParameterRole role, std::string parameterPhrase, std::optional<WebSource> source);

  // The argument's text, or a ToolFailure (invalid) naming the parameter when
  // it is missing.
  static std::string required(const Arguments& arguments, const std::string& name);
  // Unicode white space, line breaks and no-break spaces included.
  static bool isWhiteSpace(std::int32_t point);
  static bool holdsWhiteSpace(std::string_view text);
  // The text's words, as cut at white space, joined by single spaces.
  static std::string joinedWords(const std::string& text);
  // The argument's words joined by single spaces. Throws ToolFailure
  // (invalid) when none are left or more than maximumWords.
  static std::string words(const Arguments& arguments, const std::string& name, const std::string& label);

  // The failure a tool reports for a failed service call: a ToolFailure as it
  // is, anything else refused with the label of what was being done.
  // Rethrows a cancellation unchanged.
  static ToolFailure failure(const std::exception_ptr& error, const std::string& label);
};

}  // namespace ostrin::tools
