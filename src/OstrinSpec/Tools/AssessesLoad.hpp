#pragma once
// A tool that balances the load and can tell beforehand whether a pass would
// do anything now, so that an answer offers balancing only where it would
// move some work to the background or quit an idle app.

#include "OstrinSpec/Health/VitalsSnapshot.hpp"

namespace ostrin {

class AssessesLoad {
 public:
  virtual ~AssessesLoad();

  // True when a pass on this reading would move a process to the background
  // or quit an idle app; false when it would do nothing or the load cannot
  // be read. Blocks the calling task until it knows.
  virtual bool assessLoad(const VitalsSnapshot& now) = 0;
};

}  // namespace ostrin
