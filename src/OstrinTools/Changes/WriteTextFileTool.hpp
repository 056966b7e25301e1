#pragma once
// The tool write_text_file: creates one new plain-text file (text, Markdown,
// CSV, TSV, JSON or log) holding the text the model gives, in a folder that
// already exists. It never replaces or changes a file that exists.

#include "OstrinSpec/Tools/Tool.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace ostrin::tools {

class WriteTextFileTool : public Tool {
 public:
  WriteTextFileTool();
  ~WriteTextFileTool() override;

  ToolSpec spec() const override { return spec_; }
  std::vector<Change> plan(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;
  ToolResult run(const ToolCall& call, const ToolContext& context, std::stop_token stop) override;

  // The endings written, in lower case.
  static const std::set<std::string>& endings();
  // The most user-perceived characters written.
  static constexpr std::int64_t characterLimit = 200000;

 private:
  ToolSpec spec_;
};

}  // namespace ostrin::tools
