#pragma once
// Why a call to the language model failed. Callers tell the cases apart (a
// context that was too long is retried with less); the description is a
// sentence fit to show.

#include <cstdint>
#include <exception>
#include <string>
#include <variant>

namespace ostrin {

class ModelError : public std::exception {
 public:
  // The model cannot be used now; the text says why and what to do.
  struct Unavailable {
    std::string text;
    bool operator==(const Unavailable&) const = default;
  };
  // The prompt and instructions take count tokens, more than the model's limit.
  struct ContextExceeded {
    std::int64_t limit = 0;
    std::int64_t count = 0;
    bool operator==(const ContextExceeded&) const = default;
  };
  // The model declined the request.
  struct Refused {
    std::string text;
    bool operator==(const Refused&) const = default;
  };
  // The system's safety rules stopped the request or the answer.
  struct Guardrail {
    std::string text;
    bool operator==(const Guardrail&) const = default;
  };
  // The answer cannot be read in the asked form, or the schema cannot be used.
  struct Malformed {
    std::string text;
    bool operator==(const Malformed&) const = default;
  };
  // A guided answer was cut off at the request's token cap.
  struct Truncated {
    std::int64_t limit = 0;
    bool operator==(const Truncated&) const = default;
  };
  struct Other {
    std::string text;
    bool operator==(const Other&) const = default;
  };
  // The model is busy with other requests.
  struct RateLimited {
    bool operator==(const RateLimited&) const = default;
  };
  using Kind = std::variant<Unavailable, ContextExceeded, Refused, Guardrail, Malformed, Truncated, Other, RateLimited>;

  explicit ModelError(Kind kind);

  static ModelError unavailable(std::string text) { return ModelError(Unavailable{std::move(text)}); }
  static ModelError contextExceeded(std::int64_t limit, std::int64_t count) {
    return ModelError(ContextExceeded{limit, count});
  }
  static ModelError refused(std::string text) { return ModelError(Refused{std::move(text)}); }
  static ModelError guardrail(std::string text) { return ModelError(Guardrail{std::move(text)}); }
  static ModelError malformed(std::string text) { return ModelError(Malformed{std::move(text)}); }
  static ModelError truncated(std::int64_t limit) { return ModelError(Truncated{limit}); }
  static ModelError other(std::string text) { return ModelError(Other{std::move(text)}); }
  static ModelError rateLimited() { return ModelError(RateLimited{}); }

  const Kind& kind() const { return kind_; }
  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(kind_);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&kind_);
  }

  const char* what() const noexcept override { return description_.c_str(); }

  bool operator==(const ModelError& other) const { return kind_ == other.kind_; }

 private:
  Kind kind_;
  std::string description_;
};

}  // namespace ostrin
