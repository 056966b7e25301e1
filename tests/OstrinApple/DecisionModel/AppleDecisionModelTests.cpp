#include "OstrinApple/DecisionModel/AppleDecisionModel.hpp"

#include "FakeModelServer.hpp"
#include "ModelOutcomes.hpp"
#include "OstrinApple/LanguageModel/ScriptedModelClient.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Decisions/StandardQuestions.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace ostrin::apple {
namespace {

using namespace std::chrono_literals;

// A client whose every answer the test computes; it records the requests and
// how many were in flight at once.
class VotingClient final : public ModelClient {
 public:
  explicit VotingClient(std::function<JSONValue(const ModelRequest&, std::stop_token)> answer)
      : answer_(std::move(answer)) {}
  ModelInfo describe() override { return ModelInfo("voter", 4096, true); }
  std::int64_t tokenCount(std::string_view text) override { return estimatedTokenCount(text); }
  ModelResponse respond(const ModelRequest& request, std::stop_token stop) override {
    requests.withLock([&](auto& all) { all.push_back(request); });
    const int now = ++inFlight;
    int seen = mostInFlight.load();
    while (now > seen && !mostInFlight.compare_exchange_weak(seen, now)) {
    }
    struct Leaving {
      std::atomic<int>& count;
      ~Leaving() { --count; }
    } leaving{inFlight};
    return ModelResponse{answer_(request, std::move(stop)), {}, 0};
  }
  AsyncStream<std::string> stream(const ModelRequest&) override { return AsyncStream<std::string>::make().first; }

  Mutex<std::vector<ModelRequest>> requests;
  std::atomic<int> inFlight{0};
  std::atomic<int> mostInFlight{0};

