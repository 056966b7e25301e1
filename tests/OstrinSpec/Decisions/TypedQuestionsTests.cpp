#include "OstrinSpec/Decisions/Answer.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Decisions/Confidence.hpp"
#include "OstrinSpec/Decisions/ConfidenceGate.hpp"
#include "OstrinSpec/Decisions/Decided.hpp"
#include "OstrinSpec/Decisions/Question.hpp"
#include "OstrinSpec/Decisions/Verdict.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_set>

namespace ostrin {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double third = 1.0 / 3.0;

ChoiceQuestion questionOf(std::vector<std::string> names) {
  ChoiceQuestion question{"pick", "Pick one.", {}};
  for (auto& name : names) question.options.push_back({std::move(name), "When it fits."});
  return question;
}

TEST(ChoiceQuestion, AnswersWithTheFirstLikeliestOptionAndItsConfidence) {
  struct Case {
    std::vector<std::string> options;
    std::vector<double> probabilities;
    std::string choice;
    std::map<std::string, double> normalised;
    double confidence;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, {2, 1, 1}, "a", {{"a", 0.5}, {"b", 0.25}, {"c", 0.25}}, 0.25},
      // Nothing to go on: an even guess, the first option, no confidence.
      {{"a", "b", "c"}, {0, 0, 0}, "a", {{"a", third}, {"b", third}, {"c", third}}, 0},
      {{"a", "b", "c"}, {-1, 0, 0}, "a", {{"a", third}, {"b", third}, {"c", third}}, 0},
      {{"a", "b", "c"}, {nan, 1, 0}, "a", {{"a", third}, {"b", third}, {"c", third}}, 0},
      // A tie goes to the option listed first.
      {{"a", "b", "c"}, {0.4, 0.4, 0.2}, "a", {{"a", 0.4}, {"b", 0.4}, {"c", 0.2}}, 0.1},
      {{"a", "b", "c"}, {0.2, 0.4, 0.4}, "b", {{"a", 0.2}, {"b", 0.4}, {"c", 0.4}}, 0.1},
      {{"a", "b"}, {0, 3}, "b", {{"a", 0}, {"b", 1}}, 1},
      // A single option is certain whatever its probability.
      {{"only"}, {0.2}, "only", {{"only", 1}}, 1},
      {{"only"}, {0}, "only", {{"only", 1}}, 1},
      // Two options of one name: the first one's probability stays.
      {{"x", "x", "y"}, {1, 2, 1}, "x", {{"x", 0.25}, {"y", 0.25}}, 0.25},
  };
  for (const auto& c : cases) {
    const ChoiceAnswer answer = questionOf(c.options).answer(c.probabilities);
    SCOPED_TRACE(c.choice + " from " + std::to_string(c.probabilities.size()) + " probabilities");
    EXPECT_EQ(answer.choice, c.choice);
    ASSERT_EQ(answer.probabilities.size(), c.normalised.size());
    for (const auto& [name, probability] : c.normalised) {
      EXPECT_NEAR(answer.probabilities.at(name), probability, 1e-12) << name;
    }
    EXPECT_NEAR(answer.confidence, c.confidence, 1e-12);
  }
}

TEST(ChoiceQuestion, RefusesProbabilitiesThatDoNotMatchItsOptions) {
  EXPECT_THROW(questionOf({"a", "b"}).answer({1}), std::invalid_argument);
  EXPECT_THROW(questionOf({"a", "b"}).answer({1, 0, 0}), std::invalid_argument);
  EXPECT_THROW(questionOf({}).answer({}), std::invalid_argument);
}

