#include "OstrinAgentUI/Runs/StepGroup.hpp"

#include "OstrinDesign/Style/OstrinFormat.hpp"
#include "OstrinAgentUI/Runs/RunWords.hpp"

#include <algorithm>
#include <cctype>

namespace ostrin {

namespace {

std::string groupLineOf(const RunState::Step& step) {
  return step.summary ? *step.summary : step.sentence;
}

std::string groupPlaceText(const StepGroup& group) {
  return group.steps.front().domain == "web" ? "Online" : "On this Mac";
}


}  // namespace

std::vector<StepGroup> StepGroup::groups(const std::vector<RunState::Step>& steps) {
  std::vector<StepGroup> groups;
  for (const auto& step : steps) {
    if (!groups.empty() && groups.back().steps.front().tool == step.tool) {
      groups.back().steps.push_back(step);
    } else {
      groups.push_back(StepGroup{{step}});
    }
  }
  return groups;
}

std::int64_t StepGroup::doneCount() const {
  return std::count_if(steps.begin(), steps.end(), [](const RunState::Step& s) { return s.state == StepState::done; });
}

StepState StepGroup::state() const {
  const auto any = [&](StepState state) {
    return std::any_of(steps.begin(), steps.end(), [&](const RunState::Step& s) { return s.state == state; });
  };
  const auto every = [&](StepState state) {
    return std::all_of(steps.begin(), steps.end(), [&](const RunState::Step& s) { return s.state == state; });
  };
  if (any(StepState::running)) return StepState::running;
  if (every(StepState::pending)) return StepState::pending;
  if (every(StepState::skipped)) return StepState::skipped;
  if (!any(StepState::pending)) return any(StepState::failed) ? StepState::failed : StepState::done;
  return StepState::running;
}

std::string StepGroup::title() const {
  if (steps.size() == 1) return groupLineOf(steps.front());
  return StepWords::groupTitle(steps.front().tool, static_cast<std::int64_t>(steps.size()), steps.front().sentence);
}

std::string StepGroup::plannedTitle() const {
  if (steps.size() == 1) return steps.front().sentence;
  return title();
}

std::optional<std::pair<std::int64_t, std::int64_t>> StepGroup::progress() const {
  if (steps.size() > 1) return std::pair{doneCount(), static_cast<std::int64_t>(steps.size())};
  const auto& step = steps.front();
  if (step.total && *step.total >= 2) return std::pair{step.done.value_or(0), *step.total};
  return std::nullopt;
}

std::string StepGroup::detail() const {
  switch (state()) {
    case StepState::pending:
      return "Next";
    case StepState::running: {
      if (steps.size() == 1) return groupPlaceText(*this);
      const auto running = std::find_if(steps.begin(), steps.end(),
                                        [](const RunState::Step& s) { return s.state == StepState::running; });
      if (running != steps.end()) return groupLineOf(*running);
      const auto lastDone = std::find_if(steps.rbegin(), steps.rend(),
                                         [](const RunState::Step& s) { return s.state == StepState::done; });
      if (lastDone != steps.rend()) return groupLineOf(*lastDone);
      return groupPlaceText(*this);
    }
    case StepState::done: {
      std::vector<std::string> digests;
      for (const auto& step : steps) {
        if (step.digest && !step.digest->empty()) digests.push_back(*step.digest);
      }
      if (digests.empty()) return "Done";
      if (digests.size() <= 2) {
        return digests.size() == 1 ? digests[0] : digests[0] + " " + digests[1];
      }
      return std::string(trimmedOfDots(digests[0])) + ", and " +
             OstrinFormat::count(static_cast<std::int64_t>(digests.size() - 1), "more", "more") + ".";
    }
    case StepState::failed: {
      const auto failed = std::find_if(steps.rbegin(), steps.rend(),
                                       [](const RunState::Step& s) { return s.state == StepState::failed; });
      if (failed != steps.rend() && failed->digest) return *failed->digest;
      return "Did not work";
    }
    case StepState::skipped:
      return steps.front().skipReason ? *steps.front().skipReason : "Not needed";
  }
  return "";
}

}  // namespace ostrin
