#pragma once
// The one interface through which tools reach the computer's apps, files and
// desktop: apps found, opened and quit, items shown in the file manager,
// settings panes opened. The live system and the sandbox each give one; its
// operations join this contract with the app tools.

#include <string>
#include <vector>

namespace ostrin::tools {

class MacWorkspace {
 public:
  // An item to show: its path, and whether it is a folder.
  struct Location {
    std::string path;
    bool isFolder = false;
    bool operator==(const Location&) const = default;
  };

  virtual ~MacWorkspace();

  // Shows the items selected in a file manager window. True when a file
  // manager took the request; false when nothing could show them (no desktop
  // session), so that no one is told they were shown.
  virtual bool reveal(const std::vector<Location>& items) = 0;
};

}  // namespace ostrin::tools
