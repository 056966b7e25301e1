#pragma once
// The typed questions the engine puts to the decision model where rules
// cannot settle a reading: a choice among named options, a score on an ordered
// scale of levels, and a yes/no question. Asking in these forms instead of for
// free text gives answers with probabilities, and so with a confidence.

#include "OstrinSpec/Decisions/Answer.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

struct ChoiceQuestion {
  struct Option {
    // The option's label; the answer names it.
    std::string name;
    // When this option is the right one, in words for the model.
    std::string criterion;

    bool operator==(const Option&) const = default;
  };

  // The key the answer comes back under.
  std::string id;
  // The question put to the model.
  std::string instructions;
  // In the order they are offered.
  std::vector<Option> options;

  // From one probability per option, in option order: ties go to the option
  // listed first. Throws std::invalid_argument when the counts differ or there
  // is no option, which no caller asks.
  ChoiceAnswer answer(const std::vector<double>& probabilities) const;

  bool operator==(const ChoiceQuestion&) const = default;
};

struct ScoreQuestion {
  std::string id;
  std::string instructions;
  // From the first (index 0) to the last; the answer is a position on it.
  std::vector<std::string> levels;

  bool operator==(const ScoreQuestion&) const = default;
};

// A yes/no question.
struct NoulQuestion {
  std::string id;
  std::string instructions;
  // What a yes means, in words for the model.
  std::optional<std::string> yes;
  // What a no means.
  std::optional<std::string> no;

  bool operator==(const NoulQuestion&) const = default;
};

struct Question {
  std::variant<ChoiceQuestion, ScoreQuestion, NoulQuestion> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  // The id of the question it carries.
  const std::string& id() const;

  bool operator==(const Question&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ChoiceQuestion::Option> {
  std::size_t operator()(const ostrin::ChoiceQuestion::Option& value) const noexcept;
};
template <>
struct std::hash<ostrin::ChoiceQuestion> {
  std::size_t operator()(const ostrin::ChoiceQuestion& value) const noexcept;
};
template <>
struct std::hash<ostrin::ScoreQuestion> {
  std::size_t operator()(const ostrin::ScoreQuestion& value) const noexcept;
};
template <>
struct std::hash<ostrin::NoulQuestion> {
  std::size_t operator()(const ostrin::NoulQuestion& value) const noexcept;
};
template <>
struct std::hash<ostrin::Question> {
  std::size_t operator()(const ostrin::Question& value) const noexcept;
};
