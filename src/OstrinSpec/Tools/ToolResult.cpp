#include "OstrinSpec/Tools/ToolResult.hpp"

#include "OstrinSpec/Coding/Hashing.hpp"

std::size_t std::hash<ostrin::ToolResult>::operator()(const ostrin::ToolResult& value) const noexcept {
  return ostrin::hashFields(value.digest, value.detail, value.data, value.count, value.changes, value.undo, value.rich,
                            value.records);
}
