#pragma once
// The file chores a request routed to file work is offered before the file
// readers, in their order: each either takes the request and gives the run's
// outcome, or leaves it to the next.

#include "OstrinSpec/Runs/Outcome.hpp"

#include <optional>

namespace ostrin::engine {

class RunDriver;
struct Route;

namespace chores {

// The first chore's outcome; none when no chore takes the request. Throws
// the run's stops.
std::optional<Outcome> runFileChores(RunDriver& driver, const Route& route);

}  // namespace chores
}  // namespace ostrin::engine
