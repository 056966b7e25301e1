#pragma once
// The model's request for the arguments of one planned step, made anew for
// each attempt from the run's budget: the prompt, and the guided answer in
// which the model gives the arguments with its judgement whether the step is
// still needed and which optional details the request asks for. A step whose
// values would leave this computer is shown only the person's own words and
// the addresses it may open, never the listing or what steps returned.

#include "OstrinEngine/TaskRun/ArgumentChecks.hpp"
#include "OstrinEngine/TaskRun/Budget.hpp"
#include "OstrinEngine/Kernel/EngineLimits.hpp"
#include "OstrinEngine/TaskRun/Listing.hpp"
#include "OstrinEngine/TaskRun/StepRecord.hpp"
#include "OstrinEngine/Answers/WebPage.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"
#include "OstrinSpec/Tools/ToolSpec.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// What stays the same for every attempt at filling one step's arguments.
struct ArgumentFilling {
  // Some parameter of the tool leaves this computer.
  bool sendsOff = false;
  // The words the person typed.
  std::string typed;
  std::vector<StepRecord> records;
  ToolSpec spec;
  EngineLimits limits;
  // The addresses written in the typed words and the pages met in the run,
  // both without those a step failed to open.
  std::vector<std::string> addresses;
  std::vector<WebPage> pages;
  OfferedValues offered;
  std::string request;
  std::string domain;
  // The tool names of the plan from this step on.
  std::vector<std::string> remaining;
  // The listing of the domain within a number of characters.
  std::function<Listing(std::int64_t)> listing;
};

ModelRequest argumentsRequest(const Budget& budget, const ArgumentFilling& filling);

ModelRequest webArgumentsRequest(std::string_view typed, const ToolSpec& spec, const EngineLimits& limits,
                                 const std::vector<std::string>& addresses, const std::vector<WebPage>& pages,
                                 const OfferedValues& offered);

// The guided answer: "needed", the required parameters, "asked_for" when
// there are optional ones, then the optional parameters.
Schema argumentsSchema(const ToolSpec& spec, const EngineLimits& limits, const std::vector<std::string>& addressChoices,
                       const OfferedValues& offered);

// The longest answer, in tokens: room for every listed item a list may take.
std::int64_t argumentsTokenLimit(const ToolSpec& spec, const EngineLimits& limits, std::string_view listingText);

}  // namespace ostrin::engine
