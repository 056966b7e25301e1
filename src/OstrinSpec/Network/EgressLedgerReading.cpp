#include "OstrinSpec/Network/EgressLedgerReading.hpp"

namespace ostrin {

EgressLedgerReading::~EgressLedgerReading() = default;

}  // namespace ostrin
