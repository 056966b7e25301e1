#pragma once
// Whether the person's words ask for one of their folders to be tidied into
// folders by kind, and which folder: a whole request ("organize my downloads
// by file type"), or a tidy tacked onto the end of another request ("rename
// these photos by date, then tidy my desktop"). Both only read words.

#include "OstrinEngine/TaskRun/Tidy.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::engine::chores::Tidy {

// The standardized path of the one allowed folder the request asks to tidy;
// none for anything else (a standing request, a deletion, a kind of file
// named without "by type", a destination, a new folder, two folders).
std::optional<std::string> isTidyRequest(std::string_view request, const Scope& scope);

// The request without its trailing tidy of the Desktop, Documents or
// Downloads, and that folder's standardized path; none when there is no such
// tail, the rest is too short, or the rest is a tidy request itself.
std::optional<engine::Tidy::TrailingTidy> tidyTail(std::string_view request, const Scope& scope);

}  // namespace ostrin::engine::chores::Tidy
