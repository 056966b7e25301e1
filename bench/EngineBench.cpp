// The engine's own cost: the time from a start to the run's runFinished for
// a request answered by code and for a request routed to the model (a model
// that answers at once, so only the engine is measured), and the cost of one
// event on the engine-wide feed with a few listeners.

#include "OstrinEngine/Kernel/Kernel.hpp"
#include "OstrinEngine/Kernel/Registry.hpp"
#include "OstrinSpec/Model/ModelClient.hpp"
#include "OstrinSpec/Tools/UndoReplaying.hpp"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace ostrin;

// A model that answers every call at once with the same streamed text.
class InstantModel final : public ModelClient {
 public:
  ModelInfo describe() override { return ModelInfo("instant", 4096, true); }
  std::int64_t tokenCount(std::string_view text) override { return estimatedTokenCount(text); }
  ModelResponse respond(const ModelRequest&, std::stop_token) override {
    return {JSONValue::object({{"intent", "chat"}}), {40, 4}, 0};
  }
  AsyncStream<std::string> stream(const ModelRequest&) override {
    auto [stream, continuation] = AsyncStream<std::string>::make();
    continuation.yield("Waves fold into foam. ");
    continuation.yield("The tide turns.");
    continuation.finish();
    return stream;
  }
};

class NothingToPutBack final : public UndoReplaying {
 public:
  UndoReport replay(const std::vector<UndoStep>& steps, const Scope&, const Progress&) override {
    return {{}, steps, {}};
  }
};

struct Home {
  Home() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ostrin-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
    for (const char* folder : {"Desktop", "Documents", "Downloads"}) std::filesystem::create_directories(path + "/" + folder);
  }
  ~Home() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::string path;
};

std::unique_ptr<engine::Kernel> makeKernel(const Home& home) {
  return std::make_unique<engine::Kernel>(
      std::make_shared<InstantModel>(), nullptr, std::vector<std::shared_ptr<Tool>>{},
      Scope(home.path, {home.path + "/Desktop", home.path + "/Documents", home.path + "/Downloads"}, {},
            home.path + "/Holding"),
      std::make_shared<NothingToPutBack>(), std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr, std::vector<std::shared_ptr<RequestCompiler>>{}, ConfidenceGate::standard(),
      engine::EngineLimits{6, 2, 10, 20, 300s, 40, 3}, Locale{"en_US"});
}

void runToItsEnd(benchmark::State& state, const std::string& request) {
  Home home;
  const auto kernel = makeKernel(home);
  std::int64_t events = 0;
  for (auto _ : state) {
    auto run = kernel->start(request);
    while (auto event = run.events.next()) ++events;
  }
  state.counters["events/run"] = benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}

void answeredByCode(benchmark::State& state) {
  runToItsEnd(state, "?");
}
BENCHMARK(answeredByCode)->Unit(benchmark::kMicrosecond)->UseRealTime();

void routedToTheModel(benchmark::State& state) {
  runToItsEnd(state, "write a poem about the sea");
}
BENCHMARK(routedToTheModel)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One undone event published and taken by each of the listeners.
void feedEvent(benchmark::State& state) {
  engine::Registry registry(std::make_shared<engine::NoJournal>());
  std::vector<Broadcast<EngineEvent>::Listener> listeners;
  for (int i = 0; i < state.range(0); ++i) listeners.push_back(registry.listen());
  const UUID run = UUID::random();
  for (auto _ : state) {
    registry.publish(run, Lane::door, {EngineEvent::Kind::Undone{}});
    for (auto& listener : listeners) benchmark::DoNotOptimize(listener.next());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(feedEvent)->Arg(1)->Arg(4)->Unit(benchmark::kNanosecond);

}  // namespace
