#pragma once
// The service that reads the computer's load, moves the person's processes
// between the foreground and background bands and quits apps. The
// load-balancing tools hold it and the vitals module implements it; its
// operations join this contract with the load records they read and give.

namespace ostrin {

class ProcessControl {
 public:
  virtual ~ProcessControl();
};

}  // namespace ostrin
