#include "OstrinEngine/Chores/FileChores.hpp"

#include "OstrinEngine/Chores/BatchRename.hpp"
#include "OstrinEngine/Chores/TidyByKind.hpp"
#include "OstrinEngine/Chores/TidyMonths.hpp"

namespace ostrin::engine::chores {

std::optional<Outcome> runFileChores(RunDriver& driver, const Route& route) {
  if (auto outcome = runBatchRename(driver, route)) return outcome;
  if (auto outcome = runTidyMonths(driver, route)) return outcome;
  return runTidy(driver, route, std::nullopt);
}

}  // namespace ostrin::engine::chores
