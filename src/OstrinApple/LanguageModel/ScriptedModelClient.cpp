#include "OstrinApple/LanguageModel/ScriptedModelClient.hpp"

#include "OstrinApple/LanguageModel/GuidedSchema.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace ostrin::apple {
namespace {

using platform::ContinuousClock;

ModelError decodeFailure(const Decoder& decoder) {
  const auto [name, payload] = decoder.oneCase(
      {"unavailable", "contextExceeded", "refused", "guardrail", "malformed", "truncated", "other", "rateLimited"});
  const auto fields = payload.object();
  if (name == "contextExceeded") {
    return ModelError::contextExceeded(fields.get<std::int64_t>("limit"), fields.get<std::int64_t>("count"));
  }
  if (name == "truncated") return ModelError::truncated(fields.get<std::int64_t>("limit"));
  if (name == "rateLimited") return ModelError::rateLimited();
  const auto text = fields.get<std::string>("_0");
  if (name == "unavailable") return ModelError::unavailable(text);
  if (name == "refused") return ModelError::refused(text);
  if (name == "guardrail") return ModelError::guardrail(text);
  if (name == "malformed") return ModelError::malformed(text);
  return ModelError::other(text);
}

ScriptedModelClient::Answer decodeAnswer(const Decoder& decoder, std::chrono::milliseconds standardDelay) {
  const auto fields = decoder.object();
  const int forms = int(fields.has("value")) + int(fields.has("pieces")) + int(fields.has("failure"));
  if (forms != 1) decoder.fail("needs one of \"value\", \"pieces\" and \"failure\"");
  ScriptedModelClient::Answer answer{JSONValue(), standardDelay};
  if (fields.has("value")) {
    answer.outcome = fields.get<JSONValue>("value");
  } else if (fields.has("pieces")) {
    answer.outcome = ScriptedModelClient::Answer::Pieces{fields.get<std::vector<std::string>>("pieces")};
  } else {
    answer.outcome = decodeFailure(fields.at("failure"));
  }
  if (const auto delay = fields.get<std::optional<std::int64_t>>("delayMilliseconds")) {
    answer.delay = std::chrono::milliseconds(*delay);
  }
  return answer;
}

std::vector<ScriptedModelClient::Answer> decodeAnswers(const Decoder& decoder, std::chrono::milliseconds delay) {
  std::vector<ScriptedModelClient::Answer> answers;
  for (std::size_t index = 0; index < decoder.array().size(); ++index) {
    answers.push_back(decodeAnswer(decoder.element(index), delay));
  }
  return answers;
}

// Waits out the answer's delay; a stop first passes on as the cancellation.
void waitFor(const ScriptedModelClient::Answer& answer, std::stop_token stop) {
  bool waited = false;
  try {
    waited = platform::sleepUntil(ContinuousClock::now() + answer.delay, stop);
  } catch (const std::system_error&) {
    waited = !stop.stop_requested();
  }
  if (!waited) throw Cancellation();
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string text;
  for (const auto& piece : pieces) text += piece;
  return text;
}

}  // namespace

ScriptedModelClient::Script ScriptedModelClient::Script::parse(std::string_view json) {
  const JSONValue document = JSONValue::parse(json);
  const Decoder decoder(document);
  const auto fields = decoder.object();
  Script script;
  script.name = fields.getOr<std::string>("name", script.name);
  script.contextSize = fields.getOr<std::int64_t>("contextSize", script.contextSize);
  script.availability = fields.getOr<AgentAvailability>("availability", script.availability);
  const auto delay = std::chrono::milliseconds(fields.getOr<std::int64_t>("delayMilliseconds", 0));
  if (fields.has("answers")) script.answers = decodeAnswers(fields.at("answers"), delay);
  if (fields.has("byPurpose")) {
    const Decoder purposes = fields.at("byPurpose");
    const auto* members = purposes.value().objectValue();
    if (members == nullptr) purposes.object();  // fails with the type sentence
    for (const auto& [purpose, list] : *members) {
      script.byPurpose.emplace(purpose, decodeAnswers(Decoder(list, purposes.path() + "." + purpose), delay));
    }
  }
  return script;
}

