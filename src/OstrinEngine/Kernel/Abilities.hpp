#pragma once
// What this copy of Ostrin can do, in one sentence built from its tools, and
// the answers for a request it cannot serve: an intent with no tools, or an
// area that is not set up.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin {
struct ToolSpec;
}

namespace ostrin::engine {

// "Ostrin can find, read and organize files and answer questions." Forbidden
// tools count for nothing.
std::string capabilitySentence(const std::vector<ToolSpec>& tools);

// The refusal for an intent that has no tools, then the capability sentence.
std::string cannotDoText(std::string_view intent, const std::vector<ToolSpec>& tools);

// A domain's name for the person ("This Mac" for "system").
std::string areaTitle(std::string_view domain);

// The answer for a domain without usable tools.
std::string notSetUpText(std::string_view domain, const std::vector<ToolSpec>& tools);

}  // namespace ostrin::engine
