#pragma once
// Small tools for the planned-run tests: a tool that is only its spec, and
// the specs of the tools those tests plan with.

#include "OstrinSpec/Tools/Tool.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ostrin::engine::fakes {

// A tool that describes itself and does nothing.
class SpecTool : public Tool {
 public:
  explicit SpecTool(ToolSpec spec) : spec_(std::move(spec)) {}
  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall&, const ToolContext&, std::stop_token) override { return {}; }
  ToolResult run(const ToolCall&, const ToolContext&, std::stop_token) override { return {}; }

 private:
  ToolSpec spec_;
};

inline ToolParameter parameterNamed(std::string name, ParameterRole role, bool isOptional = false, bool isList = false,
                                    bool leavesDevice = false) {
  std::string phrase = "the " + name;
  return ToolParameter{std::move(name), std::move(phrase), role, isOptional, isList, leavesDevice, {}};
}

struct SpecOptions {
  std::string domain = "files";
  RiskTier tier = RiskTier::read;
  std::set<Effect> effects = {Effect::reads};
  Provenance output = Provenance::personal;
  std::optional<WebSource> source = std::nullopt;
  bool takesOnlyNamedItems = false;
  std::string phrase = "A tool.";
};

inline ToolSpec specNamed(std::string name, std::vector<ToolParameter> parameters, SpecOptions options = {}) {
  return ToolSpec(std::move(name), options.domain, options.phrase, std::nullopt, std::move(parameters),
                  options.effects, options.tier, options.output, options.takesOnlyNamedItems, {}, {}, {},
                  options.source);
}

inline std::shared_ptr<Tool> toolNamed(std::string name, std::vector<ToolParameter> parameters,
                                       SpecOptions options = {}) {
  return std::make_shared<SpecTool>(specNamed(std::move(name), std::move(parameters), std::move(options)));
}

// The web tools as the planned runs meet them.
inline std::shared_ptr<Tool> webSearchTool() {
  return toolNamed("web_search", {parameterNamed("query", ParameterRole::query, false, false, true)},
                   {"web", RiskTier::read, {Effect::network}, Provenance::web, WebSource::openWeb});
}
inline std::shared_ptr<Tool> readPageTool() {
  return toolNamed("read_page", {parameterNamed("url", ParameterRole::url, false, false, true)},
                   {"web", RiskTier::read, {Effect::network}, Provenance::web});
}
inline std::shared_ptr<Tool> sourceTool(std::string name, WebSource source) {
  return toolNamed(std::move(name), {parameterNamed("query", ParameterRole::query, false, false, true)},
                   {"web", RiskTier::read, {Effect::network}, Provenance::web, source});
}

}  // namespace ostrin::engine::fakes
