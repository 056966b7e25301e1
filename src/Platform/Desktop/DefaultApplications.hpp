#pragma once
// Making an app the default for some content types in the person's
// mimeapps.list, the file every freedesktop program reads its default apps
// from. The text is rewritten keeping every other line as it was, and the
// file is replaced whole, so a reader never sees half of it.

#include <string>
#include <string_view>
#include <vector>

namespace ostrin::platform {

// The text with "type=id;" for each type in its [Default Applications]
// group, replacing what the group said of the type; the group is added at
// the end when the text has none.
std::string withDefaultApplication(std::string_view text, const std::vector<std::string>& types, std::string_view id);

// Rewrites the file (made when missing) so; whether it was written.
bool writeDefaultApplication(const std::string& file, const std::vector<std::string>& types, std::string_view id);

}  // namespace ostrin::platform
