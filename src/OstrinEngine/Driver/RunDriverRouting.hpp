#pragma once
// Routing of a run by its driver: the route of the request text that the
// order of attempts hands over, worked out on the driver's own state and
// events, with the readers of requests this copy has.

#include "OstrinEngine/Driver/Route.hpp"
#include "OstrinEngine/Research/ResearchReader.hpp"

#include <optional>
#include <string>

namespace ostrin::engine {

class RunDriver;

// On the run's own thread. Throws Stop, as routing does.
Route route(RunDriver& driver, const std::string& text);
// The research reading of the run's request, read as routing reads it; none
// when the request is not research.
std::optional<ResearchReading> researchReading(RunDriver& driver);

}  // namespace ostrin::engine
