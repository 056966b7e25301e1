#include "OstrinSpec/Health/HealthRecordKeeping.hpp"

namespace ostrin {

HealthRecordKeeping::~HealthRecordKeeping() = default;

}  // namespace ostrin
