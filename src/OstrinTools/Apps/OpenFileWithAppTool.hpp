#pragma once
// The agent's tool "open_file_with_app": opens one of the person's files in a
// named app or in its usual app. Opening hands the file to another program,
// so the file must first be one that may be handed over: an existing document
// inside the allowed places, present on this computer, not a link, and
// neither a program that would run nor a web page or link that would make an
// app load a web address no network ledger shows. The checks run in the plan,
// in the run, and once more just before the file is handed over.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"
#include "OstrinTools/Workspace/MacWorkspace.hpp"

#include <memory>
#include <string>

namespace ostrin::tools {

class OpenFileWithAppTool : public Tool {
 public:
  OpenFileWithAppTool(std::shared_ptr<MacWorkspace> workspace, CloudFiles cloud = CloudFiles::standard());
  ~OpenFileWithAppTool() override;

  ToolSpec spec() const override { return spec_; }
  // One change of kind opened. Throws ToolFailure.
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  // Throws ToolFailure, also when the system would not open the file.
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // What a call opens and with what.
  struct Target {
    PathDoor::Item item;
    std::string shownPath;
    std::string appLocation;
    std::string appName;
  };
  // The file's checks first, then the app. Throws ToolFailure.
  Target target(const ToolCall& call, const ToolContext& context, const std::stop_token& stop) const;
  // The checks of one path. Throws ToolFailure.
  static PathDoor::Item openableItem(const PathDoor& door, std::string_view path, const CloudFiles& cloud);

 private:
  ToolSpec spec_;
  std::shared_ptr<MacWorkspace> workspace_;
  CloudFiles cloud_;
};

}  // namespace ostrin::tools
