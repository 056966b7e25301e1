#pragma once
// The description of one tool: its name as the model calls it, the words the
// model and the person read, its parameters, effects and risk, where its data
// comes from, and the words of a request that call for it.

#include "OstrinSpec/Tools/Effect.hpp"
#include "OstrinSpec/Coding/Provenance.hpp"
#include "OstrinSpec/Tools/RiskTier.hpp"
#include "OstrinSpec/Tools/ToolParameter.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct ToolSpec {
  // Stores every field as given, except that a missing title is made from the
  // phrase: trimmed, cut before its first ". ", without a last ".".
  ToolSpec(std::string name, std::string domain, std::string phrase, std::optional<std::string> title,
           std::vector<ToolParameter> parameters, std::set<Effect> effects, RiskTier tier, Provenance output,
           bool takesOnlyNamedItems, std::vector<std::string> cues = {}, std::vector<std::string> subjects = {},
           std::vector<std::string> exclusions = {}, std::optional<WebSource> source = std::nullopt);

  // In snake case ("keep_awake").
  std::string name;
  // The area the tool belongs to ("files", "system").
  std::string domain;
  // The description the model reads.
  std::string phrase;
  // The short label shown to the person.
  std::string title;
  // In the order the model is shown them.
  std::vector<ToolParameter> parameters;
  std::set<Effect> effects;
  RiskTier tier;
  // Where the data the tool returns comes from.
  Provenance output;
  // The tool acts only on items named in the request.
  bool takesOnlyNamedItems;
  // Words or phrases that call for the tool; a word ending in "*" matches
  // every word that begins with the rest.
  std::vector<std::string> cues;
  // When not empty, one of these phrases must also be present.
  std::vector<std::string> subjects;
  // Phrases that rule the tool out unless they lie inside a subject.
  std::vector<std::string> exclusions;
  // The outside service the tool asks, if any.
  std::optional<WebSource> source;

  // Whether the request calls for this tool. A tool without cues is always
  // called for. A read-only tool is called for when a cue occurs anywhere; any
  // other tool only when a cue is asked for as an action (in a clause that is
  // not a question, with no negation before it there). Then a subject must
  // occur, when there are subjects, and no exclusion may occur outside one.
  bool isCued(std::string_view request) const;

  bool operator==(const ToolSpec&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ToolSpec> {
  std::size_t operator()(const ostrin::ToolSpec& value) const noexcept;
};
