#pragma once
// The engine's view of the folder-tidying chore: reading a request that ends
// with a tidy of one of the usual folders, and tidying a folder within a run.
// The engine holds it optionally; where a copy has no such chore, no tidy is
// ever split off a request, so what the person asked for reaches the
// attempts whole.

#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Tools/Scope.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::engine {

class RunDriver;
struct Route;

class Tidy {
 public:
  // A request read as a head and a tidy of one folder after it.
  struct TrailingTidy {
    // The request without its tail.
    std::string rest;
    // The full path of the scope root to tidy.
    std::string folder;

    bool operator==(const TrailingTidy&) const = default;
  };

  virtual ~Tidy();

  // The head and the folder when the first line of the text ends with a tidy
  // of a folder the scope holds, else nothing.
  virtual std::optional<TrailingTidy> trailingTidy(std::string_view text, const Scope& scope) const = 0;
  // Tidies the folder given, or the one the run's request names, as a chore
  // of that run: its steps, approvals and changes are the run's. Nothing
  // when there is no folder to tidy. Throws what the run's steps throw.
  virtual std::optional<Outcome> runTidy(RunDriver& driver, const Route& route,
                                         const std::optional<std::string>& folder) = 0;
};

}  // namespace ostrin::engine
