#pragma once
// The tool make_zip: makes a ZIP archive of one folder or of several files
// and folders, as the desktop's Compress does, and leaves the items as they
// are. The archive is written in a private work folder beside its place, on
// the same disk, and renamed into place exclusively, so it never replaces an
// item and is never held in memory whole. Links are stored as links; the
// holding folder, the support folder and the private places are never taken
// in, nor FIFOs, sockets or devices, which the answer names.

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
  // Writes the archive of the items at archivePath, which lies in the run's
  // work folder (kept out of the archive); archiveName is the name it will
  // have, whose stem names the archive's top folder. Answers the sentence
  // naming the items no archive can hold, or "" when there were none. Throws
  // ToolFailure, also when nothing at all could go in.
  static std::string pack(const std::vector<PathDoorItem>& items, const std::string& archivePath,
                          const std::string& archiveName, const PathDoor& door, const std::string& workFolder);

  const CloudFiles cloud;

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
