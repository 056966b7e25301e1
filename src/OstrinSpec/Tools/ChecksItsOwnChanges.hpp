#pragma once
// A tool that reads its changes back after a run (a setting, an event, a
// sent mail) to tell whether each one is really there.

#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Tools/ToolContext.hpp"

#include <stop_token>
#include <string>
#include <vector>

namespace ostrin {

class ChecksItsOwnChanges {
 public:
  virtual ~ChecksItsOwnChanges();

  // One sentence per change that is not there as reported; empty when every
  // change is. Never throws.
  virtual std::vector<std::string> verify(const std::vector<Change>& changes, const ToolContext& context,
                                          std::stop_token stop) = 0;
};

}  // namespace ostrin
