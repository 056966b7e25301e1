#pragma once
// A tool that offers choices for some of its parameters (the calendars to add
// an event to, the mailboxes to read), which the engine asks for and keeps by
// parameter name.

#include "OstrinSpec/Tools/ToolContext.hpp"
#include "OstrinSpec/Tools/ToolParameter.hpp"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrin {

class OffersOptions {
 public:
  virtual ~OffersOptions();

  // The choices for one parameter of the tool's spec; none when it offers
  // none for it. Throws ToolFailure.
  virtual std::optional<std::vector<std::string>> options(const ToolParameter& parameter, const ToolContext& context,
                                                          std::stop_token stop) = 0;
};

}  // namespace ostrin
