#pragma once
// The message the person reads at the end of a planned run, written by the
// model from the request, what the steps did and the result line the run
// decided by inspecting the Mac; and the sentence the run says itself when
// the model cannot write it.

#include "OstrinEngine/TaskRun/Budget.hpp"
#include "OstrinEngine/TaskRun/Listing.hpp"
#include "OstrinEngine/TaskRun/StepRecord.hpp"
#include "OstrinSpec/Tools/Change.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"
#include "OstrinSpec/Language/Writing.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::engine {

// Free text, up to 300 tokens, in the spelling of the person's locale.
ModelRequest finalMessageRequest(const Budget& budget, std::string_view request,
                                 const std::vector<StepRecord>& records, const Listing& listing,
                                 std::string_view resultLine, Writing::Spelling spelling);

// The run's own account: what stopped the message (the limit's text, when a
// limit did), the result line, then the changes or the last step done.
std::string finalMessageFallback(const std::optional<std::string>& limit, std::string_view resultLine,
                                 const std::vector<Change>& changes, const std::vector<StepRecord>& records);

}  // namespace ostrin::engine
