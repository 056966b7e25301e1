#include "OstrinSpec/Tools/UndoRegistry.hpp"

#include <optional>
#include <utility>

namespace ostrin {
namespace {

// The domain a step belongs to; none for the file steps.
std::optional<std::string> keyOf(const UndoStep& step) {
  if (const auto* domain = step.as<UndoStep::Domain>()) return domain->undo.domain;
  return std::nullopt;
}

template <class T>
void putInFront(std::vector<T>& list, std::vector<T> front) {
  list.insert(list.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));
}

}  // namespace

UndoRegistry::UndoRegistry(std::map<std::string, std::shared_ptr<UndoReplaying>> domains,
                           std::shared_ptr<UndoReplaying> others)
    : domains(std::move(domains)), others(std::move(others)) {}

UndoRegistry::~UndoRegistry() = default;

UndoReport UndoRegistry::replay(const std::vector<UndoStep>& steps, const Scope& scope, const Progress& progress) {
  UndoReport report;
  std::size_t end = steps.size();
  while (end > 0) {
    const auto key = keyOf(steps[end - 1]);
    std::size_t start = end - 1;
    while (start > 0 && keyOf(steps[start - 1]) == key) --start;
    std::vector<UndoStep> run(steps.begin() + static_cast<std::ptrdiff_t>(start),
                              steps.begin() + static_cast<std::ptrdiff_t>(end));
    std::shared_ptr<UndoReplaying> replayer = others;
    if (key) {
      const auto found = domains.find(*key);
      replayer = found == domains.end() ? nullptr : found->second;
    }
    if (replayer) {
      Progress told;
      if (progress) {
        told = [&progress, start](std::size_t step, StepState state) { progress(start + step, state); };
      }
      UndoReport part = replayer->replay(run, scope, told);
      report.restored.insert(report.restored.end(), std::make_move_iterator(part.restored.begin()),
                             std::make_move_iterator(part.restored.end()));
      putInFront(report.remaining, std::move(part.remaining));
      putInFront(report.failures, std::move(part.failures));
    } else {
      const std::string name = key.value_or("files");
      putInFront(report.failures,
                 std::vector<std::string>(run.size(),
                                          "Nothing in this copy of Ostrin can put back a change to " + name + "."));
      putInFront(report.remaining, std::move(run));
    }
    end = start;
  }
  return report;
}

}  // namespace ostrin
