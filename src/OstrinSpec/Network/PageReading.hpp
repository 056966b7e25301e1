#pragma once
// The page reading service as tools and the engine reach it. Tool contexts
// carry it to the tools that read web pages. Calls block the calling task
// until the service answers; a stop request ends the wait; failures are
// thrown.

#include "OstrinSpec/Coding/UUID.hpp"
#include "OstrinSpec/Network/PageText.hpp"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

namespace ostrin {

class PageReading {
 public:
  virtual ~PageReading();

  // The page at the address as text of at most limit characters, read on
  // behalf of run.
  virtual PageText read(const std::string& url, std::int64_t limit, const std::optional<UUID>& run,
                        std::stop_token stop) = 0;
};

}  // namespace ostrin