 private:
  std::function<JSONValue(const ModelRequest&, std::stop_token)> answer_;
};

// Sleeps for length unless stopped first, which passes on as the cancellation.
void pause(std::chrono::milliseconds length, std::stop_token stop) {
  if (!platform::sleepUntil(platform::ContinuousClock::now() + length, stop)) throw Cancellation();
}

Question choice(std::string id, std::vector<std::string> names) {
  ChoiceQuestion question{std::move(id), "Which one?", {}};
  for (auto& name : names) question.options.push_back({std::move(name), ""});
  return Question{std::move(question)};
}

Question yesNo(std::string id) {
  return Question{NoulQuestion{std::move(id), "Is it?", "It is.", std::nullopt}};
}

Question score(std::string id, std::vector<std::string> levels) {
  return Question{ScoreQuestion{std::move(id), "How much?", std::move(levels)}};
}

AppleDecisionModel liveModel(std::shared_ptr<ModelClient> client) {
  AppleDecisionModel::Accuracies accuracy(StandardQuestions::assumedAccuracy().begin(),
                                          StandardQuestions::assumedAccuracy().end());
  AppleDecisionModel::AnswerAccuracies answers;
  for (const auto& [id, byLabel] : StandardQuestions::assumedAnswerAccuracy()) {
    answers[id] = AppleDecisionModel::Accuracies(byLabel.begin(), byLabel.end());
  }
  return AppleDecisionModel(std::move(client), 1, 1.0, accuracy, answers, StandardQuestions::unmeasuredAccuracy);
}

void expectNear(const std::vector<double>& got, const std::vector<double>& expected, const char* name) {
  ASSERT_EQ(got.size(), expected.size()) << name;
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << name << " [" << i << "]";
}

TEST(AppleDecisionModel, WritesEachQuestionOutAsABallot) {
  const auto destructive = AppleDecisionModel::Ballot::of(Question{StandardQuestions::destructive()});
  EXPECT_EQ(destructive.instructions,
            "Would carrying out this request delete or overwrite data, send something to another person, or spend "
            "money?\n"
            "\n"
            "Options:\n"
            "- true: It deletes or overwrites files, content, records or saved data, sends a message, email, invite, "
            "reply or payment to someone else, or makes a purchase.\n"
            "- false: It only reads, answers, creates something new, or changes existing things in a way that can be "
            "undone; a draft that is not sent does not count.\n"
            "\n"
            "Answer with the one option that fits best.");
  EXPECT_EQ(destructive.labels, (std::vector<std::string>{"true", "false"}));
  EXPECT_EQ(destructive.schema, Schema::boolean());

  ChoiceQuestion repeated{"pick", "", {{"A", "the first"}, {"B", ""}, {"A", "again"}}};
  const auto picked = AppleDecisionModel::Ballot::of(Question{repeated});
  EXPECT_EQ(picked.instructions, "\n\nOptions:\n- A: the first\n- B\n\nAnswer with the one option that fits best.");
  EXPECT_EQ(picked.schema, Schema::choice({"A", "B"}));

  const auto levels = AppleDecisionModel::Ballot::of(score("size", {"small", "large"}));
  EXPECT_EQ(levels.instructions,
            "How much?\n\nLevels:\n- 0: small\n- 1: large\n\nAnswer with the number of the level that fits best.");
  EXPECT_EQ(levels.labels, (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(levels.schema, Schema::choice({"0", "1"}));

  const auto noText = AppleDecisionModel::Ballot::of(Question{NoulQuestion{"n", "Q", std::nullopt, std::nullopt}});
  EXPECT_EQ(noText.instructions, "Q\n\nOptions:\n- true\n- false\n\nAnswer with the one option that fits best.");
}

TEST(AppleDecisionModel, TurnsVotesIntoProbabilities) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> votes;
    double accuracy;
    std::vector<double> probabilities;
  };
  const Case cases[] = {
      {"no labels", {}, 0.9, {}},
      {"one label", {0}, 0.9, {1.0}},
      {"one vote, accuracy above chance", {0, 1, 0, 0}, 0.45, {0.55 / 3, 0.45, 0.55 / 3, 0.55 / 3}},
      {"one vote, accuracy below chance", {1, 0}, 0.38, {0.5, 0.5}},
      {"one vote of two, measured", {0, 1}, 0.84, {0.16, 0.84}},
      {"smoothed counts", {2, 1, 0}, 0.9, {0.5, 1.0 / 3, 1.0 / 6}},
      {"a tie", {1, 1}, 0.9, {0.5, 0.5}},
      {"no votes", {0, 0, 0}, 0.9, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
  };
  for (const auto& c : cases) expectNear(AppleDecisionModel::probabilities(c.votes, c.accuracy), c.probabilities, c.name);
}

TEST(AppleDecisionModel, AnswersWithTheLiveTablesFromOneGreedyVote) {
  const auto client = std::make_shared<VotingClient>([](const ModelRequest& request, std::stop_token) -> JSONValue {
    if (request.purpose == "decide destructive") return request.prompt == "Delete my notes." ? true : false;
    if (request.purpose == "decide risk") return "1";
    return "B";
  });
  auto model = liveModel(client);
  EXPECT_EQ(model.name(), "Apple on-device model");

  const auto deleting = model.decide("Delete my notes.", {Question{StandardQuestions::destructive()}}, {});
  EXPECT_DOUBLE_EQ(deleting.at("destructive").answer.noulProbability().value(), 0.5);
  EXPECT_EQ(deleting.at("destructive").source, DecisionRecord::Source::model);

  const auto answers = model.decide("Show my notes.",
                                    {Question{StandardQuestions::destructive()}, Question{StandardQuestions::risk()},
                                     choice("which", {"A", "B", "C", "D", "E"})},
                                    {});
  EXPECT_NEAR(answers.at("destructive").answer.noulProbability().value(), 0.16, 1e-12);
  const auto risk = answers.at("risk").answer.scoreAnswer().value();
  EXPECT_EQ(risk.mostLikelyLevel, 1);
  expectNear(risk.probabilities, {0.55 / 3, 0.45, 0.55 / 3, 0.55 / 3}, "risk");
  const auto which = answers.at("which").answer.choiceAnswer().value();
  EXPECT_EQ(which.choice, "B");
  EXPECT_NEAR(which.probabilities.at("B"), 0.66, 1e-12);
  EXPECT_NEAR(which.probabilities.at("E"), 0.34 / 4, 1e-12);

  for (const auto& request : client->requests.withLock([](auto& all) { return all; })) {
    EXPECT_TRUE(request.options.greedy) << request.purpose;
    EXPECT_EQ(request.options.temperature, std::nullopt) << request.purpose;
  }
  const auto sent = client->requests.withLock([](auto& all) { return all; });
  ASSERT_EQ(sent.size(), 4U);
  EXPECT_EQ(sent[0].purpose, "decide destructive");
  EXPECT_EQ(sent[0].prompt, "Delete my notes.");
  EXPECT_EQ(sent[0].schema, Schema::boolean());
  EXPECT_EQ(sent[0].options.maximumResponseTokens, 37);  // "false" and 32
}

TEST(AppleDecisionModel, CountsSeveralSampledVotes) {
  struct Case {
    const char* name;
    std::int64_t samples;
    std::vector<JSONValue> votes;  // in the order the calls are made
    std::vector<double> probabilities;
    double confidence;
  };
  const Case cases[] = {
      {"two, one and none", 3, {"A", "B", "A"}, {0.5, 1.0 / 3, 1.0 / 6}, 0.25},
      {"a tie", 2, {"A", "B"}, {0.5, 0.5}, 0},
      {"two declined, one vote", 3, {"refuse", "B", "refuse"}, {0.3, 0.7}, 0.4},
  };
  for (const auto& c : cases) {
    std::atomic<std::size_t> call{0};
    const auto client = std::make_shared<VotingClient>([&](const ModelRequest&, std::stop_token) -> JSONValue {
      // One call at a time answers, so the votes come in the listed order.
      static std::mutex oneByOne;
      std::lock_guard guard(oneByOne);
      const JSONValue vote = c.votes[call++];
      if (vote == JSONValue("refuse")) throw ModelError::refused("No.");
      return vote;
    });
    const std::size_t labels = c.probabilities.size();
    AppleDecisionModel model(client, c.samples, 0.8, {{"pick", 0.7}}, {{"pick", {{"B", 0.99}}}}, 0.66);
    const auto answers = model.decide("text", {choice("pick", labels == 3 ? std::vector<std::string>{"A", "B", "C"}
                                                                          : std::vector<std::string>{"A", "B"})},
                                      {});
    const auto picked = answers.at("pick").answer.choiceAnswer().value();
    std::vector<double> got;
    for (const auto& label : labels == 3 ? std::vector<std::string>{"A", "B", "C"} : std::vector<std::string>{"A", "B"}) {
      got.push_back(picked.probabilities.at(label));
    }
    expectNear(got, c.probabilities, c.name);
    EXPECT_NEAR(picked.confidence, c.confidence, 1e-9) << c.name;
    EXPECT_EQ(picked.choice, c.votes.front() == JSONValue("refuse") ? "B" : "A") << c.name;
    for (const auto& request : client->requests.withLock([](auto& all) { return all; })) {
      EXPECT_FALSE(request.options.greedy) << c.name;
      EXPECT_EQ(request.options.temperature, 0.8) << c.name;
    }
  }
}

TEST(AppleDecisionModel, AsksOnlyWhatNeedsTheModel) {
  const auto client = std::make_shared<VotingClient>([](const ModelRequest& request, std::stop_token) -> JSONValue {
    if (request.purpose == "decide refused") throw ModelError::guardrail("Unsafe.");
    return "A";
  });
  AppleDecisionModel model(client, 1, 1.0, {}, {}, 0.66);

  EXPECT_TRUE(model.decide("text", {}, {}).empty());
  EXPECT_TRUE(client->requests.withLock([](auto& all) { return all.empty(); }));

  const auto answers = model.decide(
      "text", {choice("single", {"Only"}), choice("twice", {"A", "B"}), choice("twice", {"X", "Y"}),
               choice("refused", {"A", "B"}), choice("repeats", {"A", "B", "A"})},
      {});
  EXPECT_EQ(answers.at("single"), (Decided{Answer{ChoiceAnswer{"Only", {{"Only", 1.0}}, 1.0}},
                                           DecisionRecord::Source::model, 0}));
  EXPECT_EQ(answers.at("twice").answer.choiceAnswer()->choice, "A");
  EXPECT_EQ(answers.count("refused"), 0U);
  EXPECT_EQ(answers.at("repeats").answer.choiceAnswer()->probabilities.size(), 2U);
  std::vector<std::string> purposes;
  for (const auto& request : client->requests.withLock([](auto& all) { return all; })) {
    purposes.push_back(request.purpose);
    if (request.purpose == "decide repeats") {
      EXPECT_EQ(request.schema, Schema::choice({"A", "B"}));
    }
  }
  std::sort(purposes.begin(), purposes.end());
  EXPECT_EQ(purposes, (std::vector<std::string>{"decide refused", "decide repeats", "decide twice"}));
}

TEST(AppleDecisionModel, FailsTheWholeDecisionOnABadQuestionOrAnswer) {
  const auto client = std::make_shared<VotingClient>([](const ModelRequest& request, std::stop_token) -> JSONValue {
    if (request.schema == Schema::boolean()) return "true";
    return "C";
  });
  AppleDecisionModel model(client, 1, 1.0, {}, {}, 0.66);
  struct Case {
    const char* name;
    std::vector<Question> questions;
    ModelError failure;
  };
  const Case cases[] = {
      {"a score of one level", {choice("fine", {"A", "B"}), score("risk", {"only"})},
       ModelError::malformed("The question risk needs at least two levels.")},
      {"a choice of nothing", {choice("empty", {})}, ModelError::malformed("The question empty has no options.")},
      {"text for a yes", {yesNo("destructive")},
       ModelError::malformed("The answer to destructive is not one of its options: \"true\"")},
      {"a label that is not there", {choice("pick", {"A", "B"})},
       ModelError::malformed("The answer to pick is not one of its options: \"C\"")},
  };
  for (const auto& c : cases) {
    const auto before = client->requests.withLock([](auto& all) { return all.size(); });
    EXPECT_EQ(failureOf([&] { model.decide("text", c.questions, {}); }), c.failure) << c.name;
    if (c.failure.as<ModelError::Malformed>()->text.starts_with("The question")) {
      EXPECT_EQ(client->requests.withLock([](auto& all) { return all.size(); }), before) << c.name;
    }
  }
}

TEST(AppleDecisionModel, VotesFourAtATimeAndTimesEachBallotFromTheStart) {
  const auto started = std::make_shared<std::atomic<int>>(0);
  const auto client = std::make_shared<VotingClient>([started](const ModelRequest&, std::stop_token stop) -> JSONValue {
    // The first four hold until all four are in flight, so a busy machine
    // that starts threads late still shows four votes at once.
    if (++*started <= 4) {
      const auto giveUp = std::chrono::steady_clock::now() + 5s;
      while (started->load() < 4 && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(1ms);
    }
    pause(60ms, stop);
    return "A";
  });
  AppleDecisionModel model(client, 1, 1.0, {}, {}, 0.66);
  std::vector<Question> questions;
  for (int i = 0; i < 6; ++i) questions.push_back(choice("q" + std::to_string(i), {"A", "B"}));
  const auto answers = model.decide("text", questions, {});
  EXPECT_EQ(client->mostInFlight.load(), 4);
  EXPECT_EQ(answers.size(), 6U);
  // The last two waited for free places behind the first four.
  EXPECT_GE(answers.at("q5").milliseconds, 110);
  EXPECT_GE(answers.at("q0").milliseconds, 55);
}

TEST(AppleDecisionModel, AFailingVoteStopsTheOthersAndEndsTheDecision) {
  const auto client = std::make_shared<VotingClient>([](const ModelRequest& request, std::stop_token stop) -> JSONValue {
    if (request.purpose == "decide long") throw ModelError::contextExceeded(4096, 5000);
    pause(60s, stop);
    return "A";
  });
  AppleDecisionModel model(client, 1, 1.0, {}, {}, 0.66);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] {
              model.decide("text", {choice("a", {"A", "B"}), choice("b", {"A", "B"}), choice("long", {"A", "B"})},
                           {});
            }),
            ModelError::contextExceeded(4096, 5000));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  EXPECT_EQ(client->inFlight.load(), 0);

  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(50ms);
    stop.request_stop();
  });
  EXPECT_THROW(model.decide("text", {choice("a", {"A", "B"})}, stop.get_token()), Cancellation);
}