TEST(ScoreAnswer, PlacesTheRequestOnTheScaleWithItsConfidence) {
  struct Case {
    std::vector<double> probabilities;
    std::vector<double> normalised;
    std::int64_t mostLikelyLevel;
    double score;
    double confidence;
  };
  const Case cases[] = {
      // spread 0.4, baseline 2/3.
      {{0.2, 0.6, 0.2}, {0.2, 0.6, 0.2}, 1, 1.0, 0.4},
      {{0, 1, 0}, {0, 1, 0}, 1, 1.0, 1},
      {{1, 1, 1}, {third, third, third}, 0, 1.0, 0},
      {{1, 0}, {1, 0}, 0, 0, 1},
      // spread 0.5, baseline 0.5.
      {{0.5, 0.5}, {0.5, 0.5}, 0, 0.5, 0},
      {{0, 0}, {0.5, 0.5}, 0, 0.5, 0},
      {{2, 0, 0, 2}, {0.5, 0, 0, 0.5}, 0, 1.5, 0},
      // Far from the likeliest level counts more than near it: spread 0.8, baseline 1.2.
      {{0, 0, 0.6, 0, 0.4}, {0, 0, 0.6, 0, 0.4}, 2, 2.8, 1 - 0.8 / 1.2},
      {{0, 0, 0, 8}, {0, 0, 0, 1}, 3, 3, 1},
  };
  for (const auto& c : cases) {
    const ScoreAnswer answer = ScoreAnswer::fromProbabilities(c.probabilities);
    SCOPED_TRACE(::testing::PrintToString(c.probabilities));
    ASSERT_EQ(answer.probabilities.size(), c.normalised.size());
    for (std::size_t i = 0; i < c.normalised.size(); ++i) {
      EXPECT_NEAR(answer.probabilities[i], c.normalised[i], 1e-12) << i;
    }
    EXPECT_EQ(answer.mostLikelyLevel, c.mostLikelyLevel);
    EXPECT_NEAR(answer.score, c.score, 1e-12);
    EXPECT_NEAR(answer.confidence, c.confidence, 1e-12);
  }
  EXPECT_THROW(ScoreAnswer::fromProbabilities({1}), std::invalid_argument);
  EXPECT_THROW(ScoreAnswer::fromProbabilities({}), std::invalid_argument);
}

TEST(Confidence, FormulasAtTheirEdges) {
  struct Case {
    const char* name;
    double value;
    double expected;
  };
  const Case cases[] = {
      {"choice at an even guess", Confidence::choice(0.25, 4), 0},
      {"choice at certainty", Confidence::choice(1, 4), 1},
      {"choice below an even guess clamps", Confidence::choice(0.1, 4), 0},
      {"choice above one clamps", Confidence::choice(1.5, 2), 1},
      {"choice of no number", Confidence::choice(nan, 3), 0},
      {"choice among no options", Confidence::choice(0, 0), 1},
      {"score of one level", Confidence::score({1}), 1},
      {"score of no level", Confidence::score({}), 1},
      {"yes/no at one half", Confidence::noul(0.5), 0},
      {"yes/no at no", Confidence::noul(0), 1},
      {"yes/no at yes", Confidence::noul(1), 1},
      {"yes/no at 0.8", Confidence::noul(0.8), 0.6},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-12) << c.name;
}

TEST(NoulAnswer, ClampsItsProbabilityAndSaysYesFromOneHalf) {
  struct Case {
    double given;
    double held;
    bool yes;
    double confidence;
    const char* text;
  };
  const Case cases[] = {
      {1.3, 1, true, 1, "yes"},   {-0.2, 0, false, 1, "no"},       {nan, 0, false, 1, "no"},
      {0.5, 0.5, true, 0, "yes"}, {0.49, 0.49, false, 0.02, "no"}, {0.75, 0.75, true, 0.5, "yes"},
  };
  for (const auto& c : cases) {
    const NoulAnswer answer{c.given};
    SCOPED_TRACE(c.given);
    EXPECT_EQ(answer.probability(), c.held);
    EXPECT_EQ(answer.isYes(), c.yes);
    const Answer wrapped{answer};
    EXPECT_NEAR(wrapped.confidence(), c.confidence, 1e-12);
    EXPECT_EQ(wrapped.text(), c.text);
    EXPECT_EQ(wrapped.noulProbability(), c.held);
  }
}

TEST(Answer, TextConfidenceAndEachKindAsAnOptional) {
  const ChoiceAnswer choice = questionOf({"files", "web"}).answer({1, 3});
  const ScoreAnswer score = ScoreAnswer::fromProbabilities({0, 0.1, 0.1, 0.8});
  const Answer choiceAnswer{choice};
  const Answer scoreAnswer{score};
  EXPECT_EQ(choiceAnswer.text(), "web");
  EXPECT_EQ(choiceAnswer.confidence(), choice.confidence);
  EXPECT_EQ(choiceAnswer.choiceAnswer(), choice);
  EXPECT_EQ(choiceAnswer.scoreAnswer(), std::nullopt);
  EXPECT_EQ(choiceAnswer.noulProbability(), std::nullopt);
  EXPECT_EQ(scoreAnswer.text(), "3");
  EXPECT_EQ(scoreAnswer.confidence(), score.confidence);
  EXPECT_EQ(scoreAnswer.scoreAnswer(), score);
  EXPECT_EQ(scoreAnswer.choiceAnswer(), std::nullopt);
  EXPECT_EQ(scoreAnswer.noulProbability(), std::nullopt);
}

