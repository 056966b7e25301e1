#pragma once
// The live workspace of this computer: items are shown by the desktop's file
// manager over the session bus.

#include "OstrinTools/Workspace/MacWorkspace.hpp"

namespace ostrin::tools {

class SystemWorkspace : public MacWorkspace {
 public:
  ~SystemWorkspace() override;
  bool reveal(const std::vector<Location>& items) override;
};

}  // namespace ostrin::tools
