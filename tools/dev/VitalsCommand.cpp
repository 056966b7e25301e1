// One complete reading of this machine, as the Mac status tool hands it on:
// the sampler's first snapshot, which primes the processor, network and
// process figures over its warm-up, printed as JSON.

#include "Subcommands.hpp"

#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinVitals/Sampling/VitalsSampler.hpp"

#include <iostream>

namespace ostrin::dev {

int runVitals(Arguments arguments) {
  if (!arguments.empty()) {
    std::cerr << "ostrin-dev vitals: takes no arguments.\n";
    return 2;
  }
  vitals::VitalsSampler sampler(vitals::VitalsSampler::Configuration{}, nullptr);
  std::cout << encodedValue(sampler.snapshot()).jsonText() << "\n";
  return 0;
}

}  // namespace ostrin::dev
