#include "OstrinSpec/Tools/OffersOptions.hpp"

namespace ostrin {

OffersOptions::~OffersOptions() = default;

}  // namespace ostrin
