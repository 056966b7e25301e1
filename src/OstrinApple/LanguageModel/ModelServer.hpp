#pragma once
// The language model as a local model server offers it: a server on this
// machine that speaks the common chat-completions interface, asked for its
// readiness, its model's name and context size, token counts, and answers,
// whole or streamed, free or constrained to a JSON schema. It is the one
// place that knows that interface; the model client above it knows only the
// answers, counts and failures it gives.

#include "OstrinApple/LanguageModel/GenerationSchema.hpp"
#include "OstrinSpec/Model/ModelUsage.hpp"
#include "Platform/Network/LoopbackHTTP.hpp"

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

namespace ostrin::apple {

class ModelServer {
 public:
  enum class Health {
    ready,
    // Up, but still loading its model.
    loading,
    // Nothing of this user answers there in time.
    notAnswering,
  };

  struct Probe {
    Health health = Health::notAnswering;
    // The model the server offers, as its list names it.
    std::optional<std::string> model;
    bool operator==(const Probe&) const = default;
  };

  // One fresh conversation: instructions as the system message (none when
  // empty), the prompt as the user's.
  struct Chat {
    std::optional<std::string> model;
    std::string instructions;
    std::string prompt;
    bool greedy = false;
    std::optional<double> temperature;
    std::optional<std::int64_t> maximumTokens;
    std::optional<GenerationSchema> schema;
  };

  struct Completion {
    std::string content;
    // As the server counts it; estimated where it does not say.
    ModelUsage usage;
  };

  // What the server says went wrong.
  class Error : public std::exception {
   public:
    struct ContextSizeExceeded {
      std::int64_t contextSize = 0;
      std::int64_t tokenCount = 0;
      bool operator==(const ContextSizeExceeded&) const = default;
    };
    struct RateLimited {
      bool operator==(const RateLimited&) const = default;
    };
    // Its content filter stopped the answer.
    struct GuardrailViolation {
      std::string text;
      bool operator==(const GuardrailViolation&) const = default;
    };
    struct Refusal {
      std::string text;
      bool operator==(const Refusal&) const = default;
    };
    // Its model is not loaded (yet).
    struct Loading {
      std::string text;
      bool operator==(const Loading&) const = default;
    };
    // It would not take the request's schema.
    struct SchemaRefused {
      std::string text;
      bool operator==(const SchemaRefused&) const = default;
    };
    // Any other failure: an error status, an answer that cannot be read, a
    // connection that broke.
    struct Failed {
      std::string text;
      bool operator==(const Failed&) const = default;
    };
    using Kind =
        std::variant<ContextSizeExceeded, RateLimited, GuardrailViolation, Refusal, Loading, SchemaRefused, Failed>;

    explicit Error(Kind kind);
    ~Error() override;
    const Kind& kind() const { return kind_; }
    const char* what() const noexcept override { return text_.c_str(); }

   private:
    Kind kind_;
    std::string text_;
  };

  // probeLimit bounds every short request: the probe, the context size, token counts.
  ModelServer(platform::LoopbackHTTP http, std::chrono::nanoseconds probeLimit);

  // Asks the server's model list. Never fails; a stop ends it as not answering.
  Probe probe(std::stop_token stop = {}) const;
  // The context size the server runs its model with, when it says. Never fails.
  std::optional<std::int64_t> contextSize() const;
  // The server tokenizer's count, when it has one. Never fails.
  std::optional<std::int64_t> tokenCount(std::string_view text) const;

  // Throw Error, or Cancellation when stop is requested.
  Completion complete(const Chat& chat, std::stop_token stop) const;
  // Calls snapshot with the whole answer so far each time the server sends a
  // piece of it (the same text again for a piece that adds nothing).
  void stream(const Chat& chat, const std::function<void(const std::string&)>& snapshot, std::stop_token stop) const;

 private:
  platform::LoopbackHTTP::Deadline probeDeadline() const;
  [[noreturn]] void fail(const platform::LoopbackHTTP::Response& response, const Chat& chat) const;

  platform::LoopbackHTTP http_;
  std::chrono::nanoseconds probeLimit_;
};

}  // namespace ostrin::apple
