#pragma once
// The tool make_zip: makes a ZIP archive of one folder or of several files
// and folders, as the desktop's Compress does, and leaves the items as they
// are. The archive is made in a private work folder, read into memory and
// written to its place exclusively, so it never replaces an item. Links are
// stored as links; the holding folder, the support folder and the private
// places are never taken in, nor FIFOs, sockets or devices.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ostrin::tools {

struct PathDoor;
struct PathDoorItem;

class MakeZipTool : public Tool {
 public:
  explicit MakeZipTool(CloudFiles cloud = CloudFiles::standard());
  ~MakeZipTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  static constexpr const char* toolName = "make_zip";
  // The most bytes of items, before packing, in one archive.
  static constexpr std::uint64_t byteLimit = 1500000000;
  // The most entries one archive takes in.
  static constexpr std::int64_t entryLimit = 100000;

  struct Plan {
    std::vector<PathDoorItem> items;
    std::string target;
    std::string will;
    std::string did;
  };
  // Reads and checks the call afresh. Throws ToolFailure.
  Plan makePlan(const ToolCall& call, const ToolContext& context) const;
  // The bytes of files at the path and below it (links not followed).
  static std::uint64_t itemBytes(const std::string& path);
  // The archive of the items, named for archiveName. Throws ToolFailure.
  static std::vector<std::byte> archiveData(const std::vector<PathDoorItem>& items, const std::string& archiveName,
                                            const PathDoor& door);

  const CloudFiles cloud;

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
