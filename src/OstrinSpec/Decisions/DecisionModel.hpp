#pragma once
// The model that answers typed questions with probabilities rather than free
// text. The engine's routing, the file reader and the request compilers ask
// through it; the live one puts the questions to the language model.

#include "OstrinSpec/Decisions/Decided.hpp"
#include "OstrinSpec/Decisions/Question.hpp"

#include <map>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

// Shared by several runs at once; implementations hold only values fixed when
// they are made, or guard what they share.
class DecisionModel {
 public:
  virtual ~DecisionModel();

  // The model's display name.
  virtual std::string name() const = 0;
  // The answers by question id to the questions about the text (the request
  // they are asked of). A question may be missing from the result, so callers
  // look each one up. Throws the model client's ModelError when the model
  // cannot be used; a stop request ends the wait and the caller's
  // cancellation passes on.
  virtual std::map<std::string, Decided> decide(std::string_view text, const std::vector<Question>& questions,
                                                std::stop_token stop) = 0;
};

}  // namespace ostrin
