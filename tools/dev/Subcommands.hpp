#pragma once
// The harness's subcommands. Each reads its arguments and standard input,
// writes its answer to standard output and its error sentences to standard
// error, and returns the exit status: 0 done, 2 bad input; a subcommand may
// give 1 for an answer of no.

#include <span>
#include <string_view>

namespace ostrin::dev {

using Arguments = std::span<const std::string_view>;

struct Subcommand {
  std::string_view name;
  std::string_view usage;    // "json < document"
  std::string_view summary;  // one line for the help text
  int (*run)(Arguments arguments);
};

int runJSON(Arguments arguments);
int runEngine(Arguments arguments);
int undoEngine(Arguments arguments);
int runAnswer(Arguments arguments);
int runTool(Arguments arguments);
int prepareSandbox(Arguments arguments);
int seedHealth(Arguments arguments);
int showLive(Arguments arguments);
int runVitals(Arguments arguments);
int runCheckup(Arguments arguments);
int runRead(Arguments arguments);

}  // namespace ostrin::dev
