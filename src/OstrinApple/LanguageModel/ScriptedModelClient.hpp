#pragma once
// A language model that answers from a script, for tests and for runs that
// must come out the same every time without a model. It answers in order, or
// by the purpose of the call, records every request it receives, and can be
// told to fail, to be slow, or to report any availability. Guided answers are
// tested against the request's schema just as the live client tests them.
//
// The script, as JSON:
//   {"name": "…", "contextSize": 4096, "availability": "ready",
//    "delayMilliseconds": 0,
//    "answers": [answer, …],
//    "byPurpose": {"decide intent": [answer, …]}}
// Every key may be left out. An answer is one of
//   {"value": <the answer: a text, or a guided answer's JSON>}
//   {"pieces": ["Hel", "lo"]}            a text, streamed in these pieces
//   {"failure": {"malformed": {"_0": "…"}}}   any ModelError, by its case
// with an optional "delayMilliseconds" of its own. A call takes the next
// answer listed for its purpose, else the next of "answers".

#include "OstrinApple/LanguageModel/TaskGroup.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Concurrency/Mutex.hpp"

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ostrin::apple {

class ScriptedModelClient final : public ModelClient {
 public:
  struct Answer {
    struct Pieces {
      std::vector<std::string> texts;
      bool operator==(const Pieces&) const = default;
    };
    std::variant<JSONValue, Pieces, ModelError> outcome;
    // How long the model takes before it gives it (each piece, for pieces).
    std::chrono::milliseconds delay{0};

    bool operator==(const Answer&) const = default;
  };

  struct Script {
    std::string name = "scripted";
    std::int64_t contextSize = 4096;
    AgentAvailability availability = AgentAvailability::ready;
    std::vector<Answer> answers;
    std::map<std::string, std::vector<Answer>, std::less<>> byPurpose;

    // Throws CodingError.
    static Script parse(std::string_view json);
    // Throws CodingError, or std::runtime_error when the file cannot be read.
    static Script read(const std::string& path);
  };

  explicit ScriptedModelClient(Script script);
  ~ScriptedModelClient() override;

  ModelInfo describe() override;
  std::int64_t tokenCount(std::string_view text) override;
  ModelResponse respond(const ModelRequest& request, std::stop_token stop) override;
  AsyncStream<std::string> stream(const ModelRequest& request) override;

  // Every request received so far, in the order received.
  std::vector<ModelRequest> requests();

 private:
  // Records the request and takes its answer; throws ModelError when the
  // model is not ready or the script has none left.
  Answer take(const ModelRequest& request);

  struct State {
    std::deque<Answer> answers;
    std::map<std::string, std::deque<Answer>, std::less<>> byPurpose;
    std::vector<ModelRequest> requests;
  };

  std::string name_;
  std::int64_t contextSize_;
  AgentAvailability availability_;
  Mutex<State> state_;
  // Declared last: streams end before the rest goes away.
  TaskGroup streams_;
};

}  // namespace ostrin::apple
