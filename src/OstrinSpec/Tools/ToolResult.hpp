#pragma once
// What a tool's run returns: the account of what it found or did, for the
// model and the step's record, with the changes it made, the undo steps that
// put them back, the card to show and typed records for later steps.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Runs/Records.hpp"
#include "OstrinSpec/Tools/RichResult.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ostrin {

struct ToolResult {
  std::string digest;
  std::optional<std::string> detail;
  // Structured data of the result.
  std::optional<JSONValue> data;
  // How many items the result holds.
  std::optional<std::int64_t> count;
  std::vector<Change> changes;
  std::vector<UndoStep> undo;
  std::optional<RichResult> rich;
  std::vector<Records> records;

  bool operator==(const ToolResult&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ToolResult> {
  std::size_t operator()(const ostrin::ToolResult& value) const noexcept;
};
