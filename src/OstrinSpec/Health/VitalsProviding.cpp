#include "OstrinSpec/Health/VitalsProviding.hpp"

#include "OstrinSpec/Health/HealthRecordReading.hpp"

namespace ostrin {

VitalsStream::~VitalsStream() = default;

VitalsProviding::~VitalsProviding() = default;

std::shared_ptr<HealthRecordReading> VitalsProviding::healthRecord() {
  return nullptr;
}

}  // namespace ostrin
