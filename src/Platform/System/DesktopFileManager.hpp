#pragma once
// Showing items in the desktop's file manager, selected, through the
// freedesktop FileManager1 interface on the session bus. Where there is no
// desktop session, or no file manager answers, nothing is shown and the
// answer says so.

#include <chrono>
#include <string>
#include <vector>

namespace ostrin::platform {

// Asks the file manager to show the items (absolute paths) selected in its
// window. True when a file manager took the request; false when there is no
// session bus, no file manager on it, or no answer within the time limit.
bool showItemsInFileManager(const std::vector<std::string>& paths,
                            std::chrono::milliseconds timeLimit = std::chrono::seconds(5));

// The file URL of an absolute path, every byte outside the unreserved
// characters and "/" percent-encoded ("file:///home/ana/My%20File.pdf").
std::string fileURL(const std::string& path);

}  // namespace ostrin::platform
