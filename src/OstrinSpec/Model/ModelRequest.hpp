#pragma once
// One call to the language model: what it is for, the standing instructions,
// the prompt, and the form a guided answer must fit.

#include "OstrinSpec/Model/ModelOptions.hpp"
#include "OstrinSpec/Model/Schema.hpp"

#include <optional>
#include <string>

namespace ostrin {

struct ModelRequest {
  // A short label of what the call is for; the run's model-call events report it.
  std::string purpose;
  // Empty when no instructions are given.
  std::string instructions;
  std::string prompt;
  // Present for a guided answer, which comes back as the JSON value that fits
  // it; absent for plain text.
  std::optional<Schema> schema;
  ModelOptions options;

  bool operator==(const ModelRequest&) const = default;
};

}  // namespace ostrin
