#pragma once
// The answer to a typed question, made from the probabilities the decision
// model gives: the chosen option, the position on a scale, or the probability
// of yes, each with how confident it is. The engine writes its text and
// confidence into the decision it records.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ostrin {

// Made by ChoiceQuestion::answer.
struct ChoiceAnswer {
  // The name of the chosen option.
  std::string choice;
  // The normalised probability of each option, by name.
  std::map<std::string, double> probabilities;
  // In [0, 1].
  double confidence = 0;

  bool operator==(const ChoiceAnswer&) const = default;
};

struct ScoreAnswer {
  // The expected position on the scale: the sum of index × probability.
  double score = 0;
  // The first level with the largest probability.
  std::int64_t mostLikelyLevel = 0;
  // One per level, normalised.
  std::vector<double> probabilities;
  // In [0, 1].
  double confidence = 0;

  // From one probability per level, in level order. Throws
  // std::invalid_argument for fewer than two levels, which no scale has.
  static ScoreAnswer fromProbabilities(const std::vector<double>& probabilities);

  bool operator==(const ScoreAnswer&) const = default;
};

class NoulAnswer {
 public:
  // The probability of yes, clamped into [0, 1]; a value that is not a
  // number becomes 0.
  explicit NoulAnswer(double probability);

  double probability() const { return probability_; }
  // A probability of one half or more.
  bool isYes() const { return probability_ >= 0.5; }

  bool operator==(const NoulAnswer&) const = default;

 private:
  double probability_;
};

struct Answer {
  std::variant<ChoiceAnswer, ScoreAnswer, NoulAnswer> value;

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  // The stored confidence of a choice or a score; for a yes/no answer the
  // yes/no confidence of its probability.
  double confidence() const;
  // What a decision record shows: the chosen option's name, the most likely
  // level as a decimal ("2"), or "yes"/"no".
  std::string text() const;

  std::optional<ChoiceAnswer> choiceAnswer() const;
  std::optional<ScoreAnswer> scoreAnswer() const;
  // The probability of yes of a yes/no answer.
  std::optional<double> noulProbability() const;

  bool operator==(const Answer&) const = default;
};

}  // namespace ostrin

template <>
struct std::hash<ostrin::ChoiceAnswer> {
  std::size_t operator()(const ostrin::ChoiceAnswer& value) const noexcept;
};
template <>
struct std::hash<ostrin::ScoreAnswer> {
  std::size_t operator()(const ostrin::ScoreAnswer& value) const noexcept;
};
template <>
struct std::hash<ostrin::NoulAnswer> {
  std::size_t operator()(const ostrin::NoulAnswer& value) const noexcept;
};
template <>
struct std::hash<ostrin::Answer> {
  std::size_t operator()(const ostrin::Answer& value) const noexcept;
};
