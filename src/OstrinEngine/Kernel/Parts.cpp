#include "OstrinEngine/Kernel/Parts.hpp"

#include "OstrinSpec/Tools/Tool.hpp"

namespace ostrin::engine {

std::shared_ptr<Tool> Parts::tool(std::string_view named) const {
  for (const auto& candidate : tools) {
    if (candidate->spec().name == named) return candidate;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Tool>> Parts::toolsInDomain(std::string_view domain) const {
  std::vector<std::shared_ptr<Tool>> found;
  for (const auto& candidate : tools) {
    const ToolSpec spec = candidate->spec();
    if (spec.domain == domain && spec.tier != RiskTier::forbidden) found.push_back(candidate);
  }
  return found;
}

std::shared_ptr<Tool> Parts::toolForSource(WebSource source) const {
  for (const auto& candidate : tools) {
    const ToolSpec spec = candidate->spec();
    if (spec.source == source && spec.tier != RiskTier::forbidden) return candidate;
  }
  return nullptr;
}

}  // namespace ostrin::engine
