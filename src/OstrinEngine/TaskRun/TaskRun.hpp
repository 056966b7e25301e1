#pragma once
// The model-planned task run: the road a request takes when no reader, web
// look-up or research run takes it. The model plans the request as a short
// list of tools; the plan is cleaned up and carried out step by step within
// the run's limits. Each step has its arguments filled by the model and held
// to the person's own words, asks first when it would change anything
// outside what was named, and is read back once it ran; a step that did more
// than it showed is put back. A step that cannot finish leads to a new plan
// for the rest. At the end the run's outcome is chosen and said, by code or
// by the model.

#include "OstrinEngine/TaskRun/Listing.hpp"
#include "OstrinEngine/TaskRun/PlanCleanUp.hpp"
#include "OstrinEngine/TaskRun/PlannerPrompt.hpp"
#include "OstrinEngine/TaskRun/TaskReport.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Tools/ToolFailure.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {
class Tool;
}

namespace ostrin::engine {

class RunDriver;
struct Route;

// How one planned step ended.
struct StepEnd {
  // The step is over; succeeded when its call ran and passed its checks.
  struct Done {
    bool succeeded = false;
    bool operator==(const Done&) const = default;
  };
  // The step failed or was refused.
  struct Failed {
    std::string message;
    std::optional<ToolFailure::Kind> kind;
    bool operator==(const Failed&) const = default;
  };
  // The steps planned after this one cannot work as planned.
  struct ReplanAfter {
    std::string reason;
    bool operator==(const ReplanAfter&) const = default;
  };
  // A page could not be read, and another address is still untried.
  struct PageFailed {
    std::string message;
    std::optional<ToolFailure::Kind> kind;
    bool operator==(const PageFailed&) const = default;
  };

  std::variant<Done, Failed, ReplanAfter, PageFailed> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  bool operator==(const StepEnd&) const = default;
};

// Plans and carries out the request with the tools offered for its domain,
// then reports; gives the outcome the run ends with. Throws the run's stops
// and the model's errors, which the run driver turns into the outcome.
Outcome runPlannedTask(RunDriver& driver, const std::string& request, const Route& route, const std::string& domain,
                       const std::vector<std::shared_ptr<Tool>>& tools);

// One planned step: its guards, preview and approval, call and read-back.
// Throws the stops that end the whole run.
StepEnd runPlannedStep(RunDriver& driver, const std::shared_ptr<Tool>& tool, std::int64_t index,
                       const std::string& request, const std::string& domain,
                       const std::vector<std::string>& remaining, bool cautious);

// The listing of what the request is about: the files under the run's
// folders, the running apps, or nothing.
Listing domainListing(RunDriver& driver, const std::string& domain, const std::string& request,
                      std::int64_t listingBudget);

// The model's plan for the request; the purpose is "plan" or "replan".
Plan askForPlan(RunDriver& driver, const std::string& purpose, const std::string& request, const std::string& domain,
                const std::vector<std::shared_ptr<Tool>>& tools);

// The tool that takes over after a web source came back empty, or none.
std::shared_ptr<Tool> fallbackSourceTool(RunDriver& driver, const Tool& tool, const Route& route,
                                         const std::vector<std::shared_ptr<Tool>>& plan);

// Says whether the plan's steps will be asked first.
void announceApprovalPolicy(RunDriver& driver, const std::vector<std::shared_ptr<Tool>>& plan, bool cautious,
                            bool consentOff);

// The names of the plan's tools from one position (included) to another (left out).
std::vector<std::string> planToolNames(const std::vector<std::shared_ptr<Tool>>& plan, std::size_t from,
                                       std::size_t to);

// Chooses the outcome, says the answer by code or has the final message
// written, and gives the outcome.
Outcome reportPlannedTask(RunDriver& driver, const std::optional<PendingFailure>& failure, const std::string& request,
                          const Route& route, const std::string& domain);

// The model writes the person's message; when it cannot, the run states the
// result itself. Throws only the run's cancellation.
void writeFinalMessage(RunDriver& driver, const std::string& request, const std::string& domain,
                       const std::string& resultLine);

}  // namespace ostrin::engine
