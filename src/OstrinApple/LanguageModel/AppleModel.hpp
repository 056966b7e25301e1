#pragma once
// The choice of the language model client the live system gets, and the
// translations every client call passes through: the model server's state
// into the agent's availability with the sentence that tells the person what
// to do, and whatever a model call throws into the one failure type,
// ModelError.

#include "OstrinApple/LanguageModel/ModelServer.hpp"
#include "OstrinApple/LanguageModel/ModelSetting.hpp"
#include "OstrinSpec/Runs/AgentAvailability.hpp"
#include "OstrinSpec/Model/ModelError.hpp"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace ostrin {
class ModelClient;
}

namespace ostrin::apple {

struct AppleModel {
  AppleModel() = delete;

  struct Availability {
    AgentAvailability state = AgentAvailability::unavailable;
    // The sentence and what to do; absent (not empty) when the model is ready.
    std::optional<std::string> reason;
    bool operator==(const Availability&) const = default;
  };

  // How long a look at the server's state may take.
  static constexpr std::chrono::seconds probeLimit{2};

  // The client for the setting, with timeout as the limit of one answer: the
  // scripted model when a script is set, the model server's client when a
  // server on this machine is set, and otherwise a client that is absent with
  // the reason unavailable (also when the script cannot be read or the
  // server's place is not on this machine). Never fails.
  static std::shared_ptr<ModelClient> client(std::chrono::nanoseconds timeout, const ModelSetting& setting);

  // ready, gettingReady while the model loads, unavailable when nothing answers.
  static Availability agentAvailability(ModelServer::Health health);

  // A ModelError as it is; the server's failures by their kind; anything else
  // as other with its text. A cancellation is passed on by callers, never
  // mapped.
  static ModelError modelError(std::exception_ptr error);
  // The error's own sentence, or its type's name when it has none.
  static std::string errorText(std::exception_ptr error);
};

}  // namespace ostrin::apple
