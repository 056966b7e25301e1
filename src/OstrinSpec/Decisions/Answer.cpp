#include "OstrinSpec/Decisions/Answer.hpp"

#include "OstrinSpec/Decisions/Confidence.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace ostrin {

ScoreAnswer ScoreAnswer::fromProbabilities(const std::vector<double>& probabilities) {
  if (probabilities.size() < 2)
    throw std::invalid_argument("A score answer needs a probability for each of two or more levels.");
  ScoreAnswer answer;
  answer.probabilities = Confidence::normalised(probabilities);
  answer.mostLikelyLevel = static_cast<std::int64_t>(Confidence::mostLikely(answer.probabilities));
  for (std::size_t i = 0; i < answer.probabilities.size(); ++i) {
    answer.score += static_cast<double>(i) * answer.probabilities[i];
  }
  answer.confidence = Confidence::score(answer.probabilities);
  return answer;
}

NoulAnswer::NoulAnswer(double probability)
    : probability_(std::isnan(probability) ? 0 : std::clamp(probability, 0.0, 1.0)) {}

double Answer::confidence() const {
  return std::visit(
      [](const auto& answer) -> double {
        using Case = std::decay_t<decltype(answer)>;
        if constexpr (std::is_same_v<Case, NoulAnswer>) {
          return Confidence::noul(answer.probability());
        } else {
          return answer.confidence;
        }
      },
      value);
}

std::string Answer::text() const {
  return std::visit(
      [](const auto& answer) -> std::string {
        using Case = std::decay_t<decltype(answer)>;
        if constexpr (std::is_same_v<Case, ChoiceAnswer>) {
          return answer.choice;
        } else if constexpr (std::is_same_v<Case, ScoreAnswer>) {
          return std::to_string(answer.mostLikelyLevel);
        } else {
          return answer.isYes() ? "yes" : "no";
        }
      },
      value);
}

std::optional<ChoiceAnswer> Answer::choiceAnswer() const {
  if (const auto* answer = as<ChoiceAnswer>()) return *answer;
  return std::nullopt;
}

std::optional<ScoreAnswer> Answer::scoreAnswer() const {
  if (const auto* answer = as<ScoreAnswer>()) return *answer;
  return std::nullopt;
}

std::optional<double> Answer::noulProbability() const {
  if (const auto* answer = as<NoulAnswer>()) return answer->probability();
  return std::nullopt;
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ChoiceAnswer>::operator()(const ostrin::ChoiceAnswer& value) const noexcept {
  std::size_t probabilities = value.probabilities.size();
  for (const auto& [name, probability] : value.probabilities) {
    ostrin::hashCombine(probabilities, ostrin::hashFields(name, probability));
  }
  return ostrin::hashFields(value.choice, probabilities, value.confidence);
}

std::size_t std::hash<ostrin::ScoreAnswer>::operator()(const ostrin::ScoreAnswer& value) const noexcept {
  return ostrin::hashFields(value.score, value.mostLikelyLevel, value.probabilities, value.confidence);
}

std::size_t std::hash<ostrin::NoulAnswer>::operator()(const ostrin::NoulAnswer& value) const noexcept {
  return ostrin::hashFields(value.probability());
}

std::size_t std::hash<ostrin::Answer>::operator()(const ostrin::Answer& value) const noexcept {
  const std::size_t payload = std::visit([](const auto& answer) { return ostrin::hashOf(answer); }, value.value);
  return ostrin::hashFields(value.value.index(), payload);
}
