#pragma once
// The made-up load a sandbox's processes start with: a busy Mac or the same
// Mac idling. The live options name it, so it stands apart from the made-up
// processes themselves.

#include <optional>
#include <string_view>

namespace ostrin::live {

enum class LoadScene { busy, calm };

std::string_view toString(LoadScene scene);
// "busy" and "calm" exactly.
std::optional<LoadScene> loadSceneFromString(std::string_view text);

}  // namespace ostrin::live
