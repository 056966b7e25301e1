#pragma once
// Handing the run's request to one domain's request compiler: the permission
// sheets it names are settled first (asked of the person, put to the
// system, or ended with a request to connect the source), then the compiler
// reads the request with the run's channel for typed questions, and what it
// gives back is either steps to run or a request already settled.

#include "OstrinSpec/Compiling/Compilation.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"

#include <functional>
#include <set>
#include <string>
#include <variant>

namespace ostrin {
class RequestCompiler;
struct PermissionSheet;
}  // namespace ostrin

namespace ostrin::engine {

class RunDriver;

struct Compiling {
  // Steps to run; nothing has been said.
  struct Compiled {
    Compilation compilation;
  };
  // The request was settled while compiling and has said what the person reads.
  struct Ended {
    Outcome outcome;
  };

  std::variant<Compiled, Ended> value;
};

// Compiles the run's typed request. Throws Stop (a stop, a refused
// permission of the compiler, nobody at the Mac for a sheet) and the
// compiler's errors other than ToolFailure.
Compiling compile(RunDriver& driver, RequestCompiler& compiler);

// The names among `names` that the run has a tool for.
std::set<std::string, std::less<>> toolNamesOfCompiler(const RunDriver& driver,
                                                       const std::set<std::string, std::less<>>& names);

// Asks the compiler for the sheet's access at once (the system's own prompt,
// where it shows one); the time it takes counts as waiting for the person.
bool requestPermission(RunDriver& driver, const PermissionSheet& sheet, RequestCompiler& compiler);
// Shows the sheet to the person first ("Continue" or "Don't Allow"), and asks
// for the access only after "Continue". Throws Stop declined when nobody is
// at the Mac, Stop cancelled when the run is stopped meanwhile.
bool askPermissionSheet(RunDriver& driver, const PermissionSheet& sheet, RequestCompiler& compiler);

}  // namespace ostrin::engine
