#pragma once
// The one door to the language model: every call the system makes to it goes
// through a ModelClient. A live client talks to the model; the absent client
// stands in, with its reason, wherever no model can run.

#include "OstrinSpec/Concurrency/AsyncStream.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "OstrinSpec/Model/ModelInfo.hpp"
#include "OstrinSpec/Model/ModelRequest.hpp"
#include "OstrinSpec/Model/ModelResponse.hpp"

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

namespace ostrin {

// Called from several runs and the application shell at once; implementations
// hold only values fixed when they are made, or guard what they share.
class ModelClient {
 public:
  virtual ~ModelClient();

  // Never fails.
  virtual ModelInfo describe() = 0;
  // The tokens the text takes for this model; the estimate when the model
  // cannot count. Never fails.
  virtual std::int64_t tokenCount(std::string_view text) = 0;
  // Throws ModelError. A guided answer arrives already matched to the
  // request's schema, with usage and milliseconds filled in. A stop request
  // ends the wait; the caller's cancellation then passes on, not a ModelError.
  virtual ModelResponse respond(const ModelRequest& request, std::stop_token stop) = 0;
  // Returns at once. Each piece is the text added since the previous one, so
  // the pieces joined form the answer; the stream may end with a ModelError.
  virtual AsyncStream<std::string> stream(const ModelRequest& request) = 0;

  // A quarter of the text's UTF-8 bytes, rounded up: the count for a model
  // that cannot count.
  static std::int64_t estimatedTokenCount(std::string_view text);
};

}  // namespace ostrin
