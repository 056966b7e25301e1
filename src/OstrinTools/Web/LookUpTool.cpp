#include "OstrinTools/Web/LookUpTool.hpp"

#include "OstrinSpec/Network/FactLooking.hpp"
#include "OstrinSpec/Network/WebText.hpp"
#include "OstrinTools/Web/WebTools.hpp"

#include <algorithm>
#include <set>

namespace ostrin::tools {

LookUpTool::LookUpTool(std::int64_t resultCount, std::function<Date()> now)
    : spec_(WebTools::spec("look_up",
                           "Look up a person, place, thing, idea or word on Wikipedia and Wikidata, with the user's "
                           "own words.",
                           "Search Wikipedia", "topic", ParameterRole::query,
                           "What to look up, taken only from what the user typed", WebSource::facts)),
      resultCount_(std::clamp<std::int64_t>(resultCount, 1, 5)),
      now_(std::move(now)) {}

std::string LookUpTool::factText(const FactResult& fact) {
  std::string text = fact.title;
  if (!fact.description.empty()) text += ": " + fact.description;
  if (!fact.summary.empty()) text += "\n" + fact.summary;
  return text + "\nSource: " + fact.source + ", " + fact.url;
}

std::string LookUpTool::topic(const ToolCall& call, const ToolContext& context) const {
  const std::string words = WebTools::words(Arguments(call, spec_), "topic", "topic");
  if (!context.facts)
    throw ToolFailure(ToolFailure::Kind::unavailable,
                      "Looking things up is not connected in this session, so nothing was sent.");
  return words;
}

std::vector<Change> LookUpTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token) {
  topic(call, context);
  return {};
}

ToolResult LookUpTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const std::string words = topic(call, context);
  std::vector<FactResult> facts;
  try {
    facts = context.facts->lookUp(words, resultCount_, context.run, stop);
  } catch (...) {
    throw WebTools::failure(std::current_exception(), "The lookup of \"" + words + "\"");
  }
  const auto n = static_cast<std::int64_t>(facts.size());
  ToolResult result;
  result.count = n;
  if (n == 0) {
    result.digest = "Wikipedia and Wikidata have nothing on \"" + words + "\".";
    result.data = JSONValue::object({{"query", words}, {"total", 0}, {"results", JSONValue::Array{}}});
    return result;
  }
  std::set<std::string> sources;
  std::string detail;
  std::string titles;
  JSONValue::Array listed;
  std::vector<JSONValue> texts;
  const std::string read = WebText::readStamp(now_());
  for (const FactResult& fact : facts) {
    sources.insert(fact.source);
    detail += (detail.empty() ? "" : "\n\n") + factText(fact);
    titles += (titles.empty() ? "" : ", ") + fact.title;
    listed.push_back(JSONValue::object({{"title", fact.title}, {"url", fact.url}, {"source", fact.source}}));
    const bool entry = fact.source == "Wikidata";
    texts.push_back(WebText{fact.title, fact.url, fact.source, entry ? WebText::Part::entry : WebText::Part::opening,
                            entry ? fact.description : fact.summary, read, fact.description}
                        .json());
  }
  std::string sourceNames;
  for (const std::string& source : sources) sourceNames += (sourceNames.empty() ? "" : " and ") + source;
  result.digest = sourceNames + (n == 1 ? " has 1 entry" : " has " + std::to_string(n) + " entries") + " for \"" +
                  words + "\": " + titles + ".";
  result.detail = detail;
  result.data = JSONValue::object({{"query", words},
                                   {"total", n},
                                   {"results", JSONValue(std::move(listed))},
                                   {"attribution", facts.front().source + ", " + facts.front().url}});
  result.rich = RichResult{RichResult::Fact{facts.front()}};
  result.records.push_back(Records{std::string(webTextLabel), std::move(texts)});
  return result;
}

}  // namespace ostrin::tools
