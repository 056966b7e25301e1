#include "OstrinSpec/Tools/ChecksItsOwnChanges.hpp"

namespace ostrin {

ChecksItsOwnChanges::~ChecksItsOwnChanges() = default;

}  // namespace ostrin
