#include "OstrinApple/LanguageModel/AppleModelClient.hpp"

#include "OstrinApple/LanguageModel/AppleModel.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Concurrency/Mutex.hpp"
#include "Platform/System/ContinuousClock.hpp"

#include <charconv>
#include <cmath>
#include <system_error>
#include <thread>
#include <utility>

namespace ostrin::apple {
namespace {

using platform::ContinuousClock;

// Which of two racing children ended first.
enum class First { none, work, clock };

bool claim(Mutex<First>& first, First who) {
  return first.withLock([who](First& decided) {
    if (decided != First::none) return false;
    decided = who;
    return true;
  });
}

ContinuousClock::time_point after(ContinuousClock::time_point start, std::chrono::nanoseconds length) {
  if (length >= ContinuousClock::time_point::max() - start) return ContinuousClock::time_point::max();
  return start + length;
}

// Sleeps to the deadline; false when stop came first. A timer the kernel
// refuses counts as the deadline passing, so no call can hang on it.
bool sleptUntil(ContinuousClock::time_point deadline, std::stop_token stop) {
  try {
    return platform::sleepUntil(deadline, std::move(stop));
  } catch (const std::system_error&) {
    return !stop.stop_requested();
  }
}

ModelServer::Chat chatFor(const ModelRequest& request, const std::optional<std::string>& name) {
  ModelServer::Chat chat;
  chat.model = name;
  chat.instructions = request.instructions;
  chat.prompt = request.prompt;
  chat.greedy = request.options.greedy;
  if (!chat.greedy) chat.temperature = request.options.temperature;
  const auto maximum = request.options.maximumResponseTokens;
  if (maximum && *maximum > 0) chat.maximumTokens = maximum;
  return chat;
}

void streamAnswer(const ModelServer& model, const ModelRequest& request, std::chrono::nanoseconds timeout,
                  const AsyncStream<std::string>::Continuation& out, std::stop_token stop) {
  const auto probe = model.probe(stop);
  if (stop.stop_requested()) return out.finish(std::make_exception_ptr(Cancellation()));
  const auto availability = AppleModel::agentAvailability(probe.health);
  if (availability.reason) return out.finish(std::make_exception_ptr(ModelError::unavailable(*availability.reason)));
  const auto chat = chatFor(request, probe.model);

  Mutex<ContinuousClock::time_point> lastActivity(ContinuousClock::now());
  Mutex<First> first(First::none);
  std::stop_source producing;
  const std::stop_callback passOn(stop, [&producing] { producing.request_stop(); });
  std::exception_ptr failure;
  {
    // The watchdog: silence for the whole time limit stops the producer.
    std::jthread watchdog([&](std::stop_token watching) {
      while (true) {
        const auto deadline = after(lastActivity.withLock([](auto& last) { return last; }), timeout);
        if (ContinuousClock::now() < deadline) {
          if (!sleptUntil(deadline, watching)) return;
          continue;
        }
        if (claim(first, First::clock)) producing.request_stop();
        return;
      }
    });
    std::string previous;
    try {
      model.stream(
          chat,
          [&](const std::string& snapshot) {
            lastActivity.withLock([](auto& last) { last = ContinuousClock::now(); });
            std::string piece = AppleModelClient::newPiece(previous, snapshot);
            if (!piece.empty()) out.yield(std::move(piece));
            previous = snapshot;
          },
          producing.get_token());
    } catch (...) {
      failure = std::current_exception();
    }
    claim(first, First::work);
    watchdog.request_stop();
  }
  if (first.withLock([](First& decided) { return decided; }) == First::clock) {
    return out.finish(std::make_exception_ptr(AppleModelClient::timeLimitError(timeout)));
  }
  if (!failure) return out.finish();
  try {
    std::rethrow_exception(failure);
  } catch (const Cancellation&) {
    out.finish(failure);
  } catch (...) {
    out.finish(std::make_exception_ptr(AppleModel::modelError(failure)));
  }
}

}  // namespace

AppleModelClient::AppleModelClient(std::shared_ptr<const ModelServer> model, std::chrono::nanoseconds timeout)
    : model_(std::move(model)), timeout_(timeout) {}

AppleModelClient::~AppleModelClient() = default;

ModelInfo AppleModelClient::describe() {
  const auto probe = model_->probe();
  const auto availability = AppleModel::agentAvailability(probe.health);
  const bool available = probe.health == ModelServer::Health::ready;
  const auto contextSize = available ? model_->contextSize() : std::nullopt;
  return ModelInfo(probe.model.value_or("none"), contextSize.value_or(4096), available, availability.reason,
                   availability.state);
}

std::int64_t AppleModelClient::tokenCount(std::string_view text) {
  return model_->tokenCount(text).value_or(estimatedTokenCount(text));
}

ModelResponse AppleModelClient::respond(const ModelRequest& request, std::stop_token stop) {
  const auto probe = model_->probe(stop);
  if (stop.stop_requested()) throw Cancellation();
  const auto availability = AppleModel::agentAvailability(probe.health);
  if (availability.reason) throw ModelError::unavailable(*availability.reason);
  std::optional<GuidedSchema> guide;
  if (request.schema) guide.emplace(*request.schema);

  const auto start = ContinuousClock::now();
  try {
    auto generated = withTimeLimit(
        timeout_,
        [&](std::stop_token callStop) { return generate(*model_, request, guide, probe.model, std::move(callStop)); },
        stop);
    return ModelResponse{std::move(generated.value), generated.usage, milliseconds(ContinuousClock::now() - start)};
  } catch (const Cancellation&) {
    throw;
  } catch (...) {
    throw AppleModel::modelError(std::current_exception());
  }
}

AsyncStream<std::string> AppleModelClient::stream(const ModelRequest& request) {
  auto [stream, continuation] = AsyncStream<std::string>::make();
  try {
    const auto work = streams_.start(
        [model = model_, request, timeout = timeout_, continuation](std::stop_token stop) {
          try {
            streamAnswer(*model, request, timeout, continuation, std::move(stop));
          } catch (...) {
            continuation.finish(std::make_exception_ptr(AppleModel::modelError(std::current_exception())));
          }
        });
    continuation.onTermination([work]() mutable { work.request_stop(); });
  } catch (const std::system_error& error) {
    continuation.finish(std::make_exception_ptr(ModelError::other(error.what())));
  }
  return stream;
}

AppleModelClient::Generated AppleModelClient::generate(const ModelServer& model, const ModelRequest& request,
                                                       const std::optional<GuidedSchema>& guide,
                                                       const std::optional<std::string>& name, std::stop_token stop) {
  auto chat = chatFor(request, name);
  if (!guide) {
    auto completion = model.complete(chat, std::move(stop));
    return {JSONValue(std::move(completion.content)), completion.usage};
  }
  chat.schema = guide->generation;
  // The constraint shapes the answer; told in words as well, the model also
  // knows what it is writing.
  chat.prompt += "\n\nAnswer with JSON that follows this JSON Schema: " + encodedText(guide->generation);
  const auto completion = model.complete(chat, std::move(stop));
  if (chat.maximumTokens && completion.usage.outputTokens >= *chat.maximumTokens) {
    throw ModelError::truncated(*chat.maximumTokens);
  }
  return {guide->answer(completion.content), completion.usage};
}

AppleModelClient::Generated AppleModelClient::withTimeLimit(std::chrono::nanoseconds limit,
                                                            const std::function<Generated(std::stop_token)>& operation,
                                                            std::stop_token stop) {
  Mutex<First> first(First::none);
  std::stop_source working;
  const std::stop_callback passOn(stop, [&working] { working.request_stop(); });
  std::optional<Generated> answer;
  std::exception_ptr failure;
  {
    const auto deadline = after(ContinuousClock::now(), limit);
    std::jthread clock([&](std::stop_token cancelled) {
      if (sleptUntil(deadline, cancelled) && claim(first, First::clock)) working.request_stop();
    });
    try {
      answer = operation(working.get_token());
    } catch (...) {
      failure = std::current_exception();
    }
    claim(first, First::work);
    clock.request_stop();
  }
  if (first.withLock([](First& decided) { return decided; }) == First::clock) throw timeLimitError(limit);
  if (failure) std::rethrow_exception(failure);
  return std::move(*answer);
}

ModelError AppleModelClient::timeLimitError(std::chrono::nanoseconds limit) {
  const double seconds = std::chrono::duration<double>(limit).count();
  std::string number;
  if (seconds == std::round(seconds)) {
    number = std::to_string(static_cast<std::int64_t>(seconds));
  } else {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, seconds);
    number.assign(text, written.ptr);
  }
  return ModelError::other("The model did not answer within " + number + " seconds.");
}

std::int64_t AppleModelClient::milliseconds(std::chrono::nanoseconds elapsed) {
  const auto count = elapsed.count();
  return count >= 0 ? (count + 500'000) / 1'000'000 : -((-count + 500'000) / 1'000'000);
}

std::string AppleModelClient::newPiece(const std::string& previous, const std::string& snapshot) {
  std::size_t same = 0;
  while (same < previous.size() && same < snapshot.size() && previous[same] == snapshot[same]) ++same;
  // Back to the first byte of a character cut in two.
  while (same > 0 && same < snapshot.size() && (static_cast<unsigned char>(snapshot[same]) & 0xC0) == 0x80) --same;
  return snapshot.substr(same);
}

}  // namespace ostrin::apple
