#include "OstrinApple/LanguageModel/AppleModel.hpp"

#include "../Platform/TemporaryFolder.hpp"
#include "FakeModelServer.hpp"
#include "OstrinApple/LanguageModel/AppleModelClient.hpp"
#include "OstrinApple/LanguageModel/ScriptedModelClient.hpp"
#include "OstrinSpec/Model/AbsentModelClient.hpp"
#include "OstrinSpec/Concurrency/Cancellation.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace ostrin::apple {
namespace {

using namespace std::chrono_literals;
using Generated = AppleModelClient::Generated;
using ServerError = ModelServer::Error;

TEST(AppleModel, TheServersStateBecomesTheAgentsAvailability) {
  using AA = AgentAvailability;
  EXPECT_EQ(AppleModel::agentAvailability(ModelServer::Health::ready), (AppleModel::Availability{AA::ready, std::nullopt}));
  EXPECT_EQ(AppleModel::agentAvailability(ModelServer::Health::loading),
            (AppleModel::Availability{
                AA::gettingReady,
                "Apple Intelligence is getting ready. macOS is downloading its model. It shows how far along it is in "
                "System Settings, and the agent turns on by itself when it’s done."}));
  EXPECT_EQ(AppleModel::agentAvailability(ModelServer::Health::notAnswering),
            (AppleModel::Availability{AA::unavailable,
                                      "Apple Intelligence isn’t available right now. Ostrin checks again by itself. "
                                      "Home, search, Clean up and Health work now."}));
}

TEST(AppleModel, MapsEveryFailureToAModelError) {
  struct Silent : std::exception {
    const char* what() const noexcept override { return ""; }
  };
  struct Case {
    const char* name;
    std::exception_ptr error;
    ModelError mapped;
  };
  const Case cases[] = {
      {"a ModelError as it is", std::make_exception_ptr(ModelError::truncated(64)), ModelError::truncated(64)},
      {"the context", std::make_exception_ptr(ServerError(ServerError::ContextSizeExceeded{4096, 5000})),
       ModelError::contextExceeded(4096, 5000)},
      {"busy", std::make_exception_ptr(ServerError(ServerError::RateLimited{})), ModelError::rateLimited()},
      {"the content filter", std::make_exception_ptr(ServerError(ServerError::GuardrailViolation{"filtered"})),
       ModelError::guardrail("filtered")},
      {"a refusal", std::make_exception_ptr(ServerError(ServerError::Refusal{"No."})), ModelError::refused("No.")},
      {"a model not loaded", std::make_exception_ptr(ServerError(ServerError::Loading{"Loading model"})),
       ModelError::unavailable("Loading model")},
      {"a schema refused", std::make_exception_ptr(ServerError(ServerError::SchemaRefused{"no enum"})),
       ModelError::malformed("The schema cannot be used: no enum")},
      {"another server failure", std::make_exception_ptr(ServerError(ServerError::Failed{"Connection reset."})),
       ModelError::other("Connection reset.")},
      {"anything else by its text", std::make_exception_ptr(std::runtime_error("Out of disk.")),
       ModelError::other("Out of disk.")},
      {"a failure without text by its type", std::make_exception_ptr(Silent()),
       ModelError::other("ostrin::apple::(anonymous namespace)::AppleModel_MapsEveryFailureToAModelError_Test::"
                         "TestBody()::Silent")},
      {"not an exception at all", std::make_exception_ptr(42), ModelError::other("An unknown error.")},
  };
  for (const auto& c : cases) EXPECT_EQ(AppleModel::modelError(c.error), c.mapped) << c.name;
}

TEST(AppleModel, ChoosesTheClientTheSettingNames) {
  platform::TemporaryFolder folder;
  const std::string script = folder.file("script.json", R"({"name":"replay","answers":[{"value":"Hi"}]})");
  const std::string broken = folder.file("broken.json", R"({"answers":[{"value":"Hi","failure":{}}]})");
  struct Case {
    const char* name;
    ModelSetting setting;
    const char* kind;
  };
  const Case cases[] = {
      {"nothing set", {"", ""}, "absent"},
      {"a server on another machine", {"http://192.168.1.20:8080", ""}, "absent"},
      {"a server that is not an address", {"model server", ""}, "absent"},
      {"a port on this machine", {"127.0.0.1:8080", ""}, "server"},
      {"a socket", {"unix:/run/user/1000/model.sock", ""}, "server"},
      {"a script, over a server", {"127.0.0.1:8080", script}, "script"},
      {"a script that cannot be read", {"127.0.0.1:8080", folder / "missing.json"}, "absent"},
      {"a script that is wrong", {"", broken}, "absent"},
  };
  for (const auto& c : cases) {
    const auto client = AppleModel::client(120s, c.setting);
    const std::string kind = dynamic_cast<AbsentModelClient*>(client.get())     ? "absent"
                             : dynamic_cast<AppleModelClient*>(client.get())    ? "server"
                             : dynamic_cast<ScriptedModelClient*>(client.get()) ? "script"
                                                                                : "unknown";
    EXPECT_EQ(kind, c.kind) << c.name;
    if (const auto* absent = dynamic_cast<AbsentModelClient*>(client.get())) {
      EXPECT_EQ(absent->availability(), AgentAvailability::unavailable) << c.name;
    }
    if (const auto* live = dynamic_cast<AppleModelClient*>(client.get())) {
      EXPECT_EQ(live->timeout(), 120s) << c.name;
    }
  }
  EXPECT_EQ(AppleModel::client(120s, {"", script})->describe().name, "replay");
}

TEST(AppleModelClient, WritesTheTimeLimitInSeconds) {
  struct Case {
    std::chrono::nanoseconds limit;
    const char* text;
  };
  const Case cases[] = {
      {120s, "The model did not answer within 120 seconds."},
      {1500ms, "The model did not answer within 1.5 seconds."},
      {2s, "The model did not answer within 2 seconds."},
      {500ms, "The model did not answer within 0.5 seconds."},
      {2250ms, "The model did not answer within 2.25 seconds."},
      {0s, "The model did not answer within 0 seconds."},
  };
  for (const auto& c : cases) EXPECT_EQ(AppleModelClient::timeLimitError(c.limit), ModelError::other(c.text));
}

TEST(AppleModelClient, RoundsElapsedTimeToWholeMilliseconds) {
  struct Case {
    std::chrono::nanoseconds elapsed;
    std::int64_t milliseconds;
  };
  for (const auto& c : {Case{1500us, 2}, Case{400us, 0}, Case{1499999ns, 1}, Case{0ns, 0}, Case{2500us, 3}}) {
    EXPECT_EQ(AppleModelClient::milliseconds(c.elapsed), c.milliseconds) << c.elapsed.count();
  }
}

TEST(AppleModelClient, APieceIsWhatASnapshotAddsFromItsFirstChange) {
  struct Case {
    const char* name;
    const char* previous;
    const char* snapshot;
    const char* piece;
  };
  const Case cases[] = {
      {"the first snapshot whole", "", "Hello", "Hello"},
      {"text added", "Hello", "Hello there", " there"},
      {"a repeat adds nothing", "Hello", "Hello", ""},
      {"a shorter beginning adds nothing", "Hello there", "Hello", ""},
      {"earlier text changed", "Hello there", "Help me", "p me"},
      {"a changed character is given whole", "café", "cafè", "è"},
      {"characters of several bytes", "日本", "日本語", "語"},
  };
  for (const auto& c : cases) EXPECT_EQ(AppleModelClient::newPiece(c.previous, c.snapshot), c.piece) << c.name;
}

TEST(AppleModelClient, TheFirstToEndOfAnswerAndTimeLimitDecides) {
  const Generated hello{JSONValue("Hello"), ModelUsage{3, 1}};
  // An operation that answers after a pause, or stops when asked to.
  const auto answerAfter = [&](std::chrono::milliseconds pause) {
    return [&, pause](std::stop_token stop) {
      if (!platform::sleepUntil(platform::ContinuousClock::now() + pause, stop)) throw Cancellation();
      return hello;
    };
  };
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(AppleModelClient::withTimeLimit(60s, answerAfter(10ms), {}), hello);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);

  EXPECT_THROW(AppleModelClient::withTimeLimit(
                   60s, [](std::stop_token) -> Generated { throw ModelError::refused("No."); }, {}),
               ModelError);
  try {
    AppleModelClient::withTimeLimit(60s, [](std::stop_token) -> Generated { throw ModelError::refused("No."); }, {});
  } catch (const ModelError& error) {
    EXPECT_EQ(error, ModelError::refused("No."));
  }

  started = std::chrono::steady_clock::now();
  try {
    AppleModelClient::withTimeLimit(100ms, answerAfter(60s), {});
    ADD_FAILURE() << "answered after its time limit";
  } catch (const ModelError& error) {
    EXPECT_EQ(error, ModelError::other("The model did not answer within 0.1 seconds."));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);

  std::stop_source stop;
  std::jthread stopper([&] {
    std::this_thread::sleep_for(50ms);
    stop.request_stop();
  });
  EXPECT_THROW(AppleModelClient::withTimeLimit(60s, answerAfter(60s), stop.get_token()), Cancellation);
}

}  // namespace
}  // namespace ostrin::apple
