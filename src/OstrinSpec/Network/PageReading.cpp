#include "OstrinSpec/Network/PageReading.hpp"

namespace ostrin {

PageReading::~PageReading() = default;

}  // namespace ostrin
