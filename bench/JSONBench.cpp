// Parsing and printing a JSON document of about 1 MB: the cost of reading a
// large tool result or journal and writing it back.

#include "OstrinSpec/Coding/JSONValue.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string makeDocument() {
  std::string text = "{\"runs\":[";
  for (int i = 0; text.size() < 1'000'000; ++i) {
    if (i > 0) text += ',';
    text += "{\"id\":\"E621E1F8-C36C-495A-93FC-" + std::to_string(100000000000 + i) +
            "\",\"path\":\"/home/ana/Documents/Reports/report-" + std::to_string(i) +
            ".pdf\",\"bytes\":" + std::to_string(i * 1021) + ",\"score\":" + std::to_string(i * 0.37) +
            ",\"isFolder\":false,\"summary\":\"Moved “report " + std::to_string(i) +
            "” to Reports.\\n\",\"tags\":[\"work\",\"2026\",null]}";
  }
  return text + "]}";
}

void parseAndPrint(benchmark::State& state) {
  const std::string document = makeDocument();
  for (auto _ : state) {
    const auto value = ostrin::JSONValue::parse(document);
    const std::string text = value.jsonText();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(document.size()));
}
BENCHMARK(parseAndPrint)->Unit(benchmark::kMillisecond);

}  // namespace