TEST(ConfidenceGate, StandardVerdictsAtTheThresholds) {
  struct Case {
    RiskTier tier;
    double confidence;
    Verdict verdict;
  };
  const Case cases[] = {
      {RiskTier::read, 0.6, Verdict::act},
      {RiskTier::read, 0.59, Verdict::confirm},
      {RiskTier::read, 0.4, Verdict::confirm},
      {RiskTier::read, 0.39, Verdict::escalate},
      {RiskTier::reversibleWrite, 0.8, Verdict::act},
      {RiskTier::reversibleWrite, 0.79, Verdict::confirm},
      {RiskTier::reversibleWrite, 0.49, Verdict::escalate},
      {RiskTier::destructive, 1.0, Verdict::confirm},
      {RiskTier::destructive, 0.5, Verdict::confirm},
      {RiskTier::destructive, 0.49, Verdict::escalate},
      {RiskTier::outward, 1.0, Verdict::confirm},
      {RiskTier::forbidden, 1.0, Verdict::escalate},
      {RiskTier::read, nan, Verdict::escalate},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfidenceGate::standard().verdict(c.tier, c.confidence), c.verdict)
        << rawValue(c.tier) << " at " << c.confidence;
  }
}

TEST(ConfidenceGate, ATierMissingFromTheTableAlwaysEscalates) {
  const ConfidenceGate empty;
  const ConfidenceGate readOnly{{{RiskTier::read, {0.5, 0.1}}}};
  for (const double confidence : {0.0, 0.5, 0.99, 1.0}) {
    EXPECT_EQ(empty.verdict(RiskTier::read, confidence), Verdict::escalate) << confidence;
    EXPECT_EQ(readOnly.verdict(RiskTier::reversibleWrite, confidence), Verdict::escalate) << confidence;
  }
  EXPECT_EQ(readOnly.verdict(RiskTier::read, 0.5), Verdict::act);
  EXPECT_EQ(readOnly.verdict(RiskTier::read, 0.1), Verdict::confirm);
}

TEST(Verdict, CodesAsItsRawText) {
  for (const Verdict verdict : allCases<Verdict>()) {
    EXPECT_EQ(decodedFromText<Verdict>(encodedText(verdict)), verdict);
  }
  EXPECT_EQ(encodedText(Verdict::escalate), R"("escalate")");
  for (const char* refused : {R"("Act")", R"("ask")", "0", "null"}) {
    EXPECT_THROW(decodedFromText<Verdict>(refused), CodingError) << refused;
  }
}

TEST(Question, IsKnownByTheIdOfTheQuestionItCarries) {
  const Question choice{questionOf({"a"})};
  const Question score{ScoreQuestion{"risk", "How risky?", {"low", "high"}}};
  const Question noul{NoulQuestion{"destructive", "Destroys?", "It deletes.", std::nullopt}};
  EXPECT_EQ(choice.id(), "pick");
  EXPECT_EQ(score.id(), "risk");
  EXPECT_EQ(noul.id(), "destructive");
  // Questions of different kinds that share their texts are different questions.
  const Question sameTexts{ScoreQuestion{"pick", "Pick one.", {"a"}}};
  EXPECT_NE(choice, sameTexts);
  std::unordered_set<Question> questions{choice, score, noul, sameTexts, score};
  EXPECT_TRUE(questions.contains(Question{ScoreQuestion{"risk", "How risky?", {"low", "high"}}}));
  EXPECT_FALSE(questions.contains(Question{NoulQuestion{"destructive", "Destroys?", std::nullopt, std::nullopt}}));
}

TEST(Decided, ComparesByAnswerSourceAndTime) {
  const Decided decided{Answer{NoulAnswer{0.9}}, DecisionRecord::Source::model, 120};
  const Decided same{Answer{NoulAnswer{0.9}}, DecisionRecord::Source::model, 120};
  EXPECT_EQ(decided, same);
  EXPECT_EQ(std::hash<Decided>{}(decided), std::hash<Decided>{}(same));
  const Decided different[] = {
      {Answer{NoulAnswer{0.9}}, DecisionRecord::Source::rule, 120},
      {Answer{NoulAnswer{0.8}}, DecisionRecord::Source::model, 120},
      {Answer{NoulAnswer{0.9}}, DecisionRecord::Source::model, 121},
      {Answer{ScoreAnswer::fromProbabilities({0.1, 0.9})}, DecisionRecord::Source::model, 120},
  };
  for (const auto& other : different) EXPECT_NE(decided, other) << other.answer.text();
}

}  // namespace
}  // namespace ostrin
