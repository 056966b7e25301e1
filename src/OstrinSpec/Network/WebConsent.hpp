#pragma once
// Where the person's internet choice is kept. The engine reads it before a
// step goes online and stores the answer to its one consent question; the
// person can change it in Settings at any time. Implementations serialize
// their own reads and writes and may be called from any thread.

#include "OstrinSpec/Network/WebAccess.hpp"

namespace ostrin {

class WebConsent {
 public:
  virtual ~WebConsent();

  // The stored choice; ask when nothing is stored. Never fails.
  virtual WebAccess access() = 0;
  // Never fails.
  virtual void setAccess(WebAccess access) = 0;
};

}  // namespace ostrin
