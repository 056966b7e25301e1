#include "OstrinApple/LanguageModel/AppleModelClient.hpp"

#include "FakeModelServer.hpp"
#include "ModelOutcomes.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Coding/Coding.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace ostrin::apple {
namespace {

using namespace std::chrono_literals;

const Schema plan = Schema::object(
    "", {Schema::Field{"steps", "",
                       Schema::array(Schema::object("Step", {Schema::Field{"title", "", Schema::string(), false}})),
                       false}});

ModelRequest request(std::string instructions, std::optional<Schema> schema = std::nullopt, ModelOptions options = {}) {
  return ModelRequest{"test", std::move(instructions), "Plan my day.", std::move(schema), options};
}

TEST(AppleModelClient, PutsEachRequestAsAFreshChatWithItsOptions) {
  FakeModelServer fake([](const JSONValue&) { return completion("Start with email.", 21, 5); });
  AppleModelClient client(fake.model(), 5s);
  struct Case {
    const char* name;
    ModelRequest request;
    const char* sent;  // the chat's body, less the user's prompt
  };
  const Case cases[] = {
      {"no instructions: no system message", request(""),
       R"({"max_tokens":null,"messages":[{"role":"user"}],"model":"tiny-model","stream":false,"temperature":null})"},
      {"a blank is an instruction", request(" "),
       R"({"max_tokens":null,"messages":[{"content":" ","role":"system"},{"role":"user"}],"model":"tiny-model",)"
       R"("stream":false,"temperature":null})"},
      {"greedy sends no temperature", request("Be brief.", std::nullopt, {true, 0.7, 64}),
       R"({"max_tokens":64,"messages":[{"content":"Be brief.","role":"system"},{"role":"user"}],)"
       R"("model":"tiny-model","stream":false,"temperature":null,"top_k":1})"},
      {"a temperature as given, no cap of 0", request("Be brief.", std::nullopt, {false, 0.7, 0}),
       R"({"max_tokens":null,"messages":[{"content":"Be brief.","role":"system"},{"role":"user"}],)"
       R"("model":"tiny-model","stream":false,"temperature":0.7})"},
      {"no cap below 0", request("", std::nullopt, {false, std::nullopt, -5}),
       R"({"max_tokens":null,"messages":[{"role":"user"}],"model":"tiny-model","stream":false,"temperature":null})"},
  };
  for (const auto& c : cases) {
    const auto response = client.respond(c.request, {});
    EXPECT_EQ(response.value, JSONValue("Start with email.")) << c.name;
    EXPECT_EQ(response.usage, (ModelUsage{21, 5})) << c.name;
    EXPECT_GE(response.milliseconds, 0) << c.name;

    JSONValue::Object sent = *fake.chats().back().objectValue();
    JSONValue::Array messages = *sent.at("messages").arrayValue();
    EXPECT_EQ(*messages.back().member("content")->stringValue(), "Plan my day.") << c.name;
    JSONValue::Object user = *messages.back().objectValue();
    user.erase("content");
    messages.back() = user;
    sent["messages"] = messages;
    for (const char* key : {"max_tokens", "temperature"}) sent.try_emplace(key, nullptr);
    EXPECT_EQ(JSONValue(sent).jsonText(), c.sent) << c.name;
  }
}

TEST(AppleModelClient, GuidedAnswersAreConstrainedDescribedAndChecked) {
  struct Case {
    const char* name;
    Reply reply;
    ModelOptions options;
    std::optional<JSONValue> value;
    std::optional<ModelError> failure;
  };
  const Case cases[] = {
      {"a fitting answer", completion(R"({"steps":[{"title":"Email","extra":1}]})", 30, 9), {}, 
       JSONValue::object({{"steps", JSONValue::array({JSONValue::object({{"title", "Email"}})})}}), std::nullopt},
      {"a missing field", completion(R"({"steps":[{"name":"Email"}]})"), {}, std::nullopt,
       ModelError::malformed("response.steps[0].title is missing")},
      {"one token under the cap", completion(R"({"steps":[]})", 30, 9), {false, std::nullopt, 10},
       JSONValue::object({{"steps", JSONValue::Array{}}}), std::nullopt},
      {"at the cap", completion(R"({"steps":[]})", 30, 10), {false, std::nullopt, 10}, std::nullopt,
       ModelError::truncated(10)},
      {"text that is not JSON, at the cap", completion(R"({"steps":[{"ti)", 30, 10), {false, std::nullopt, 10},
       std::nullopt, ModelError::truncated(10)},
  };
  for (const auto& c : cases) {
    FakeModelServer fake([&](const JSONValue&) { return c.reply; });
    AppleModelClient client(fake.model(), 5s);
    const auto guided = request("Plan.", plan, c.options);
    if (c.value) {
      EXPECT_EQ(client.respond(guided, {}).value, *c.value) << c.name;
    } else {
      EXPECT_EQ(failureOf([&] { client.respond(guided, {}); }), *c.failure) << c.name;
    }
    const JSONValue sent = fake.chats().at(0);
    const JSONValue* format = sent.member("response_format");
    ASSERT_NE(format, nullptr) << c.name;
    EXPECT_EQ(*format->member("type")->stringValue(), "json_schema");
    EXPECT_EQ(*format->member("json_schema")->member("schema"),
              JSONValue::parse(encodedText(GuidedSchema(plan).generation)));
    const std::string prompt = *sent.member("messages")->arrayValue()->back().member("content")->stringValue();
    EXPECT_EQ(prompt, "Plan my day.\n\nAnswer with JSON that follows this JSON Schema: " +
                          encodedText(GuidedSchema(plan).generation));
  }
  // A text answer at its cap is an answer.
  FakeModelServer fake([](const JSONValue&) { return completion("Cut o", 12, 3, "length"); });
  AppleModelClient client(fake.model(), 5s);
  EXPECT_EQ(client.respond(request("", std::nullopt, {false, std::nullopt, 3}), {}).value, JSONValue("Cut o"));
}

TEST(AppleModelClient, MapsWhatTheServerSaysToModelErrors) {
  struct Case {
    const char* name;
    Reply reply;
    bool guided;
    ModelError failure;
  };
  const Case cases[] = {
      {"the server's own context error",
       Reply::of(400, R"({"error":{"code":400,"message":"the request exceeds the available context size",)"
                      R"("type":"exceed_context_size_error","n_prompt_tokens":5000,"n_ctx":4096}})"),
       false, ModelError::contextExceeded(4096, 5000)},
      {"a context error without counts: the server's size, the prompt's tokens",
       Reply::of(400, R"({"error":{"message":"This model's maximum context length is exceeded.",)"
                      R"("type":"invalid_request_error","code":"context_length_exceeded"}})"),
       false, ModelError::contextExceeded(8192, 4)},
      {"busy", Reply::of(429, R"({"error":{"message":"Too many requests"}})"), false, ModelError::rateLimited()},
      {"a schema it cannot use", Reply::of(400, R"({"error":{"message":"Unsupported JSON schema"}})"), true,
       ModelError::malformed("The schema cannot be used: Unsupported JSON schema")},
      {"a plain request it refuses", Reply::of(400, R"({"error":"bad request"})"), false,
       ModelError::other("The model server answered with status 400: bad request")},
      {"a model that went away", Reply::of(503, R"({"error":{"message":"Loading model"}})"), false,
       ModelError::unavailable("Loading model")},
      {"an error that is not JSON", Reply::of(500, "oops", "text/plain"), false,
       ModelError::other("The model server answered with status 500.")},
      {"a refusal", Reply::of(200, R"({"choices":[{"message":{"content":null,"refusal":"I can't help with that."},)"
                                   R"("finish_reason":"stop"}]})"),
       false, ModelError::refused("I can't help with that.")},
      {"the content filter", completion("", 1, 0, "content_filter"), false,
       ModelError::guardrail("The model server's content filter stopped the answer.")},
      {"no choice", Reply::of(200, R"({"choices":[]})"), false,
       ModelError::other("The model server's answer holds no choice.")},
  };
  for (const auto& c : cases) {
    FakeModelServer fake([&](const JSONValue&) { return c.reply; });
    AppleModelClient client(fake.model(), 5s);
    // The instructions and prompt count four words at the fake's tokenizer.
    const ModelRequest asked{"test", "Task:", "plan my day.", c.guided ? std::optional(plan) : std::nullopt, {}};
    EXPECT_EQ(failureOf([&] { client.respond(asked, {}); }), c.failure) << c.name;
  }
}

TEST(AppleModelClient, AModelThatIsNotThereFailsEveryCallWithItsReason) {
  const std::string notAnswering = advice(AgentAvailability::unavailable);
  FakeModelServer loading([](const JSONValue&) { return completion("never"); },
                          {Reply::of(503, R"({"error":{"code":503,"message":"Loading model"}})"), {}, true});
  FakeModelServer otherUsers([](const JSONValue&) { return completion("secret"); });
  FakeModelServer listsNoModels([](const JSONValue&) { return completion("never"); },
                                {Reply::of(200, "<html>hello</html>", "text/html"), {}, true});
  struct Case {
    const char* name;
    std::shared_ptr<const ModelServer> model;
    AgentAvailability availability;
    const FakeModelServer& fake;
  };
  const Case cases[] = {
      {"loading", loading.model(), AgentAvailability::gettingReady, loading},
      {"another user's server", otherUsers.model(::geteuid() + 1), AgentAvailability::unavailable, otherUsers},
      {"not a model server", listsNoModels.model(), AgentAvailability::unavailable, listsNoModels},
  };
  for (const auto& c : cases) {
    AppleModelClient client(c.model, 5s);
    EXPECT_EQ(client.describe(),
              ModelInfo("none", 4096, false, advice(c.availability), c.availability))
        << c.name;
    EXPECT_EQ(failureOf([&] { client.respond(request("", plan), {}); }), ModelError::unavailable(advice(c.availability)))
        << c.name;
    auto stream = client.stream(request(""));
    std::exception_ptr ending;
    EXPECT_TRUE(readAll(stream, ending).empty()) << c.name;
    EXPECT_EQ(failureOf([&] { std::rethrow_exception(ending); }), ModelError::unavailable(advice(c.availability)))
        << c.name;
    EXPECT_TRUE(c.fake.chats().empty()) << c.name;
  }
}

TEST(AppleModelClient, DescribesTheServersModelAndCountsWithItsTokenizer) {
  FakeModelServer counting([](const JSONValue&) { return completion(""); });
  AppleModelClient client(counting.model(), 5s);
  EXPECT_EQ(client.describe(), ModelInfo("tiny-model", 8192, true, std::nullopt, AgentAvailability::ready));
  EXPECT_EQ(client.tokenCount("three short words"), 3);

  FakeModelServer plain([](const JSONValue&) { return completion(""); },
                        {Reply::of(200, R"({"data":[]})"), Reply::of(404, "", "text/plain"), false});
  AppleModelClient estimating(plain.model(), 5s);
  EXPECT_EQ(estimating.describe(), ModelInfo("none", 4096, true, std::nullopt, AgentAvailability::ready));
  struct Case {
    const char* text;
    std::int64_t tokens;
  };
  for (const auto& c : {Case{"", 0}, Case{"abcd", 1}, Case{"abcde", 2}, Case{"é", 1}}) {
    EXPECT_EQ(estimating.tokenCount(c.text), c.tokens) << c.text;
  }
}

TEST(AppleModelClient, AnAnswerThatTakesTooLongFailsAtTheTimeLimit) {
  FakeModelServer silent([](const JSONValue&) { return Reply::silent(); });
  AppleModelClient client(silent.model(), 200ms);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(failureOf([&] { client.respond(request(""), {}); }),
            ModelError::other("The model did not answer within 0.2 seconds."));
  // Far below "never", far above what a loaded test machine adds to 0.2 s.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

TEST(AppleModelClient, AStoppedCallerGetsItsCancellationAtOnce) {
  FakeModelServer silent([](const JSONValue&) { return Reply::silent(); });
  AppleModelClient client(silent.model(), 60s);
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(100ms);
    stop.request_stop();
  });
  auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(client.respond(request(""), stop.get_token()), Cancellation);
  // The time limit is 60 s: well under it means the stop, not the limit, ended the call.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
  EXPECT_THROW(client.respond(request(""), stop.get_token()), Cancellation);

