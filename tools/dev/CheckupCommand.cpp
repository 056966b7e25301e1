// The quick and the full check-up of this machine, as the check-up page
// shows them in turn: each one's findings, score and sections, printed as
// JSON. The
// full one keeps its score in the history of the home folder's support
// folder (DIR/.ostrin/Health/checkups.json).

#include "Subcommands.hpp"

#include "HarnessPlaces.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinVitals/Checkup/CheckupReader.hpp"
#include "OstrinVitals/Sampling/VitalsSampler.hpp"

#include <iostream>
#include <string>

namespace ostrin::dev {
namespace {

JSONValue checkupJSON(const MacCheckup& checkup) {
  return JSONValue::object({{"findings", encodedValue(checkup.findings)},
                            {"score", encodedValue(checkup.score)},
                            {"sections", encodedValue(checkup.sections)}});
}

}  // namespace

int runCheckup(Arguments arguments) {
  if (arguments.size() != 2 || arguments[0] != "--home") {
    std::cerr << "ostrin-dev checkup: it takes --home DIR. Usage: ostrin-dev checkup --home DIR\n";
    return 2;
  }
  const std::string home = absolutePath(arguments[1]);
  if (const auto problem = homeProblem(home)) {
    std::cerr << "ostrin-dev checkup: " << *problem << ".\n";
    return 2;
  }
  vitals::VitalsSampler sampler(vitals::VitalsSampler::Configuration{}, nullptr);
  const VitalsSnapshot snapshot = sampler.snapshot();
  vitals::CheckupReader reader(home, home + "/.ostrin/Health/checkups.json", false);
  const MacCheckup quick = reader.quickCheckup(snapshot);
  const MacCheckup full = reader.runCheckup(snapshot);
  std::cout << JSONValue::object({{"quick", checkupJSON(quick)}, {"full", checkupJSON(full)}}).jsonText() << "\n";
  return 0;
}

}  // namespace ostrin::dev
