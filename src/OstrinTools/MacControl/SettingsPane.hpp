#pragma once
// The fixed table of the System Settings panes the application knows, each
// found by its title or an alias in the person's or the model's words, and
// the link that opens it; and the agent's tool "open_settings_pane", which
// opens one for the person to make a change there. Opening a pane is not put
// back.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostrin::tools {

struct SettingsPane {
  // As System Settings shows it: "Privacy & Security".
  std::string title;
  // The pane's identifier in its link.
  std::string identifier;
  // A place inside the pane.
  std::optional<std::string> anchor;
  // Other names, in lower case.
  std::vector<std::string> aliases;

  // The 42 panes, in the order a name is looked for.
  static const std::vector<SettingsPane>& all();
  // The first pane whose title or alias the name gives once both are folded
  // to their letters and digits; none for a name that is no pane.
  static std::optional<SettingsPane> named(const std::string& name);
  // "x-apple.systempreferences:" with the identifier and, for a section, "?"
  // and the anchor.
  std::string link() const;

  bool operator==(const SettingsPane&) const = default;
};

class OpenSettingsPaneTool : public Tool {
 public:
  explicit OpenSettingsPaneTool(std::shared_ptr<MacWorkspace> workspace);
  ~OpenSettingsPaneTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The pane the call names, present here and openable. Throws ToolFailure.
  SettingsPane resolve(const ToolCall& call) const;

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
};

}  // namespace ostrin::tools
