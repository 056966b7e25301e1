#pragma once
// The tool move_files: moves existing files and folders into one existing
// folder, all or nothing, never replacing an item. Also the wording of a list
// of items that the move, copy and trash tools share in their answers, and
// the preparing of a batch that move_files and copy_files share.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Changes/FileStep.hpp"

#include <string>
#include <vector>

namespace ostrin::tools {

struct PathDoorItem;

// "a.txt" for one item; "3 items (a.txt, b.txt and c.txt)" for more, with at
// most six names.
std::string itemsPhrase(const std::vector<PathDoorItem>& items);

// A batch of moves or copies into one folder, ready to run.
struct TransferBatch {
  std::vector<FileStep> steps;
  std::string itemsPhrase;
  std::string folderShown;
};

// Reads and checks a call of move_files (moving) or copy_files. Throws
// ToolFailure.
TransferBatch prepareTransfer(const ToolCall& call, const ToolContext& context, const ToolSpec& spec,
                              const CloudFiles& cloud, bool moving);

class MoveFilesTool : public Tool {
 public:
  explicit MoveFilesTool(CloudFiles cloud = CloudFiles::standard());
  ~MoveFilesTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  const CloudFiles cloud;

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
