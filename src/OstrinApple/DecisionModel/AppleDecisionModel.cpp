#include "OstrinApple/DecisionModel/AppleDecisionModel.hpp"

#include "OstrinApple/LanguageModel/AppleModelClient.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Model/ModelError.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <numeric>
#include <set>
#include <thread>

namespace ostrin::apple {
namespace {

using platform::ContinuousClock;

constexpr std::size_t votesAtOnce = 4;

double clamped(double accuracy) {
  return std::isnan(accuracy) ? 0 : std::clamp(accuracy, 0.0, 1.0);
}

// A finished vote, handed from its thread to the deciding one.
struct Finished {
  std::size_t ballot = 0;
  std::optional<AppleDecisionModel::Cast> cast;
  std::exception_ptr failure;
};

class Mailbox {
 public:
  void put(Finished finished) {
    {
      std::lock_guard guard(lock_);
      waiting_.push_back(std::move(finished));
    }
    arrived_.notify_one();
  }
  Finished take() {
    std::unique_lock guard(lock_);
    arrived_.wait(guard, [&] { return !waiting_.empty(); });
    Finished next = std::move(waiting_.front());
    waiting_.pop_front();
    return next;
  }

 private:
  std::mutex lock_;
  std::condition_variable arrived_;
  std::deque<Finished> waiting_;
};

}  // namespace

AppleDecisionModel::Ballot AppleDecisionModel::Ballot::of(const Question& question) {
  constexpr std::string_view options = "Options";
  constexpr std::string_view oneOption = "Answer with the one option that fits best.";
  Ballot ballot;
  ballot.id = question.id();
  if (const auto* choice = question.as<ChoiceQuestion>()) {
    if (choice->options.empty()) throw ModelError::malformed("The question " + ballot.id + " has no options.");
    std::vector<std::pair<std::string, std::string>> lines;
    std::set<std::string> seen;
    for (const auto& option : choice->options) {
      if (!seen.insert(option.name).second) continue;
      ballot.labels.push_back(option.name);
      lines.emplace_back(option.name, option.criterion);
    }
    ballot.instructions = compose(choice->instructions, options, lines, oneOption);
    ballot.schema = Schema::choice(ballot.labels);
  } else if (const auto* score = question.as<ScoreQuestion>()) {
    if (score->levels.size() < 2) {
      throw ModelError::malformed("The question " + ballot.id + " needs at least two levels.");
    }
    std::vector<std::pair<std::string, std::string>> lines;
    for (std::size_t level = 0; level < score->levels.size(); ++level) {
      ballot.labels.push_back(std::to_string(level));
      lines.emplace_back(ballot.labels.back(), score->levels[level]);
    }
    ballot.instructions =
        compose(score->instructions, "Levels", lines, "Answer with the number of the level that fits best.");
    ballot.schema = Schema::choice(ballot.labels);
  } else {
    const auto& noul = *question.as<NoulQuestion>();
    ballot.labels = {"true", "false"};
    ballot.instructions = compose(noul.instructions, options,
                                  {{"true", noul.yes.value_or("")}, {"false", noul.no.value_or("")}}, oneOption);
    ballot.schema = Schema::boolean();
  }
  return ballot;
}

std::string AppleDecisionModel::Ballot::compose(const std::string& instructions, std::string_view heading,
                                                const std::vector<std::pair<std::string, std::string>>& options,
                                                std::string_view closing) {
  std::string text = instructions + "\n\n" + std::string(heading) + ":";
  for (const auto& [name, criterion] : options) {
    text += "\n- " + name;
    if (!criterion.empty()) text += ": " + criterion;
  }
  return text + "\n\n" + std::string(closing);
}

AppleDecisionModel::AppleDecisionModel(std::shared_ptr<ModelClient> client, std::int64_t samples, double temperature,
                                       Accuracies assumedAccuracy, AnswerAccuracies assumedAnswerAccuracy,
                                       double unmeasuredAccuracy)
    : client_(std::move(client)),
      samples_(std::max<std::int64_t>(samples, 1)),
      temperature_(temperature),
      assumedAccuracy_(std::move(assumedAccuracy)),
      assumedAnswerAccuracy_(std::move(assumedAnswerAccuracy)),
      unmeasuredAccuracy_(clamped(unmeasuredAccuracy)) {
  for (auto& [id, accuracy] : assumedAccuracy_) accuracy = clamped(accuracy);
  for (auto& [id, byLabel] : assumedAnswerAccuracy_) {
    for (auto& [label, accuracy] : byLabel) accuracy = clamped(accuracy);
  }
}

std::string AppleDecisionModel::name() const {
  return "Apple on-device model";
}

AppleDecisionModel::Cast AppleDecisionModel::vote(const Ballot& ballot, std::string_view prompt,
                                                  std::stop_token stop) const {
  ModelRequest request;
  request.purpose = "decide " + ballot.id;
  request.instructions = ballot.instructions;
  request.prompt = std::string(prompt);
  request.schema = ballot.schema;
  request.options.greedy = samples_ == 1;
  if (samples_ != 1) request.options.temperature = temperature_;
  request.options.maximumResponseTokens = responseTokenLimit(ballot);
  JSONValue answer;
  try {
    answer = client_->respond(request, std::move(stop)).value;
  } catch (const ModelError& error) {
    if (error.is<ModelError::Refused>() || error.is<ModelError::Guardrail>()) return Cast{Cast::Declined{}};
    throw;
  }
  const auto index = labelIndex(answer, ballot.labels, ballot.schema);
  if (!index) {
    throw ModelError::malformed("The answer to " + ballot.id + " is not one of its options: " + answer.jsonText());
  }
  return Cast{Cast::Label{*index}};
}

std::int64_t AppleDecisionModel::responseTokenLimit(const Ballot& ballot) {
  std::size_t longest = 0;
  for (const auto& label : ballot.labels) longest = std::max(longest, label.size());
  return static_cast<std::int64_t>(longest) + 32;
}

std::optional<std::size_t> AppleDecisionModel::labelIndex(const JSONValue& answer,
                                                          const std::vector<std::string>& labels,
                                                          const Schema& schema) {
  if (schema.is<Schema::Boolean>()) {
    const auto value = answer.boolValue();
    if (!value) return std::nullopt;
    return *value ? 0 : 1;
  }
  const std::string* text = answer.stringValue();
  if (text == nullptr) return std::nullopt;
  const auto found = std::find(labels.begin(), labels.end(), *text);
  if (found == labels.end()) return std::nullopt;
  return static_cast<std::size_t>(found - labels.begin());
}

std::vector<double> AppleDecisionModel::probabilities(const std::vector<std::int64_t>& votes, double accuracy) {
  const std::size_t n = votes.size();
  if (n == 0) return {};
  if (n == 1) return {1.0};
  const std::int64_t total = std::accumulate(votes.begin(), votes.end(), std::int64_t{0});
  const double labels = static_cast<double>(n);
  std::vector<double> result(n);
  if (total == 1) {
    const double top = accuracy > 1 / labels ? accuracy : 1 / labels;
    for (std::size_t i = 0; i < n; ++i) result[i] = votes[i] == 1 ? top : (1 - top) / (labels - 1);
    return result;
  }
  for (std::size_t i = 0; i < n; ++i) {
    result[i] = static_cast<double>(votes[i] + 1) / (labels + static_cast<double>(total));
  }
  return result;
}

std::map<std::string, Decided> AppleDecisionModel::decide(std::string_view text,
                                                          const std::vector<Question>& questions,
                                                          std::stop_token stop) {
  const auto start = ContinuousClock::now();

  std::vector<std::pair<const Question*, Ballot>> ballots;
  std::set<std::string> asked;
  for (const auto& question : questions) {
    if (!asked.insert(question.id()).second) continue;
    ballots.emplace_back(&question, Ballot::of(question));
  }

  std::vector<std::size_t> jobs;
  for (std::size_t b = 0; b < ballots.size(); ++b) {
    if (ballots[b].second.labels.size() >= 2) jobs.insert(jobs.end(), static_cast<std::size_t>(samples_), b);
  }
  std::vector<std::vector<std::int64_t>> votes;
  for (const auto& [question, ballot] : ballots) votes.emplace_back(ballot.labels.size(), 0);
  std::vector<ContinuousClock::duration> elapsed(ballots.size(), ContinuousClock::duration::zero());

  std::stop_source cancelling;
  const std::stop_callback passOn(stop, [&cancelling] { cancelling.request_stop(); });
  Mailbox finished;
  std::exception_ptr failure;
  {
    // Declared after what they use, so every vote has ended before it goes.
    std::vector<std::jthread> running;
    std::size_t next = 0;
    std::size_t inFlight = 0;
    const auto startVote = [&] {
      const std::size_t ballot = jobs[next++];
      ++inFlight;
      running.emplace_back([this, &finished, &ballots, ballot, text, token = cancelling.get_token()] {
        Finished done{ballot, std::nullopt, nullptr};
        try {
          done.cast = vote(ballots[ballot].second, text, token);
        } catch (...) {
          done.failure = std::current_exception();
        }
        finished.put(std::move(done));
      });
    };
    while (next < jobs.size() && inFlight < votesAtOnce) startVote();
    while (inFlight > 0) {
      Finished done = finished.take();
      --inFlight;
      if (done.failure) {
        if (!failure) failure = done.failure;
        cancelling.request_stop();
        continue;
      }
      if (failure) continue;
      elapsed[done.ballot] = ContinuousClock::now() - start;
      if (const auto* label = std::get_if<Cast::Label>(&done.cast->value)) ++votes[done.ballot][label->index];
      if (next < jobs.size()) startVote();
    }
  }
  if (failure) std::rethrow_exception(failure);

  std::map<std::string, Decided> decided;
  for (std::size_t b = 0; b < ballots.size(); ++b) {
    const auto& [question, ballot] = ballots[b];
    const auto& counts = votes[b];
    const std::int64_t total = std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
    if (ballot.labels.size() != 1 && total == 0) continue;

    double accuracy = -1;
    if (samples_ == 1) {
      const auto once = std::find(counts.begin(), counts.end(), 1);
      const auto byLabel = assumedAnswerAccuracy_.find(ballot.id);
      if (once != counts.end() && byLabel != assumedAnswerAccuracy_.end()) {
        const auto entry = byLabel->second.find(ballot.labels[static_cast<std::size_t>(once - counts.begin())]);
        if (entry != byLabel->second.end()) accuracy = entry->second;
      }
    }
    if (accuracy < 0) {
      const auto entry = assumedAccuracy_.find(ballot.id);
      accuracy = entry != assumedAccuracy_.end() ? entry->second : unmeasuredAccuracy_;
    }
    const auto chances = probabilities(counts, accuracy);

    Answer answer;
    if (const auto* choice = question->as<ChoiceQuestion>()) {
      ChoiceQuestion asked{choice->id, choice->instructions, {}};
      for (const auto& label : ballot.labels) asked.options.push_back({label, ""});
      answer.value = asked.answer(chances);
    } else if (question->is<ScoreQuestion>()) {
      answer.value = ScoreAnswer::fromProbabilities(chances);
    } else {
      answer.value = NoulAnswer(chances.front());
    }
    decided.emplace(ballot.id, Decided{std::move(answer), DecisionRecord::Source::model,
                                       AppleModelClient::milliseconds(elapsed[b])});
  }
  return decided;
}

}  // namespace ostrin::apple
