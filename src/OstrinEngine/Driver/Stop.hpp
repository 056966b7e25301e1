#pragma once
// Why an attempt could not finish: a limit reached, the person said no, this
// copy cannot do it, it failed, or the run was stopped. Thrown by the run's
// attempts and turned by the run into its outcome and the sentence it says.

#include <exception>
#include <string>
#include <variant>

namespace ostrin::engine {

class Stop : public std::exception {
 public:
  // The text names the limit ("the time limit", "the limit of steps").
  struct Limit {
    std::string text;
    bool operator==(const Limit&) const = default;
  };
  struct Declined {
    std::string text;
    bool operator==(const Declined&) const = default;
  };
  struct Unable {
    std::string text;
    bool operator==(const Unable&) const = default;
  };
  struct Failed {
    std::string text;
    bool operator==(const Failed&) const = default;
  };
  struct Cancelled {
    bool operator==(const Cancelled&) const = default;
  };
  using Kind = std::variant<Limit, Declined, Unable, Failed, Cancelled>;

  explicit Stop(Kind kind);

  static Stop limit(std::string text) { return Stop(Limit{std::move(text)}); }
  static Stop declined(std::string text) { return Stop(Declined{std::move(text)}); }
  static Stop unable(std::string text) { return Stop(Unable{std::move(text)}); }
  static Stop failed(std::string text) { return Stop(Failed{std::move(text)}); }
  static Stop cancelled() { return Stop(Cancelled{}); }
  // The stop of a run whose wall time is spent.
  static Stop timeLimit() { return limit("the time limit"); }

  const Kind& kind() const { return kind_; }
  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(kind_);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&kind_);
  }

  // The case's text; "cancelled" for a stop without one.
  const char* what() const noexcept override;

  bool operator==(const Stop& other) const { return kind_ == other.kind_; }

 private:
  Kind kind_;
};

}  // namespace ostrin::engine
