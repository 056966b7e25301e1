#pragma once
// The program's updater as the rest of the program reaches it: its state,
// a check for a newer version, the states as they change, and the install
// of a staged update when the program ends.

#include "OstrinSpec/Concurrency/Broadcast.hpp"
#include "OstrinSpec/Updates/UpdateRecords.hpp"

#include <stop_token>
#include <string>

namespace ostrin {

class AppUpdating {
 public:
  virtual ~AppUpdating();

  virtual UpdateStatus status() = 0;
  // Runs one check and returns the state it ends in; blocks until then.
  virtual UpdateStatus check(std::stop_token stop = {}) = 0;
  // Every state set from now on; read status() after listening for the
  // present one.
  virtual Broadcast<UpdateStatus>::Listener statuses() = 0;
  // Whether a verified update waits that can be installed into the
  // installation folder (the one holding "versions" and the "current" link).
  virtual bool hasReadyUpdate(const std::string& installation) = 0;
  // Installs the waiting update into the installation folder; true when the
  // "current" link now names the new version. Callable from any thread.
  virtual bool installReadyUpdate(const std::string& installation) = 0;
};

}  // namespace ostrin
