#include "OstrinTools/Web/WebSearchTool.hpp"

#include "OstrinSpec/Network/WebSearching.hpp"
#include "OstrinSpec/Language/CharacterText.hpp"
#include "OstrinTools/Catalog/ResultWording.hpp"
#include "OstrinTools/Web/WebTools.hpp"

#include <algorithm>

namespace ostrin::tools {

namespace {

// Line breaks made spaces, spaces and tabs trimmed from both ends.
std::string oneLine(std::string_view text) {
  std::string line;
  std::string piece;
  const auto flush = [&] {
    if (!piece.empty()) line += (line.empty() ? "" : " ") + piece;
    piece.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool unicodeBreak = text.substr(i).starts_with("\u2028") || text.substr(i).starts_with("\u2029") ||
                              text.substr(i).starts_with("\u0085");
    if (c == '\n' || c == '\r' || c == '\v' || c == '\f' || unicodeBreak) {
      flush();
      if (unicodeBreak) i += text.substr(i).starts_with("\u0085") ? 1 : 2;
      continue;
    }
    piece += c;
  }
  flush();
  return std::string(trimmingWhere(line, [](std::int32_t point) { return point == ' ' || point == '\t'; }));
}

}  // namespace

WebSearchTool::WebSearchTool(std::int64_t resultCount)
    : spec_(WebTools::spec("web_search",
                           "Search the open web with the user's own words: news, prices, reviews, releases, anything "
                           "current.",
                           "Search the web", "query", ParameterRole::query,
                           "The search words, taken only from what the user typed", WebSource::openWeb)),
      resultCount_(std::clamp<std::int64_t>(resultCount, 1, 20)) {}

std::string WebSearchTool::query(const ToolCall& call, const ToolContext& context) const {
  const Arguments arguments(call, spec_);
  std::string words = WebTools::joinedWords(WebTools::required(arguments, "query"));
  if (const std::size_t count = characterCount(words); count > WebTools::maximumWords)
    throw ToolFailure(ToolFailure::Kind::invalid,
                      "The search query is " + std::to_string(count) +
                          " characters long. A query is a few words from the user's request, at most " +
                          std::to_string(WebTools::maximumWords) + " characters. Shorten it.");
  if (!context.web)
    throw ToolFailure(ToolFailure::Kind::precondition,
                      "Web search is not connected in this session, so nothing was sent. Tell the user the web could "
                      "not be searched; do not answer from memory as if it had been.");
  return words;
}

std::vector<Change> WebSearchTool::plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  query(call, context);
  if (auto reason = context.web->unreadyReason(stop)) throw ToolFailure(ToolFailure::Kind::unavailable, *reason);
  return {};
}

ToolResult WebSearchTool::run(const ToolCall& call, const ToolContext& context, std::stop_token stop) {
  const std::string words = query(call, context);
  std::vector<WebResult> results;
  try {
    results = context.web->search(words, resultCount_, context.run, stop);
  } catch (...) {
    throw WebTools::failure(std::current_exception(), "The search for \"" + words + "\"");
  }
  if (static_cast<std::int64_t>(results.size()) > resultCount_) results.resize(static_cast<std::size_t>(resultCount_));
  const auto n = static_cast<std::int64_t>(results.size());
  ToolResult result;
  result.count = n;
  JSONValue::Array listed;
  std::string detail;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const std::string title = oneLine(results[i].title);
    const std::string snippet = oneLine(results[i].snippet);
    if (i > 0) detail += '\n';
    detail += std::to_string(i + 1) + ". " + title + "\n   " + results[i].url + "\n   " + snippet;
    listed.push_back(JSONValue::object({{"title", title}, {"url", results[i].url}, {"snippet", snippet}}));
  }
  result.data = JSONValue::object({{"query", words}, {"total", n}, {"results", JSONValue(std::move(listed))}});
  if (n == 0) {
    result.digest = "The web search for \"" + words + "\" returned no results.";
    return result;
  }
  result.digest = "The web search for \"" + words + "\" returned " + groupedDigits(n) + (n == 1 ? " result." : " results.");
  result.detail = detail;
  return result;
}

}  // namespace ostrin::tools
