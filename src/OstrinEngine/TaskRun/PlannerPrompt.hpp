#pragma once
// The planner's request to the model: the request, the listing of what it is
// about, the steps already done and the tools on offer, with a hint for the
// domain, and the guided answer the plan comes back in. Also the plan itself
// and the instructions that every prompt of a planned step opens with.

#include "OstrinSpec/Model/ModelRequest.hpp"
#include "OstrinSpec/Network/WebSource.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
class Tool;
struct ToolSpec;
}  // namespace ostrin

namespace ostrin::engine {

struct Listing;

struct Plan {
  // How the request is to be achieved, in one sentence; may be empty.
  std::string approach;
  // One entry per call, in order; a tool may come more than once.
  std::vector<std::shared_ptr<Tool>> tools;
  // How many calls the model said the plan takes.
  std::optional<std::int64_t> calls;
};

// What the planner and the argument filling tell the model it is.
const std::string& plannerInstructions();

// The request for a plan; the purpose is "plan" or "replan".
ModelRequest plannerRequest(std::string_view purpose, std::string_view request, std::string_view domain,
                            const Listing& listing, std::string_view stepsDone, const std::vector<ToolSpec>& tools,
                            std::int64_t planLength);

// The hint of the "storage" domain for the tools on offer.
std::string storagePlanHints(const std::vector<ToolSpec>& tools);

// A web source as the person knows it ("Apple Maps" for places).
std::string sourceName(WebSource source);

}  // namespace ostrin::engine