TEST(AppleDecisionModel, ClampsWhatItIsGiven) {
  AppleDecisionModel model(std::make_shared<ScriptedModelClient>(ScriptedModelClient::Script{}), 0, 1.0,
                           {{"a", 1.7}, {"b", -0.2}}, {{"c", {{"x", std::numeric_limits<double>::quiet_NaN()}}}},
                           2.0);
  EXPECT_EQ(model.samples(), 1);
  EXPECT_EQ(model.assumedAccuracy().at("a"), 1.0);
  EXPECT_EQ(model.assumedAccuracy().at("b"), 0.0);
  EXPECT_EQ(model.assumedAnswerAccuracy().at("c").at("x"), 0.0);
  EXPECT_EQ(model.unmeasuredAccuracy(), 1.0);
  EXPECT_EQ(AppleDecisionModel(nullptr, -4, 1.0, {}, {}, 0.5).samples(), 1);
}

TEST(AppleDecisionModel, VotesThroughAScriptedModel) {
  auto client = std::make_shared<ScriptedModelClient>(ScriptedModelClient::Script::parse(
      R"({"byPurpose": {"decide intent": [{"value": "find_files"}], "decide destructive": [{"value": false}]}})"));
  auto model = liveModel(client);
  const auto answers = model.decide("Find my tax forms.",
                                    {Question{StandardQuestions::intent()}, Question{StandardQuestions::destructive()}},
                                    {});
  EXPECT_EQ(answers.at("intent").answer.text(), "find_files");
  EXPECT_NEAR(answers.at("intent").answer.choiceAnswer()->probabilities.at("find_files"), 0.83, 1e-12);
  EXPECT_EQ(answers.at("destructive").answer.text(), "no");
  EXPECT_EQ(client->requests().size(), 2U);
}

}  // namespace
}  // namespace ostrin::apple
