#pragma once
// Reading the network ledger: every request that left the computer, as the
// ledger holds it, and each new one as it is written. The privacy page and
// the run driver read it; only the network broker and the services it serves
// write to it.

#include "OstrinSpec/Concurrency/Broadcast.hpp"
#include "OstrinSpec/Network/LedgerEntry.hpp"

#include <vector>

namespace ostrin {

// May be called from any thread; several readers may follow it at once.
class EgressLedgerReading {
 public:
  virtual ~EgressLedgerReading();

  // Every entry the ledger holds, in its order. Blocks until read.
  virtual std::vector<LedgerEntry> entries() = 0;
  // Every entry written from now on, in order, for as long as the listener
  // lives or the ledger is open; returns at once.
  virtual Broadcast<LedgerEntry>::Listener newEntries() = 0;
};

}  // namespace ostrin
