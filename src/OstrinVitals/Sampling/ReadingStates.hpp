#pragma once
// The machine's memory pressure and heat as the health records name them:
// one translation for the sampler's readings and the load readings.

#include "OstrinSpec/Health/VitalsSnapshot.hpp"
#include "Platform/Readings/MemoryReading.hpp"
#include "Platform/Readings/PowerSupply.hpp"

#include <optional>

namespace ostrin::vitals {

VitalsSnapshot::Pressure pressureOf(platform::MemoryPressureReading pressure);

// No heat reading counts as nominal: nothing says the machine is warm.
VitalsSnapshot::Thermal thermalOf(std::optional<platform::ThermalReading> thermal);

}  // namespace ostrin::vitals
