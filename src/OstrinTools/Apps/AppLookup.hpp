#pragma once
// An app named in a tool call, as the model or a compiled step wrote it (a
// name in any letter case, a desktop-file id, an entry's path, or one word of
// a longer name), turned into exactly one app of the candidates, or into a
// failure that tells the model what to do next. Also the wording of a list of
// names and the desktop's own parts that nothing quits. All pure.

#include "OstrinTools/Workspace/MacApp.hpp"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

// The one app the name means. Throws ToolFailure: invalid for an empty name
// or one that could mean several apps, notFound otherwise, ending with a
// question that offers near names or else with the caller's tail.
MacApp appNamed(std::string_view name, const std::vector<MacApp>& candidates, std::string_view tail);

// "Mail", "Mail and Notes", "Mail, Notes and Pages"; the order kept.
std::string joinedNames(const std::vector<std::string>& names);

// The lower-cased desktop-file ids of the desktop's own parts (its shell and
// the file managers that draw the desktop), which are never quit.
const std::set<std::string, std::less<>>& systemAppIdentifiers();

// The desktop-file id this application is installed under, lower-cased.
inline constexpr std::string_view ownAppIdentifier = "org.ostrin.kivo.desktop";

}  // namespace ostrin::tools
