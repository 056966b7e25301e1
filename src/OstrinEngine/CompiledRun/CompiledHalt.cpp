#include "OstrinEngine/CompiledRun/CompiledHalt.hpp"

#include "OstrinEngine/Driver/RunDriver.hpp"

namespace ostrin::engine {

CompiledHalt haltText(const RunDriver& driver, const std::string& text) {
  if (driver.changes.empty()) return {Outcome::unable, text};
  return {Outcome::partial, "Only partly done. What stopped it: " + text};
}

}  // namespace ostrin::engine
