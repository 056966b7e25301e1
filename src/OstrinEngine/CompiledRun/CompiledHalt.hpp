#pragma once
// The error that stops one compiled step (of a domain's compilation or of a
// chain) with the outcome its run ends with and the sentence the person
// reads, and the one rule that words such a sentence: bare while the run has
// changed nothing, else after "Only partly done. What stopped it: ".

#include "OstrinSpec/Runs/Outcome.hpp"

#include <exception>
#include <string>

namespace ostrin::engine {

class RunDriver;

class CompiledHalt : public std::exception {
 public:
  CompiledHalt(Outcome outcome, std::string text) : outcome(outcome), text(std::move(text)) {}

  const char* what() const noexcept override { return text.c_str(); }

  Outcome outcome;
  std::string text;
};

// Unable with the text as it stands in a run that has changed nothing;
// otherwise partial, with the text after "Only partly done. What stopped it: ".
CompiledHalt haltText(const RunDriver& driver, const std::string& text);

}  // namespace ostrin::engine
