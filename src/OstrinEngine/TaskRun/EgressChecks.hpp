#pragma once
// What a planned step may send off this computer, and the words that tell
// the person what would leave and who receives it. Only words the person
// typed, addresses written in the request and addresses this run's own
// searches returned may leave; everything here is a pure function.

#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Network/Outbound.hpp"
#include "OstrinSpec/Tools/ParameterRole.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct ToolSpec;
struct ToolResult;
}  // namespace ostrin

namespace ostrin::engine {

// An address as written in text, made comparable: lowercased, trimmed, "www."
// dropped and trailing punctuation and quotes removed. A scheme written with
// it stays, so an address given with "https://" is never taken for one over
// plain "http://".
std::string cleanWebAddress(std::string_view text);

// The cleaned address without its scheme: two addresses with the same key
// differ at most by scheme, "www." or a closing slash.
std::string webAddressKey(std::string_view text);

// The web addresses written in the text, trimmed of the brackets, quotes and
// punctuation around them, each key once, in order, as written.
std::vector<std::string> webAddressesIn(std::string_view text);

// The cleaned forms of the text's web addresses.
std::set<std::string> requestWebAddresses(std::string_view text);

// The first argument value that would leave this computer without resting on
// the typed words, a typed address or an address this run's searches
// returned, as a sentence that begins with the parameter's name; none when
// every value may leave.
std::optional<std::string> checkEgressArguments(const JSONValue::Object& arguments, const ToolSpec& spec,
                                                std::string_view typed, const std::set<std::string>& searchAddresses);

// One value that would leave: its text and its parameter's role.
struct OutgoingValue {
  std::string text;
  ParameterRole role = ParameterRole::text;

  bool operator==(const OutgoingValue&) const = default;
};

// The values that would leave, in parameter order. A tool that marks no
// leaving parameter sends every argument when it is outward, nothing otherwise.
std::vector<OutgoingValue> outgoingValues(const JSONValue::Object& arguments, const ToolSpec& spec);

// Who receives what: by the tool's web source, else one record per value.
std::vector<Outbound> outboundOf(const JSONValue::Object& arguments, const ToolSpec& spec);

// The tool opens an address its call names: a required leaving url parameter.
bool opensGivenAddress(const ToolSpec& spec);

// Who sees this computer's network address; none when nothing leaves.
std::optional<std::string> whoSeesAddressText(const JSONValue::Object& arguments, const ToolSpec& spec);

// The values that would leave, one a line; none when nothing leaves.
std::optional<std::string> outgoingText(const JSONValue::Object& arguments, const ToolSpec& spec);

// A web search result as the model may be offered it.
struct WebResult {
  std::string title;
  std::string address;

  bool operator==(const WebResult&) const = default;
};

// The results of the result's data whose address is a secure web address
// without white space; titles on one line, at most 120 characters.
std::vector<WebResult> webResultsForModel(const ToolResult& result);

}  // namespace ostrin::engine
