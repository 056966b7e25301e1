#include "OstrinSpec/Decisions/Question.hpp"

#include "OstrinSpec/Decisions/Confidence.hpp"
#include "OstrinSpec/Coding/Hashing.hpp"

#include <stdexcept>

namespace ostrin {

ChoiceAnswer ChoiceQuestion::answer(const std::vector<double>& probabilities) const {
  if (options.empty() || probabilities.size() != options.size()) {
    throw std::invalid_argument("A choice answer needs one probability for each option of \"" + id + "\".");
  }
  const std::vector<double> normalised = Confidence::normalised(probabilities);
  const std::size_t top = Confidence::mostLikely(normalised);
  ChoiceAnswer answer;
  answer.choice = options[top].name;
  // emplace keeps the first of two options that share a name.
  for (std::size_t i = 0; i < options.size(); ++i) answer.probabilities.emplace(options[i].name, normalised[i]);
  answer.confidence = Confidence::choice(normalised[top], options.size());
  return answer;
}

const std::string& Question::id() const {
  return std::visit([](const auto& question) -> const std::string& { return question.id; }, value);
}

}  // namespace ostrin

std::size_t std::hash<ostrin::ChoiceQuestion::Option>::operator()(
    const ostrin::ChoiceQuestion::Option& value) const noexcept {
  return ostrin::hashFields(value.name, value.criterion);
}

std::size_t std::hash<ostrin::ChoiceQuestion>::operator()(const ostrin::ChoiceQuestion& value) const noexcept {
  return ostrin::hashFields(value.id, value.instructions, value.options);
}

std::size_t std::hash<ostrin::ScoreQuestion>::operator()(const ostrin::ScoreQuestion& value) const noexcept {
  return ostrin::hashFields(value.id, value.instructions, value.levels);
}

std::size_t std::hash<ostrin::NoulQuestion>::operator()(const ostrin::NoulQuestion& value) const noexcept {
  return ostrin::hashFields(value.id, value.instructions, value.yes, value.no);
}

std::size_t std::hash<ostrin::Question>::operator()(const ostrin::Question& value) const noexcept {
  const std::size_t payload = std::visit([](const auto& question) { return ostrin::hashOf(question); }, value.value);
  return ostrin::hashFields(value.value.index(), payload);
}
