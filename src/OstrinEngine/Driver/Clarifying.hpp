#pragma once
// Readers that run before any model or tool: the question to ask back for a
// request that names an action but nothing to act on ("delete", "to the
// desktop", "remind me"), the question for a file request that lacks one named
// piece, and whether a request asks for something repeated (a routine).

#include "OstrinSpec/Runs/FollowUp.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::engine {

// The question and how the reply completes the request; none when the request
// names what it acts on.
std::optional<FollowUp> clarifyingFollowUp(std::string_view request);
// For a file request lacking "where the files should go", "the new name",
// "what to find", "which documents to compare" or "which documents to sum up".
std::optional<FollowUp> missingPieceFollowUp(std::string_view missing, std::string_view request);

bool isRecurringRequest(std::string_view request);
// A vague frequency ("from time to time") in a chore request, longest first.
std::optional<std::string> vagueRepeatPhrase(std::string_view request);

}  // namespace ostrin::engine
