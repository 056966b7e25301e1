#pragma once
// A small file written whole: the new text goes to a file beside it, which
// then takes the old one's place, so a reader finds the old text or the new
// one and never half of either, also after a crash: the text is on the disk
// before it takes the old one's place. The records of the sandbox's stand-ins
// and the check-up's history are written this way.

#include <string>
#include <string_view>

namespace ostrin::platform {

// False when the text could not be written or put in place; the old file
// then stays as it was. The new file is the owner's alone.
bool replaceFileWhole(const std::string& path, std::string_view text);

}  // namespace ostrin::platform
