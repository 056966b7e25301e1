#pragma once
// The first stages of every assembly: options that contradict each other are
// refused before anything is written, the support folder is placed, checked
// and made the owner's alone, the sandbox's own folders are made, the tools'
// scope is set, and the network ledger is opened or the launch goes offline
// with a note. What later stages build on is handed on as one Launch.

#include "OstrinLive/Assembly/Options.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <memory>
#include <string>
#include <vector>

namespace ostrin {
class EgressLedgerReading;
}
namespace ostrin::egress {
class EgressLedger;
}

namespace ostrin::live {

struct Launch {
  // The home folder, or the sandbox folder.
  std::string base;
  std::string support;
  std::string holding;
  Scope scope;
  // Sentences for the person about how this launch runs, in the order they arose.
  std::vector<std::string> notes;
  std::string ledgerFile;
  // None when the ledger could not be opened: then the launch is offline.
  std::shared_ptr<egress::EgressLedger> ledger;
  // The opened ledger, else a silent one.
  std::shared_ptr<EgressLedgerReading> ledgerReading;
};

// Runs the refusals, the support folder, its folders, the scope and the
// ledger, in this order, over the home folders to guard (RealHomes in use).
// Sets the process's file mode mask to owner-only first: everything the
// system keeps holds the person's data. Throws Failure.
Launch checkLaunch(const Options& options, const std::vector<std::string>& homes);

// The support folder of a launch on this computer: $XDG_DATA_HOME/Ostrin, by
// default home/.local/share/Ostrin.
std::string defaultSupport(const std::string& home);

}  // namespace ostrin::live
