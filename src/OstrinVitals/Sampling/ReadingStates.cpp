#include "OstrinVitals/Sampling/ReadingStates.hpp"

namespace ostrin::vitals {

VitalsSnapshot::Pressure pressureOf(platform::MemoryPressureReading pressure) {
  switch (pressure) {
    case platform::MemoryPressureReading::normal:
      return VitalsSnapshot::Pressure::normal;
    case platform::MemoryPressureReading::warning:
      return VitalsSnapshot::Pressure::warning;
    case platform::MemoryPressureReading::critical:
      return VitalsSnapshot::Pressure::critical;
  }
  return VitalsSnapshot::Pressure::normal;
}

VitalsSnapshot::Thermal thermalOf(std::optional<platform::ThermalReading> thermal) {
  if (!thermal) return VitalsSnapshot::Thermal::nominal;
  switch (*thermal) {
    case platform::ThermalReading::nominal:
      return VitalsSnapshot::Thermal::nominal;
    case platform::ThermalReading::fair:
      return VitalsSnapshot::Thermal::fair;
    case platform::ThermalReading::serious:
      return VitalsSnapshot::Thermal::serious;
    case platform::ThermalReading::critical:
      return VitalsSnapshot::Thermal::critical;
  }
  return VitalsSnapshot::Thermal::nominal;
}

}  // namespace ostrin::vitals
