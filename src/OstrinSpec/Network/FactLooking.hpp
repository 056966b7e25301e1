#pragma once
// The encyclopedia look-up service as tools and the engine reach it. Tool
// contexts carry it. Calls block the calling task until the service answers;
// a stop request ends the wait; failures are thrown.

#include "OstrinSpec/Network/FactResult.hpp"
#include "OstrinSpec/Coding/UUID.hpp"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrin {

class FactLooking {
 public:
  virtual ~FactLooking();

  // At most limit answers for the words, best first, possibly none; asked on
  // behalf of run.
  virtual std::vector<FactResult> lookUp(const std::string& query, std::int64_t limit, const std::optional<UUID>& run,
                                         std::stop_token stop) = 0;
};

}  // namespace ostrin
