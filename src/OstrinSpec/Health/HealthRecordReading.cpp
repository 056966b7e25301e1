#include "OstrinSpec/Health/HealthRecordReading.hpp"

namespace ostrin {

HealthRecordReading::~HealthRecordReading() = default;

}  // namespace ostrin
