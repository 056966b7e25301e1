#pragma once
// The live language model client: every request the system puts to the model
// goes to the local model server through it, in a fresh conversation with the
// request's own instructions and prompt, as free text or as a guided answer,
// within the client's time limit. Whatever goes wrong comes back as a
// ModelError; a stopped caller gets its cancellation back.

#include "OstrinApple/LanguageModel/GuidedSchema.hpp"
#include "OstrinApple/LanguageModel/ModelServer.hpp"
#include "OstrinApple/LanguageModel/TaskGroup.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace ostrin::apple {

class AppleModelClient final : public ModelClient {
 public:
  // timeout limits one whole answer, and the silence within a streamed one.
  AppleModelClient(std::shared_ptr<const ModelServer> model, std::chrono::nanoseconds timeout);
  // Stops the streams still running and waits for them.
  ~AppleModelClient() override;

  // The model's name and context size (4096 when the server does not say),
  // and its availability as the server reports it now.
  ModelInfo describe() override;
  // The server tokenizer's count, else the estimate.
  std::int64_t tokenCount(std::string_view text) override;
  ModelResponse respond(const ModelRequest& request, std::stop_token stop) override;
  // The request's schema plays no part: a stream is text.
  AsyncStream<std::string> stream(const ModelRequest& request) override;

  std::chrono::nanoseconds timeout() const { return timeout_; }

  // One answer and what it cost.
  struct Generated {
    JSONValue value;
    ModelUsage usage;
    bool operator==(const Generated&) const = default;
  };

  // One model call. A guided answer that reaches the request's maximum of
  // response tokens fails as truncated before it is read; a text answer is
  // returned as it is.
  static Generated generate(const ModelServer& model, const ModelRequest& request,
                            const std::optional<GuidedSchema>& guide, const std::optional<std::string>& name,
                            std::stop_token stop);
  // Runs operation against limit on the continuous clock; the first to end
  // decides. Time running out stops the operation and, once it has noticed,
  // fails with timeLimitError; a stop passes on to the operation.
  static Generated withTimeLimit(std::chrono::nanoseconds limit,
                                 const std::function<Generated(std::stop_token)>& operation, std::stop_token stop);
  // other: "The model did not answer within <N> seconds."
  static ModelError timeLimitError(std::chrono::nanoseconds limit);
  // A duration in whole milliseconds, halves rounded up.
  static std::int64_t milliseconds(std::chrono::nanoseconds elapsed);
  // What snapshot adds to previous: snapshot from the first character in
  // which they differ. Empty when snapshot repeats or shortens previous.
  static std::string newPiece(const std::string& previous, const std::string& snapshot);

 private:
  std::shared_ptr<const ModelServer> model_;
  std::chrono::nanoseconds timeout_;
  // Declared last: destroyed first, so streams end before what they use.
  TaskGroup streams_;
};

}  // namespace ostrin::apple
