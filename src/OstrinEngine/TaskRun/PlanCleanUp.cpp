#include "OstrinEngine/TaskRun/PlanCleanUp.hpp"

#include "OstrinEngine/TaskRun/EgressChecks.hpp"
#include "OstrinEngine/TaskRun/PlannerPrompt.hpp"
#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Answers/WebPage.hpp"
#include "OstrinSpec/Tools/Tool.hpp"

#include <algorithm>

namespace ostrin::engine {
namespace {

struct Notes {
  std::vector<std::string> list;
  void add(std::string note) {
    if (std::find(list.begin(), list.end(), note) == list.end()) list.push_back(std::move(note));
  }
};

bool sendsOnlyTypedWords(const ToolSpec& spec) {
  return !spec.parameters.empty() &&
         std::all_of(spec.parameters.begin(), spec.parameters.end(), [](const auto& p) { return p.leavesDevice; }) &&
         !opensGivenAddress(spec);
}

}  // namespace

std::optional<std::string> CleanedPlan::reason() const {
  if (notes.empty()) return std::nullopt;
  std::string joined;
  for (const auto& note : notes) joined += (joined.empty() ? "" : " ") + note;
  return joined;
}

bool takesItemsInOneCall(const ToolSpec& spec) {
  bool anyRequired = false;
  for (const auto& parameter : spec.parameters) {
    if (parameter.isOptional) continue;
    anyRequired = true;
    if (!parameter.isList) return false;
  }
  return anyRequired;
}

std::vector<PlanStep> planSteps(const std::vector<std::shared_ptr<Tool>>& tools) {
  std::vector<PlanStep> steps;
  for (std::size_t i = 0; i < tools.size(); ++i) {
    const ToolSpec spec = tools[i]->spec();
    steps.push_back({static_cast<std::int64_t>(i), spec.name, spec.domain, spec.title, spec.tier});
  }
  return steps;
}

CleanedPlan cleanUpPlan(const std::vector<std::shared_ptr<Tool>>& tools, std::optional<std::int64_t> calls,
                        const Route& route, const std::vector<std::shared_ptr<Tool>>& offered,
                        const PlanContext& context) {
  Notes notes;
  const bool typedAnAddress = !requestWebAddresses(context.typed).empty();
  bool addressAtHand = typedAnAddress || !context.webPages.empty();
  std::vector<std::shared_ptr<Tool>> kept;
  std::vector<std::string> keptNames;
  std::vector<ToolSpec> keptSpecs;
  for (const auto& tool : tools) {
    const ToolSpec spec = tool->spec();
    const bool opensAddress = opensGivenAddress(spec);
    if (opensAddress && !addressAtHand) {
      notes.add("Left out " + spec.name +
                ": there is no web address to open. The request gives none, and no search comes before it.");
      continue;
    }
    if (!opensAddress) {
      if (spec.output == Provenance::web) addressAtHand = true;
      if (sendsOnlyTypedWords(spec)) {
        const bool planned = std::find(keptNames.begin(), keptNames.end(), spec.name) != keptNames.end();
        const bool ran = std::any_of(context.succeeded.begin(), context.succeeded.end(),
                                     [&](const ToolCall& call) { return call.tool == spec.name; });
        if (planned || ran) {
          notes.add("Left out a second " + spec.name +
                    ": it is given the same words every time, so it could only repeat the first.");
          continue;
        }
      }
    }
    if (!keptNames.empty() && keptNames.back() == spec.name && takesItemsInOneCall(spec)) {
      notes.add("Merged repeated " + spec.name + " steps into one.");
      continue;
    }
    kept.push_back(tool);
    keptNames.push_back(spec.name);
    keptSpecs.push_back(spec);
  }
  if (calls && *calls >= 0) {
    for (std::size_t position = kept.size(); position-- > 0;) {
      if (static_cast<std::int64_t>(kept.size()) <= *calls || position == 0) break;
      if (keptNames[position] == keptNames[position - 1]) {
        notes.add("Dropped a repeated " + keptNames[position] + " step the plan's own count did not include.");
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(position));
        keptNames.erase(keptNames.begin() + static_cast<std::ptrdiff_t>(position));
        keptSpecs.erase(keptSpecs.begin() + static_cast<std::ptrdiff_t>(position));
      }
    }
  }
  const bool namesSource =
      std::any_of(keptSpecs.begin(), keptSpecs.end(), [](const ToolSpec& spec) { return spec.source.has_value(); });
  if (route.online && !namesSource && !typedAnAddress && context.succeeded.empty()) {
    for (const WebSource source : route.sources) {
      const auto found = std::find_if(offered.begin(), offered.end(),
                                      [&](const auto& tool) { return tool->spec().source == source; });
      if (found == offered.end()) continue;
      kept.insert(kept.begin(), *found);
      notes.add(sourceName(source) + " is asked: the request needs the internet, and it is the source that fits.");
      break;
    }
  }
  if (context.planLength >= 0 && static_cast<std::int64_t>(kept.size()) > context.planLength) {
    kept.resize(static_cast<std::size_t>(context.planLength));
    notes.add("Kept the first " + std::to_string(context.planLength) + " steps of a longer plan.");
  }
  return {std::move(kept), std::move(notes.list)};
}

}  // namespace ostrin::engine
