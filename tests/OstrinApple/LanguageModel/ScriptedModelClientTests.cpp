#include "OstrinApple/LanguageModel/ScriptedModelClient.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "FakeModelServer.hpp"
#include "ModelOutcomes.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"
#include "OstrinSpec/Coding/CodingError.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace ostrin::apple {
namespace {

using namespace std::chrono_literals;

ModelRequest asking(std::string purpose, std::optional<Schema> schema = std::nullopt) {
  return ModelRequest{std::move(purpose), "", "What now?", std::move(schema), {}};
}

TEST(ScriptedModelClient, AnswersInOrderOrByPurposeAndRecordsEveryRequest) {
  ScriptedModelClient client(ScriptedModelClient::Script::parse(R"({
    "answers": [{"value": "First."}, {"pieces": ["Sec", "ond."]}, {"failure": {"refused": {"_0": "No."}}}],
    "byPurpose": {"decide intent": [{"value": "chat"}]}
  })"));
  const Schema intent = Schema::choice({"chat", "find_files"});
  EXPECT_EQ(client.respond(asking("reply"), {}).value, JSONValue("First."));
  EXPECT_EQ(client.respond(asking("decide intent", intent), {}).value, JSONValue("chat"));
  // Its own answers used up, a purpose takes the next general one.
  EXPECT_EQ(client.respond(asking("decide intent"), {}).value, JSONValue("Second."));
  EXPECT_EQ(failureOf([&] { client.respond(asking("reply"), {}); }), ModelError::refused("No."));
  EXPECT_EQ(failureOf([&] { client.respond(asking("reply"), {}); }),
            ModelError::other("The model script has no answer left for “reply”."));

  std::vector<std::string> purposes;
  for (const auto& request : client.requests()) purposes.push_back(request.purpose);
  EXPECT_EQ(purposes, (std::vector<std::string>{"reply", "decide intent", "decide intent", "reply", "reply"}));
  EXPECT_EQ(client.requests()[1], asking("decide intent", intent));
}

TEST(ScriptedModelClient, TestsAnswersAsTheLiveClientDoes) {
  ScriptedModelClient client(ScriptedModelClient::Script::parse(R"({"answers": [
    {"value": "maybe"}, {"value": {"title": "Pack", "extra": true}}, {"value": 3}, {"value": {"steps": []}}]})"));
  EXPECT_EQ(failureOf([&] { client.respond(asking("yes or no", Schema::boolean()), {}); }),
            ModelError::malformed("response is not true or false"));
  const Schema step = Schema::object("Step", {Schema::Field{"title", "", Schema::string(), false}});
  const auto response = client.respond(asking("plan", step), {});
  EXPECT_EQ(response.value, JSONValue::object({{"title", "Pack"}}));
  EXPECT_EQ(response.usage, (ModelUsage{3, 4}));  // "What now?" and {"title":"Pack"}, estimated
  EXPECT_EQ(failureOf([&] { client.respond(asking("reply"), {}); }), ModelError::malformed("response is not text"));
  EXPECT_EQ(failureOf([&] { client.respond(asking("plan", step), {}); }),
            ModelError::malformed("response.title is missing"));
}

TEST(ScriptedModelClient, ReportsAnyAvailabilityAndFailsWhenNotReady) {
  ScriptedModelClient ready(ScriptedModelClient::Script::parse(R"({"name": "replay", "contextSize": 2048})"));
  EXPECT_EQ(ready.describe(), ModelInfo("replay", 2048, true, std::nullopt, AgentAvailability::ready));
  EXPECT_EQ(ready.tokenCount("abcde"), 2);

  ScriptedModelClient loading(ScriptedModelClient::Script::parse(
      R"({"availability": "gettingReady", "answers": [{"value": "never"}, {"value": "never"}]})"));
  const std::string reason = advice(AgentAvailability::gettingReady);
  EXPECT_EQ(loading.describe(), ModelInfo("scripted", 4096, false, reason, AgentAvailability::gettingReady));
  EXPECT_EQ(failureOf([&] { loading.respond(asking("reply"), {}); }), ModelError::unavailable(reason));
  auto stream = loading.stream(asking("reply"));
  std::exception_ptr ending;
  EXPECT_TRUE(readAll(stream, ending).empty());
  EXPECT_EQ(failureOf([&] { std::rethrow_exception(ending); }), ModelError::unavailable(reason));
  EXPECT_EQ(loading.requests().size(), 2U);
}

TEST(ScriptedModelClient, IsSlowWhenToldAndStopsWhenAsked) {
  ScriptedModelClient client(ScriptedModelClient::Script::parse(R"({"delayMilliseconds": 60000,
    "answers": [{"value": "late"}, {"value": "soon", "delayMilliseconds": 30}]})"));
  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(50ms);
    stop.request_stop();
  });
  const auto started = std::chrono::steady_clock::now();
  EXPECT_THROW(client.respond(asking("reply"), stop.get_token()), Cancellation);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
  const auto answered = client.respond(asking("reply"), {});
  EXPECT_EQ(answered.value, JSONValue("soon"));
  EXPECT_GE(answered.milliseconds, 30);
}

TEST(ScriptedModelClient, StreamsItsPieces) {
  ScriptedModelClient client(ScriptedModelClient::Script::parse(R"({"answers": [
    {"pieces": ["Good ", "morning."], "delayMilliseconds": 5}, {"value": "Whole."},
    {"failure": {"contextExceeded": {"limit": 4096, "count": 5000}}}, {"value": "Never read.",
    "delayMilliseconds": 60000}]})"));
  struct Case {
    std::vector<std::string> pieces;
    std::optional<ModelError> failure;
  };
  const Case cases[] = {
      {{"Good ", "morning."}, std::nullopt},
      {{"Whole."}, std::nullopt},
      {{}, ModelError::contextExceeded(4096, 5000)},
  };
  for (const auto& c : cases) {
    auto stream = client.stream(asking("reply"));
    std::exception_ptr ending;
    EXPECT_EQ(readAll(stream, ending), c.pieces);
    if (c.failure) {
      EXPECT_EQ(failureOf([&] { std::rethrow_exception(ending); }), *c.failure);
    } else {
      EXPECT_EQ(ending, nullptr);
    }
  }
  // A stream nobody reads any more stops waiting.
  const auto started = std::chrono::steady_clock::now();
  { auto dropped = client.stream(asking("reply")); }
  EXPECT_EQ(client.requests().size(), 4U);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(ScriptedModelClient, RefusesScriptsItCannotRead) {
  for (const char* script : {
           R"([])",
           R"({"answers": {"value": "x"}})",
           R"({"answers": [{"value": "x", "pieces": ["x"]}]})",
           R"({"answers": [{}]})",
           R"({"answers": [{"failure": {"refused": {}}}]})",
           R"({"answers": [{"failure": {"refused": {"_0": "a"}, "other": {"_0": "b"}}}]})",
           R"({"availability": "sleepy"})",
           R"({"byPurpose": {"reply": {"value": "x"}}})",
           R"({"answers": [{"value": "x"})",
       }) {
    EXPECT_THROW(ScriptedModelClient::Script::parse(script), CodingError) << script;
  }
  EXPECT_THROW(ScriptedModelClient::Script::read("/nonexistent/script.json"), std::runtime_error);
}

}  // namespace
}  // namespace ostrin::apple