  // Also while it is still asking whether the model is there.
  FakeModelServer mute([](const JSONValue&) { return completion("never"); }, {Reply::silent(), {}, true});
  AppleModelClient asking(mute.model(), 60s);
  std::stop_source later;
  std::jthread laterStopper([&] {
    std::this_thread::sleep_for(50ms);
    later.request_stop();
  });
  started = std::chrono::steady_clock::now();
  EXPECT_THROW(asking.respond(request(""), later.get_token()), Cancellation);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

TEST(AppleModelClient, StreamsTheAnswerPieceByPiece) {
  FakeModelServer fake([](const JSONValue&) {
    return Reply::streamed({{0ms, "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\"}}]}\n\n"},
                            {0ms, event("Good ")},
                            {20ms, event("morning")},
                            {20ms, event("")},
                            {0ms, event("! ☀️")},
                            {0ms, "data: [DONE]\n\n"}});
  });
  AppleModelClient client(fake.model(), 5s);
  auto stream = client.stream(request("Greet.", plan, {true, 0.5, 4}));
  std::exception_ptr ending;
  EXPECT_EQ(readAll(stream, ending), (std::vector<std::string>{"Good ", "morning", "! ☀️"}));
  EXPECT_EQ(ending, nullptr);
  const JSONValue sent = fake.chats().at(0);
  EXPECT_EQ(sent.member("stream")->boolValue(), true);
  EXPECT_EQ(sent.member("response_format"), nullptr);
  EXPECT_EQ(sent.member("temperature"), nullptr);
  EXPECT_EQ(sent.member("max_tokens")->intValue(), 4);
}

TEST(AppleModelClient, AStreamFailsOnlyAfterSilenceForTheWholeTimeLimit) {
  // Pieces keep coming for longer than the limit; then the model falls silent.
  // The limit is far above the gaps: a shared test machine stops every
  // process on it now and then for up to two seconds, and a stop as long as
  // the limit is silence as the client lives it, which rightly ends the stream.
  std::vector<TestHTTPServer::Piece> pieces;
  std::vector<std::string> sent;
  for (int i = 0; i < 50; ++i) {
    sent.push_back(std::to_string(i));
    pieces.push_back({100ms, event(sent.back())});
  }
  FakeModelServer fake([&](const JSONValue&) { return Reply::streamed(pieces, true); });
  AppleModelClient client(fake.model(), 4500ms);
  auto stream = client.stream(request(""));
  std::exception_ptr ending;
  EXPECT_EQ(readAll(stream, ending), sent);
  EXPECT_EQ(failureOf([&] { std::rethrow_exception(ending); }),
            ModelError::other("The model did not answer within 4.5 seconds."));
}

TEST(AppleModelClient, AStreamEndsWithTheServersFailure) {
  struct Case {
    const char* name;
    Reply reply;
    std::vector<std::string> pieces;
    ModelError failure;
  };
  const Case cases[] = {
      {"an error status", Reply::of(429, R"({"error":{"message":"busy"}})"), {}, ModelError::rateLimited()},
      {"an error event after a piece",
       Reply::streamed({{0ms, event("Hel")}, {0ms, "data: {\"error\":{\"message\":\"The slot was freed.\"}}\n\n"}}),
       {"Hel"}, ModelError::other("The slot was freed.")},
      {"a context error event",
       Reply::streamed({{0ms, R"(data: {"error":{"type":"exceed_context_size_error","n_ctx":10,"n_prompt_tokens":12}})"
                              "\n\n"}}),
       {}, ModelError::contextExceeded(10, 12)},
  };
  for (const auto& c : cases) {
    FakeModelServer fake([&](const JSONValue&) { return c.reply; });
    AppleModelClient client(fake.model(), 5s);
    auto stream = client.stream(request(""));
    std::exception_ptr ending;
    EXPECT_EQ(readAll(stream, ending), c.pieces) << c.name;
    EXPECT_EQ(failureOf([&] { std::rethrow_exception(ending); }), c.failure) << c.name;
  }
}

TEST(AppleModelClient, DroppingAStreamStopsTheModelsWork) {
  FakeModelServer fake([](const JSONValue&) { return Reply::streamed({{0ms, event("Once")}}, true); });
  {
    AppleModelClient client(fake.model(), 60s);
    {
      auto stream = client.stream(request(""));
      EXPECT_EQ(stream.next(), "Once");
    }
    const auto started = std::chrono::steady_clock::now();
    while (fake.http().clientsLeft() == 0 && std::chrono::steady_clock::now() - started < 5s) {
      std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(fake.http().clientsLeft(), 1);
  }
  // A client that goes away ends the streams still running, and says so to their readers.
  auto client = std::make_unique<AppleModelClient>(fake.model(), 60s);
  auto stream = client->stream(request(""));
  EXPECT_EQ(stream.next(), "Once");
  client.reset();
  EXPECT_THROW(stream.next(), Cancellation);
}

}  // namespace
}  // namespace ostrin::apple
