#pragma once
// A language model that answers from a script, in order: a value, a failure,
// pieces of a streamed answer, or no answer until it is asked to stop. It
// records every request it was given, so a test can say what the run asked.

#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Concurrency/Mutex.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace ostrin::engine {

class ScriptedModel final : public ModelClient {
 public:
  struct Reply {
    // The answer; a text answer is a JSON string.
    std::optional<JSONValue> value;
    // The pieces of a streamed answer.
    std::vector<std::string> pieces;
    // The failure that ends the call (after the pieces, for a stream).
    std::optional<ModelError> failure;
    // Gives nothing until the caller asks it to stop.
    bool hangs = false;
    ModelUsage usage{10, 5};
  };

  static Reply text(std::string answer) { return {JSONValue(std::move(answer)), {}, std::nullopt, false, {10, 5}}; }
  static Reply value(JSONValue answer) { return {std::move(answer), {}, std::nullopt, false, {10, 5}}; }
  static Reply failing(ModelError error) { return {std::nullopt, {}, std::move(error), false, {}}; }
  static Reply streaming(std::vector<std::string> pieces, std::optional<ModelError> failure = std::nullopt) {
    return {std::nullopt, std::move(pieces), std::move(failure), false, {}};
  }
  static Reply hanging() { return {std::nullopt, {}, std::nullopt, true, {}}; }

  explicit ScriptedModel(std::vector<Reply> script = {}, std::int64_t contextSize = 4096)
      : script_(std::deque<Reply>(script.begin(), script.end())), contextSize_(contextSize) {}
  ~ScriptedModel() override = default;

  ModelInfo describe() override { return ModelInfo("scripted", contextSize_, true); }
  std::int64_t tokenCount(std::string_view text) override { return estimatedTokenCount(text); }

  ModelResponse respond(const ModelRequest& request, std::stop_token stop) override {
    const Reply reply = next(request);
    if (reply.hangs) waitForStop(stop);
    if (reply.failure) throw *reply.failure;
    return {reply.value.value_or(JSONValue(nullptr)), reply.usage, 1};
  }

  AsyncStream<std::string> stream(const ModelRequest& request) override {
    const Reply reply = next(request);
    auto [stream, continuation] = AsyncStream<std::string>::make();
    if (reply.hangs) {
      // The continuation stays open until the reader lets go of the stream.
      hanging_.withLock([&](auto& open) { open.push_back(continuation); });
      return stream;
    }
    for (const auto& piece : reply.pieces) continuation.yield(piece);
    if (reply.failure) {
      continuation.finish(std::make_exception_ptr(*reply.failure));
    } else {
      continuation.finish();
    }
    return stream;
  }

  std::vector<ModelRequest> requests() {
    return seen_.withLock([](auto& seen) { return seen; });
  }
  // The purposes of the requests, in order.
  std::vector<std::string> purposes() {
    std::vector<std::string> names;
    for (const auto& request : requests()) names.push_back(request.purpose);
    return names;
  }

 private:
  Reply next(const ModelRequest& request) {
    seen_.withLock([&](auto& seen) { seen.push_back(request); });
    return script_.withLock([](std::deque<Reply>& script) {
      if (script.empty()) return failing(ModelError::other("The script has no more answers."));
      Reply reply = std::move(script.front());
      script.pop_front();
      return reply;
    });
  }

  static void waitForStop(std::stop_token stop) {
    std::mutex lock;
    std::condition_variable_any changed;
    std::unique_lock guard(lock);
    changed.wait(guard, stop, [] { return false; });
    throw Cancellation();
  }

  Mutex<std::deque<Reply>> script_;
  Mutex<std::vector<ModelRequest>> seen_;
  Mutex<std::vector<AsyncStream<std::string>::Continuation>> hanging_;
  std::int64_t contextSize_;
};

}  // namespace ostrin::engine
