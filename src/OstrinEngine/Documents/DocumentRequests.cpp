#include "OstrinEngine/Documents/DocumentRequests.hpp"

namespace ostrin::engine {

// This copy has no expense reader, so no request reads as expense work.
std::optional<Outcome> runExpenseRequest(RunDriver&, const Route&) {
  return std::nullopt;
}

// This copy has no reader of document orders, so no request is document work.
std::optional<FilePlan> planDocumentWork(RunDriver&, const std::shared_ptr<FileSelecting>&) {
  return std::nullopt;
}

}  // namespace ostrin::engine
