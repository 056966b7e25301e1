#pragma once
// The agent's tool "list_folder": what one folder holds directly, counted,
// with its largest and most recently changed files named and up to 100
// entries listed with sizes and dates, as text for the model, a files card
// for the person and data for later steps. It reads and never changes
// anything, and never lists a folder whose contents are not on this computer.

#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"

#include <functional>
#include <vector>

namespace ostrin::tools {

class ListFolderTool : public Tool {
 public:
  static constexpr std::size_t listLimit = 100;

  explicit ListFolderTool(CloudFiles cloud = CloudFiles::standard());
  // With the time zone the dates of the answer are written in (the
  // computer's own by default).
  ListFolderTool(CloudFiles cloud, std::function<TimeZone()> zone);
  ~ListFolderTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The folder the call names, checked. Throws ToolFailure.
  PathDoor::Item folder(const ToolCall& call, const ToolContext& context) const;
  ToolResult list(const ToolCall& call, const ToolContext& context) const;
  // Folders first, then by folded name; equal names keep their order.
  static void ordered(std::vector<FileFacts>& facts);
  // The entries whose names are not valid text: counted, never shown.
  struct Unshown {
    std::int64_t files = 0;
    std::int64_t folders = 0;
    std::int64_t bytes = 0;
  };
  ToolResult listing(const std::vector<FileFacts>& facts, const std::string& shownFolder, const PathDoor& door,
                     const Unshown& unshown) const;

 private:
  ToolSpec spec_;
  CloudFiles cloud_;
  std::function<TimeZone()> zone_;
};

}  // namespace ostrin::tools
