#pragma once
// The one service through which tools act on the computer itself: its
// settings, keeping it awake or letting it sleep, the screen and power, and
// emptying the trash. The live system and the sandbox each give one; its
// operations join this contract with the Mac control tools.

namespace ostrin::tools {

class MacControl {
 public:
  virtual ~MacControl();
};

}  // namespace ostrin::tools
