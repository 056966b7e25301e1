#pragma once
// A chained request carried out: its clauses read into links (a file plan,
// a ZIP plan or a domain compiler's compilation, with what each link makes,
// takes and holds), the links' steps numbered after the run's first file
// plan, previewed without changing anything, approved once for the whole
// chain, run one by one and reported link by link. Steps that work on what
// an earlier step of the chain makes are shown as placeholders; those that
// send, are forbidden, or delete what the person could not see are asked
// again, with a fresh preview, when their turn comes.

#include "OstrinEngine/Chains/ChainWords.hpp"
#include "OstrinEngine/Chores/Zipping.hpp"
#include "OstrinEngine/Judgement/FilePlan.hpp"
#include "OstrinSpec/Compiling/Compilation.hpp"
#include "OstrinSpec/Runs/Outcome.hpp"
#include "OstrinSpec/Runs/PlanStep.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {
class RequestCompiler;
class Tool;
}  // namespace ostrin

namespace ostrin::engine {

class RunDriver;

// One clause of a chain with what carries it out.
struct Link {
  struct Files {
    std::shared_ptr<FilePlan> plan;
  };
  struct Zip {
    chores::ZipPlan plan;
  };
  struct ByCompiler {
    std::shared_ptr<RequestCompiler> compiler;
    Compilation compilation;
  };

  // As read, with its own words (not those bound to earlier links).
  ChainWords::Clause clause;
  std::variant<Files, Zip, ByCompiler> body;
  // What the link will create or change, as later clauses see it.
  std::vector<std::string> made;
  // What it takes.
  std::vector<std::string> inputs;
  // The folder it makes when everything it makes lies directly inside it.
  std::optional<std::string> container;
};

// One step of a chain: a file or ZIP plan's step, or a compiled step.
struct ChainStep {
  std::int64_t link = 0;
  std::optional<Compiled> file;
  std::optional<CompiledStep> compiled;
  std::shared_ptr<Tool> tool;
};

// What a file plan's steps make: the paths moved, copied, renamed or
// written, else the folders it makes.
std::vector<std::string> madePaths(const FilePlan& plan);
// The last folder the plan makes, when everything it makes lies directly in it.
std::optional<std::string> madeContainer(const FilePlan& plan);

// The few words that name a link in the preview and the report.
std::string linkTitle(const Link& link);
// The link's steps in running order; a compiled step whose tool this copy
// lacks is left out.
std::vector<ChainStep> chainSteps(const RunDriver& driver, const Link& link);
// The run's compiler that reads clauses of the kind; none for files and ZIPs.
std::shared_ptr<RequestCompiler> chainCompiler(const RunDriver& driver, ChainWords::Kind kind);
PlanStep chainPlanStep(const ChainStep& step, std::int64_t base, std::int64_t position);

// The changes without the placeholders of steps not previewable yet.
std::vector<Change> withoutChainPlaceholders(const std::vector<Change>& changes);
// The texts among a call's arguments (one level into lists) that begin with "/".
std::vector<std::string> argumentPaths(const JSONValue::Object& arguments);

// Previews every step, asks once when a step calls for it, runs the steps
// and reports. Throws the Stops that end the run (a no, nobody at the Mac, a
// stop, the limits).
Outcome runChain(RunDriver& driver, const std::vector<Link>& links);

// The run's attempt at a chained request; none when the request is not one,
// with nothing changed. Throws what the links' executors and the chain throw.
std::optional<Outcome> attemptChain(RunDriver& driver);

}  // namespace ostrin::engine