ScriptedModelClient::Script ScriptedModelClient::Script::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("The model script " + path + " cannot be read.");
  return parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

ScriptedModelClient::ScriptedModelClient(Script script)
    : name_(std::move(script.name)), contextSize_(script.contextSize), availability_(script.availability) {
  state_.withLock([&](State& state) {
    state.answers.assign(script.answers.begin(), script.answers.end());
    for (auto& [purpose, answers] : script.byPurpose) {
      state.byPurpose.emplace(purpose, std::deque<Answer>(answers.begin(), answers.end()));
    }
  });
}

ScriptedModelClient::~ScriptedModelClient() = default;

ModelInfo ScriptedModelClient::describe() {
  const bool ready = isReady(availability_);
  return ModelInfo(name_, contextSize_, ready, ready ? std::nullopt : std::optional<std::string>(advice(availability_)),
                   availability_);
}

std::int64_t ScriptedModelClient::tokenCount(std::string_view text) {
  return estimatedTokenCount(text);
}

std::vector<ModelRequest> ScriptedModelClient::requests() {
  return state_.withLock([](State& state) { return state.requests; });
}

ScriptedModelClient::Answer ScriptedModelClient::take(const ModelRequest& request) {
  auto answer = state_.withLock([&](State& state) -> std::optional<Answer> {
    state.requests.push_back(request);
    auto own = state.byPurpose.find(request.purpose);
    auto& queue = own != state.byPurpose.end() && !own->second.empty() ? own->second : state.answers;
    if (queue.empty()) return std::nullopt;
    Answer next = std::move(queue.front());
    queue.pop_front();
    return next;
  });
  if (!isReady(availability_)) throw ModelError::unavailable(advice(availability_));
  if (!answer) throw ModelError::other("The model script has no answer left for “" + request.purpose + "”.");
  return std::move(*answer);
}

ModelResponse ScriptedModelClient::respond(const ModelRequest& request, std::stop_token stop) {
  if (stop.stop_requested()) throw Cancellation();
  const auto start = ContinuousClock::now();
  const Answer answer = take(request);
  waitFor(answer, stop);
  if (const auto* failure = std::get_if<ModelError>(&answer.outcome)) throw *failure;
  const auto* pieces = std::get_if<Answer::Pieces>(&answer.outcome);
  const JSONValue given = pieces ? JSONValue(joined(pieces->texts)) : std::get<JSONValue>(answer.outcome);
  const JSONValue value = GuidedSchema::check(given, request.schema.value_or(Schema::string()), "response");
  const auto output = value.stringValue() ? *value.stringValue() : value.jsonText();
  return ModelResponse{value,
                       ModelUsage{estimatedTokenCount(request.instructions + request.prompt),
                                  estimatedTokenCount(output)},
                       std::chrono::duration_cast<std::chrono::milliseconds>(ContinuousClock::now() - start).count()};
}

AsyncStream<std::string> ScriptedModelClient::stream(const ModelRequest& request) {
  auto made = AsyncStream<std::string>::make();
  const auto continuation = made.second;
  try {
    Answer answer = take(request);
    const auto work = streams_.start([answer = std::move(answer), continuation](std::stop_token stop) {
      try {
        if (const auto* failure = std::get_if<ModelError>(&answer.outcome)) {
          waitFor(answer, stop);
          return continuation.finish(std::make_exception_ptr(*failure));
        }
        const auto* pieces = std::get_if<Answer::Pieces>(&answer.outcome);
        const std::vector<std::string> texts =
            pieces ? pieces->texts
                   : std::vector<std::string>{
                         *GuidedSchema::check(std::get<JSONValue>(answer.outcome), Schema::string(), "response")
                              .stringValue()};
        for (const auto& text : texts) {
          waitFor(answer, stop);
          continuation.yield(text);
        }
        continuation.finish();
      } catch (...) {
        continuation.finish(std::current_exception());
      }
    });
    continuation.onTermination([work]() mutable { work.request_stop(); });
  } catch (const ModelError& failure) {
    continuation.finish(std::make_exception_ptr(failure));
  } catch (const std::system_error& error) {
    continuation.finish(std::make_exception_ptr(ModelError::other(error.what())));
  }
  return std::move(made.first);
}

}  // namespace ostrin::apple
