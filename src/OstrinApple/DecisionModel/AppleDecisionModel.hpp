#pragma once
// The decision model that answers the engine's typed questions with the
// language model: each question becomes a ballot (its instructions with the
// options written out, and the labels the model may answer with), the model
// votes on every ballot through guided answers, at most four calls at a time,
// and the votes become a probability per label (using how often the model is
// assumed right about that question, and with one vote about that very
// answer), and the probabilities the typed answer with its confidence.

#include "OstrinSpec/Decisions/DecisionModel.hpp"
#include "OstrinSpec/Coding/JSONValue.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Model/Schema.hpp"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ostrin::apple {

class AppleDecisionModel final : public DecisionModel {
 public:
  using Accuracies = std::map<std::string, double, std::less<>>;
  using AnswerAccuracies = std::map<std::string, std::map<std::string, double, std::less<>>, std::less<>>;

  // One question as it is put to the model.
  struct Ballot {
    std::string id;
    std::string instructions;
    // What the model may answer, in order; a vote names one by its index.
    std::vector<std::string> labels;
    // choice of the labels, or boolean for a yes/no question.
    Schema schema;

    // Throws ModelError::malformed for a choice without options or a score
    // with fewer than two levels.
    static Ballot of(const Question& question);
    // The question's instructions, an empty line, the heading and one line
    // per option ("- name: criterion"), an empty line, the closing sentence.
    static std::string compose(const std::string& instructions, std::string_view heading,
                               const std::vector<std::pair<std::string, std::string>>& options,
                               std::string_view closing);

    bool operator==(const Ballot&) const = default;
  };

  // The outcome of one vote.
  struct Cast {
    // A vote for the label with this index.
    struct Label {
      std::size_t index = 0;
      bool operator==(const Label&) const = default;
    };
    // The model refused, or its guardrail stopped the answer: a vote for no label.
    struct Declined {
      bool operator==(const Declined&) const = default;
    };
    std::variant<Label, Declined> value;
    bool operator==(const Cast&) const = default;
  };

  // samples below 1 become 1; accuracies are clamped to 0…1, and one that is
  // not a number becomes 0.
  AppleDecisionModel(std::shared_ptr<ModelClient> client, std::int64_t samples, double temperature,
                     Accuracies assumedAccuracy, AnswerAccuracies assumedAnswerAccuracy, double unmeasuredAccuracy);

  // "Apple on-device model".
  std::string name() const override;
  // Fails with the first error that ends the decision (after every vote in
  // flight has ended); a question whose votes were all declined is left out.
  std::map<std::string, Decided> decide(std::string_view text, const std::vector<Question>& questions,
                                        std::stop_token stop) override;

  std::int64_t samples() const { return samples_; }
  double temperature() const { return temperature_; }
  const Accuracies& assumedAccuracy() const { return assumedAccuracy_; }
  const AnswerAccuracies& assumedAnswerAccuracy() const { return assumedAnswerAccuracy_; }
  double unmeasuredAccuracy() const { return unmeasuredAccuracy_; }

  // One model call on a ballot. Throws the client's failures but refusals.
  Cast vote(const Ballot& ballot, std::string_view prompt, std::stop_token stop) const;
  // The longest label's UTF-8 length and 32 more.
  static std::int64_t responseTokenLimit(const Ballot& ballot);
  // true is "true" (0) and false "false" (1) for a yes/no ballot; a label's
  // text for a choice; none for anything else.
  static std::optional<std::size_t> labelIndex(const JSONValue& answer, const std::vector<std::string>& labels,
                                               const Schema& schema);
  // One probability per label from the votes for each, given the accuracy
  // assumed of a single vote.
  static std::vector<double> probabilities(const std::vector<std::int64_t>& votes, double accuracy);

 private:
  std::shared_ptr<ModelClient> client_;
  std::int64_t samples_;
  double temperature_;
  Accuracies assumedAccuracy_;
  AnswerAccuracies assumedAnswerAccuracy_;
  double unmeasuredAccuracy_;
};

}  // namespace ostrin::apple
