#include "OstrinApple/LanguageModel/ModelServer.hpp"

#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Coding/Coding.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "Platform/Network/ServerSentEvents.hpp"

#include <type_traits>
#include <utility>

namespace ostrin::apple {
namespace {

using platform::LoopbackHTTP;
using Error = ModelServer::Error;

// What an error answer says, in either of the two shapes servers use:
// {"error": {"message", "type", "code", …}} or {"error": "message"}.
struct ErrorReport {
  std::string message;
  std::string type;
  std::string code;
  std::optional<std::int64_t> contextSize;
  std::optional<std::int64_t> promptTokens;
};

std::string textOf(const JSONValue* value) {
  if (value == nullptr) return {};
  if (const auto* text = value->stringValue()) return *text;
  if (const auto number = value->intValue()) return std::to_string(*number);
  return {};
}

ErrorReport errorReport(const JSONValue& answer) {
  ErrorReport report;
  const JSONValue* error = answer.member("error");
  if (error != nullptr && error->objectValue() != nullptr) {
    report.message = textOf(error->member("message"));
    report.type = textOf(error->member("type"));
    report.code = textOf(error->member("code"));
    if (const auto* size = error->member("n_ctx")) report.contextSize = size->intValue();
    if (const auto* count = error->member("n_prompt_tokens")) report.promptTokens = count->intValue();
  } else {
    report.message = textOf(error != nullptr ? error : answer.member("message"));
  }
  return report;
}

bool isContextExceeded(const ErrorReport& report) {
  return report.type == "exceed_context_size_error" || report.code == "context_length_exceeded";
}

JSONValue readAnswer(const std::string& body) {
  try {
    return JSONValue::parse(body);
  } catch (const CodingError& error) {
    throw Error(Error::Failed{std::string("The model server's answer cannot be read: ") + error.what()});
  }
}

// The transfer's own failures as the server's; a stop passes on as the cancellation.
template <class Request>
auto exchange(Request&& request) {
  try {
    return request();
  } catch (const LoopbackHTTP::Failure& failure) {
    if (failure.kind() == LoopbackHTTP::Failure::Kind::stopped) throw Cancellation();
    throw Error(Error::Failed{failure.what()});
  }
}

std::string requestBody(const ModelServer::Chat& chat, bool streamed) {
  Encoder encoder;
  encoder.object([&](ObjectEncoder& body) {
    body.field("model", chat.model);
    encoder.key("messages");
    encoder.array([&](Encoder& messages) {
      const auto message = [&](std::string_view role, const std::string& content) {
        messages.object([&](ObjectEncoder& fields) { fields.field("role", role).field("content", content); });
      };
      if (!chat.instructions.empty()) message("system", chat.instructions);
      message("user", chat.prompt);
    });
    body.field("stream", streamed);
    // Greedy: always the most likely token, and no temperature at all.
    if (chat.greedy) {
      body.field("top_k", 1);
    } else {
      body.field("temperature", chat.temperature);
    }
    body.field("max_tokens", chat.maximumTokens);
    if (chat.schema) {
      encoder.key("response_format");
      encoder.object([&](ObjectEncoder& format) {
        format.field("type", std::string_view("json_schema"));
        encoder.key("json_schema");
        encoder.object([&](ObjectEncoder& named) {
          named.field("name", std::string_view("Answer")).field("strict", true).field("schema", *chat.schema);
        });
      });
    }
  });
  return encoder.takeText();
}

const JSONValue* firstChoice(const JSONValue& answer) {
  const JSONValue* choices = answer.member("choices");
  if (choices == nullptr || choices->arrayValue() == nullptr || choices->arrayValue()->empty()) return nullptr;
  return &choices->arrayValue()->front();
}

// The parts of a choice (a whole message, or a streamed delta) that end an
// answer: a refusal, or the content filter.
void checkChoice(const JSONValue& choice, const JSONValue* message) {
  if (message != nullptr) {
    const std::string refusal = textOf(message->member("refusal"));
    if (!refusal.empty()) throw Error(Error::Refusal{refusal});
  }
  if (textOf(choice.member("finish_reason")) == "content_filter") {
    throw Error(Error::GuardrailViolation{"The model server's content filter stopped the answer."});
  }
}

std::string describe(const Error::Kind& kind) {
  return std::visit(
      [](const auto& failure) -> std::string {
        using Case = std::decay_t<decltype(failure)>;
        if constexpr (std::is_same_v<Case, Error::ContextSizeExceeded>) {
          return "The request takes " + std::to_string(failure.tokenCount) + " tokens; the model server takes " +
                 std::to_string(failure.contextSize) + ".";
        } else if constexpr (std::is_same_v<Case, Error::RateLimited>) {
          return "The model server is busy.";
        } else {
          return failure.text;
        }
      },
      kind);
}

}  // namespace

ModelServer::Error::Error(Kind kind) : kind_(std::move(kind)), text_(describe(kind_)) {}

ModelServer::Error::~Error() = default;

ModelServer::ModelServer(platform::LoopbackHTTP http, std::chrono::nanoseconds probeLimit)
    : http_(std::move(http)), probeLimit_(probeLimit) {}

LoopbackHTTP::Deadline ModelServer::probeDeadline() const {
  return platform::ContinuousClock::now() + probeLimit_;
}

ModelServer::Probe ModelServer::probe(std::stop_token stop) const {
  try {
    const auto response = http_.get("/v1/models", probeDeadline(), std::move(stop));
    if (response.status == 503) return {Health::loading, std::nullopt};
    if (response.status != 200) return {};
    const JSONValue list = JSONValue::parse(response.body);
    const JSONValue* models = list.member("data");
    std::optional<std::string> model;
    if (models != nullptr && models->arrayValue() != nullptr && !models->arrayValue()->empty()) {
      const std::string name = textOf(models->arrayValue()->front().member("id"));
      if (!name.empty()) model = name;
    }
    return {Health::ready, model};
  } catch (const LoopbackHTTP::Failure&) {
    return {};
  } catch (const CodingError&) {
    // Something answers, but not with a model list.
    return {};
  }
}

std::optional<std::int64_t> ModelServer::contextSize() const {
  try {
    const auto response = http_.get("/props", probeDeadline());
    if (response.status != 200) return std::nullopt;
    const JSONValue props = JSONValue::parse(response.body);
    const JSONValue* settings = props.member("default_generation_settings");
    const JSONValue* size = settings != nullptr ? settings->member("n_ctx") : nullptr;
    const auto value = size != nullptr ? size->intValue() : std::nullopt;
    if (value && *value > 0) return value;
    return std::nullopt;
  } catch (const LoopbackHTTP::Failure&) {
    return std::nullopt;
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

std::optional<std::int64_t> ModelServer::tokenCount(std::string_view text) const {
  try {
    const auto response =
        http_.post("/tokenize", encodedText(JSONValue::object({{"content", JSONValue(text)}})), probeDeadline());
    if (response.status != 200) return std::nullopt;
    const JSONValue answer = JSONValue::parse(response.body);
    const JSONValue* tokens = answer.member("tokens");
    if (tokens == nullptr || tokens->arrayValue() == nullptr) return std::nullopt;
    return static_cast<std::int64_t>(tokens->arrayValue()->size());
  } catch (const LoopbackHTTP::Failure&) {
    return std::nullopt;
  } catch (const CodingError&) {
    return std::nullopt;
  }
}

void ModelServer::fail(const LoopbackHTTP::Response& response, const Chat& chat) const {
  ErrorReport report;
  try {
    report = errorReport(JSONValue::parse(response.body));
  } catch (const CodingError&) {
    // Not JSON: the status alone tells what happened.
  }
  if (isContextExceeded(report)) {
    const std::string sent = chat.instructions + "\n" + chat.prompt;
    throw Error(Error::ContextSizeExceeded{
        report.contextSize ? *report.contextSize : contextSize().value_or(4096),
        report.promptTokens ? *report.promptTokens
                            : tokenCount(sent).value_or(ModelClient::estimatedTokenCount(sent))});
  }
  const std::string message = report.message.empty()
                                  ? "The model server answered with status " + std::to_string(response.status) + "."
                                  : report.message;
  if (response.status == 429) throw Error(Error::RateLimited{});
  if (response.status == 503) throw Error(Error::Loading{message});
  // The schema is the one part of a request that the server may find it
  // cannot take.
  if (response.status == 400 && chat.schema) throw Error(Error::SchemaRefused{message});
  throw Error(Error::Failed{report.message.empty()
                                ? message
                                : "The model server answered with status " + std::to_string(response.status) + ": " +
                                      message});
}

ModelServer::Completion ModelServer::complete(const Chat& chat, std::stop_token stop) const {
  const auto response =
      exchange([&] { return http_.post("/v1/chat/completions", requestBody(chat, false), std::nullopt, stop); });
  if (response.status != 200) fail(response, chat);

  const JSONValue answer = readAnswer(response.body);
  const JSONValue* choice = firstChoice(answer);
  if (choice == nullptr) throw Error(Error::Failed{"The model server's answer holds no choice."});
  const JSONValue* message = choice->member("message");
  checkChoice(*choice, message);

  Completion completion;
  completion.content = message != nullptr ? textOf(message->member("content")) : std::string();
  const JSONValue* usage = answer.member("usage");
  const auto count = [&](std::string_view key) {
    const JSONValue* value = usage != nullptr ? usage->member(key) : nullptr;
    return value != nullptr ? value->intValue() : std::nullopt;
  };
  completion.usage.inputTokens = count("prompt_tokens").value_or(
      ModelClient::estimatedTokenCount(chat.instructions + chat.prompt));
  completion.usage.outputTokens =
      count("completion_tokens").value_or(ModelClient::estimatedTokenCount(completion.content));
  return completion;
}

void ModelServer::stream(const Chat& chat, const std::function<void(const std::string&)>& snapshot,
                         std::stop_token stop) const {
  platform::ServerSentEvents events;
  std::string text;
  bool done = false;
  const auto read = [&](std::string_view bytes) {
    for (const auto& data : events.feed(bytes)) {
      if (done) return;
      if (data == "[DONE]") {
        done = true;
        return;
      }
      const JSONValue piece = readAnswer(data);
      if (piece.member("error") != nullptr) {
        const auto report = errorReport(piece);
        if (isContextExceeded(report)) fail({400, data}, chat);
        throw Error(Error::Failed{report.message.empty() ? "The model server stopped the answer." : report.message});
      }
      if (const JSONValue* choice = firstChoice(piece)) {
        const JSONValue* delta = choice->member("delta");
        checkChoice(*choice, delta);
        if (delta != nullptr) text += textOf(delta->member("content"));
      }
      snapshot(text);
    }
  };
  const auto response = exchange(
      [&] { return http_.postReading("/v1/chat/completions", requestBody(chat, true), read, std::nullopt, stop); });
  if (response.status != 200) fail(response, chat);
}

}  // namespace ostrin::apple
