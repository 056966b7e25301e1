#include "OstrinSpec/Compiling/RequestCompiler.hpp"

namespace ostrin {

RequestCompiler::~RequestCompiler() = default;

std::vector<PermissionSheet> RequestCompiler::permissionSheets(std::string_view, std::stop_token) {
  return {};
}

bool RequestCompiler::canReach(const PermissionSheet&, std::stop_token) {
  return false;
}

std::set<std::string, std::less<>> RequestCompiler::borrows() const {
  return {};
}

ReadsAlone::~ReadsAlone() = default;
ReadsClauses::~ReadsClauses() = default;
HoldsItsReadings::~HoldsItsReadings() = default;
TakesListedFiles::~TakesListedFiles() = default;

}  // namespace ostrin
