#pragma once
// Carrying out what a domain's request compiler made of a request, without
// the model: its reply or its question as it stands, or its steps one by one,
// each previewed, asked about when its risk calls for it (or the compiler
// says it asks), run, and reported; then the compiler words the reply from
// the steps' outcomes.

#include "OstrinSpec/Compiling/RequestCompiler.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

#include <optional>
#include <string>

namespace ostrin::engine {

class RunDriver;

// The run's outcome; none when the compiler gives the request back, so that
// the engine goes on to its other routes. Throws the run's stops: a "no" to a
// step that does not skip ends the run declined.
std::optional<Outcome> runCompiled(RunDriver& driver, RequestCompiler& compiler, const std::string& request);

}  // namespace ostrin::engine
