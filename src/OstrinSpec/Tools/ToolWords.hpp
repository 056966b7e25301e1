#pragma once
// The person's words for tools: each tool named by what it does ("finding
// files", "reading the calendar"), never by its snake-case name, for the
// sentences in which the engine talks about the tools a request used or left out.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::ToolWords {

// Tool name to activity, matched exactly; built once on first use.
const std::map<std::string, std::string, std::less<>>& phrases();

// The name's activity, or for a name not in phrases the spaced name.
std::string activity(std::string_view toolName);
// The activity with its first character in upper case, to open a sentence.
std::string capitalizedActivity(std::string_view toolName);
// The activities of the names, each once at its first place, as one phrase:
// "a, b and c"; past the limit, the first `limit` and "and 2 more".
std::string activities(const std::vector<std::string>& toolNames, std::size_t limit);
// The name with every "_" replaced by a space.
std::string spacedName(std::string_view toolName);

}  // namespace ostrin::ToolWords
