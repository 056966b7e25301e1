#include "OstrinSpec/VitalsProviding.hpp"

#include "OstrinSpec/HealthRecordReading.hpp"

namespace ostrin {

VitalsProviding::~VitalsProviding() = default;

std::shared_ptr<HealthRecordReading> VitalsProviding::healthRecord() {
  return nullptr;
}

}  // namespace ostrin
