#pragma once
// What replaying undo steps achieved: the changes put back, the steps left
// undone in their original order, and one sentence per problem. Not stored.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/UndoStep.hpp"

#include <string>
#include <vector>

namespace ostrin {

struct UndoReport {
  std::vector<Change> restored;
  std::vector<UndoStep> remaining;
  std::vector<std::string> failures;

  bool operator==(const UndoReport&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::UndoReport> {
  std::size_t operator()(const ostrin::UndoReport& value) const noexcept;
};
