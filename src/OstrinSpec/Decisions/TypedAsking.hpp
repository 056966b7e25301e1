#pragma once
// How a request compiler puts a typed question to the model while compiling.
// The run supplies it: it asks the run's decision model and records the
// decision, so compilers never hold the model themselves.

#include "OstrinSpec/Decisions/Decided.hpp"
#include "OstrinSpec/Decisions/Question.hpp"

#include <stop_token>

namespace ostrin {

class TypedAsking {
 public:
  virtual ~TypedAsking();

  // Throws the decision model's failure; a stop request ends the wait.
  virtual Decided ask(const Question& question, std::stop_token stop) = 0;
};

}  // namespace ostrin
