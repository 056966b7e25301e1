#pragma once
// The model client used where no model can run: it says why, and fails every
// request with a sentence that says what to do. It holds nothing but its
// reason, so one value serves any number of callers.

#include "OstrinSpec/Model/ModelClient.hpp"

namespace ostrin {

class AbsentModelClient final : public ModelClient {
 public:
  // Throws std::invalid_argument for ready: an absent model must have a
  // reason, or every request would fail with an empty sentence.
  explicit AbsentModelClient(AgentAvailability availability);
  ~AbsentModelClient() override;

  AgentAvailability availability() const { return availability_; }

  // Named "none", taking in nothing, with the availability's message as reason.
  ModelInfo describe() override;
  std::int64_t tokenCount(std::string_view text) override;
  // Throws ModelError unavailable with the availability's advice, at once.
  ModelResponse respond(const ModelRequest& request, std::stop_token stop) override;
  // A stream with no piece that ends at once with that same failure.
  AsyncStream<std::string> stream(const ModelRequest& request) override;

 private:
  AgentAvailability availability_;
};

}  // namespace ostrin
