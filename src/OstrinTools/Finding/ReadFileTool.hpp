#pragma once
// The agent's tool "read_file": the text inside one document (plain text,
// Markdown, RTF, Word, OpenDocument text or PDF) up to a character budget,
// with a sentence that says what was read and whether the text was cut. Its
// output is marked untrusted: the text comes from a document and reaches the
// model as information only. It never reads a file whose contents are not on
// this computer.

#include "OstrinSpec/Tools/Tool.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Finding/DocumentReader.hpp"
#include "OstrinTools/Finding/PathDoor.hpp"

#include <cstdint>
#include <string>

namespace ostrin::tools {

class ReadFileTool : public Tool {
 public:
  // A budget below 1 counts as 1.
  explicit ReadFileTool(std::int64_t maximumCharacters, CloudFiles cloud = CloudFiles::standard());
  ~ReadFileTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  std::int64_t maximumCharacters() const { return maximumCharacters_; }
  // The file the call names, checked. Throws ToolFailure.
  PathDoor::Item file(const ToolCall& call, const ToolContext& context) const;
  ToolResult read(const ToolCall& call, const ToolContext& context) const;
  static ToolResult answer(const DocumentReader::Document& document, const std::string& path, const std::string& shown);

 private:
  // The checked item and the real path of the file it names, found once so
  // that the file read is the one checked.
  struct Checked {
    PathDoor::Item item;
    std::string real;
  };
  Checked checked(const PathDoor& door, const ToolCall& call) const;

  ToolSpec spec_;
  std::int64_t maximumCharacters_;
  CloudFiles cloud_;
};

}  // namespace ostrin::tools
