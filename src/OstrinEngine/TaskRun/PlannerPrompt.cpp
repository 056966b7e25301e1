#include "OstrinEngine/TaskRun/PlannerPrompt.hpp"

#include "OstrinEngine/TaskRun/Listing.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

std::string domainHint(std::string_view domain, const Listing& listing, const std::vector<ToolSpec>& tools) {
  if (domain == "files") {
    if (listing.partial) {
      return " The file list above is partial: plan a call to look further only if what the request names is not in "
             "it.";
    }
    return " Everything that exists is in the list above with its path, so never plan a call just to look for files "
           "or to list a folder. A question about names, sizes or counts is already answered by the list: plan no "
           "calls. To use what a document says inside, plan to read it, or to search by its words when you do not "
           "know which document it is. If the request is about an existing file or folder that is not in the list, "
           "plan no calls.";
  }
  if (domain == "apps") return " The list of running apps above is current, so do not plan a call just to look at it.";
  if (domain == "system") {
    return " A question about this Mac is answered by reading its state, and that is the whole plan. Plan to open "
           "Settings only when the request asks to open Settings or to change a setting.";
  }
  if (domain == "storage") return storagePlanHints(tools);
  if (domain == "web" &&
      std::any_of(tools.begin(), tools.end(), [](const ToolSpec& tool) { return tool.name == "read_page"; })) {
    return " Plan read_page only to open an address the request gives, or one page that a search or lookup planned "
           "before it returns.";
  }
  return {};
}

}  // namespace

const std::string& plannerInstructions() {
  static const std::string text =
      "You are Ostrin, an agent that works on the user's Mac by calling tools. Do exactly what the request asks and "
      "nothing extra. Never touch anything the request does not mention.";
  return text;
}

std::string storagePlanHints(const std::vector<ToolSpec>& tools) {
  std::string hint =
      " What is on the disk is only known once scan_storage has run, so it is the first call unless it is already "
      "among the steps done.";
  std::string acting;
  for (const auto& tool : tools) {
    if (tool.tier == RiskTier::read) continue;
    acting += (acting.empty() ? "" : " or ") + tool.name;
  }
  if (acting.empty()) return hint + " scan_storage is the whole plan: it measures and changes nothing.";
  return hint + " A question about what is using space needs scan_storage and nothing else. To do what the request "
                "asks, plan scan_storage and then " +
         acting + ", which take the ids the scan lists.";
}

ModelRequest plannerRequest(std::string_view purpose, std::string_view request, std::string_view domain,
                            const Listing& listing, std::string_view stepsDone, const std::vector<ToolSpec>& tools,
                            std::int64_t planLength) {
  std::string prompt = "Request: " + std::string(request) + "\n\n";
  if (!listing.title.empty()) prompt += listing.title + ":\n" + listing.text + "\n\n";
  prompt += "Steps done:\n" + std::string(stepsDone) + "\n\nTools:\n";
  std::vector<std::string> names;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    if (i > 0) prompt += '\n';
    prompt += tools[i].name + ": " + tools[i].phrase;
    names.push_back(tools[i].name);
  }
  prompt += "\n\nPlan the remaining tool calls for exactly this request." + domainHint(domain, listing, tools);
  Schema schema = Schema::object(
      "Plan",
      {Schema::Field{"approach", "One short sentence: how to achieve exactly the request", Schema::string(), false},
       Schema::Field{"calls", "How many tool calls that takes. 0 if no call is needed or the request cannot be done",
                     Schema::integer(), false},
       Schema::Field{"steps",
                     "The tools to call, in order, one entry per call. Nothing extra: no call to check or to look "
                     "afterwards.",
                     Schema::array(Schema::choice(std::move(names)), 0, planLength), false}});
  return {std::string(purpose), plannerInstructions(), std::move(prompt), std::move(schema), {true, std::nullopt, 200}};
}

std::string sourceName(WebSource source) {
  switch (source) {
    case WebSource::weather:
      return "Apple Weather";
    case WebSource::places:
    case WebSource::area:
      return "Apple Maps";
    case WebSource::facts:
      return "Wikipedia";
    case WebSource::openWeb:
      return "Brave Search";
  }
  return {};
}

}  // namespace ostrin::engine
