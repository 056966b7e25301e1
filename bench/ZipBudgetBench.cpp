// Measuring and unpacking the XML of a large word-processing document within
// the 64 MB budget, and refusing one whose part unpacks past it: the refusal
// must cost no more than the budget plus one chunk of decoding.

#include "OstrinSpec/Documents/ZipBudget.hpp"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>

namespace {

constexpr std::int64_t budget = 64'000'000;

// Paragraphs of a document's XML, varied enough that DEFLATE packs them as
// it would real text.
std::string documentXML(std::size_t bytes) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document><w:body>";
  for (std::uint64_t i = 0; xml.size() < bytes; ++i) {
    const std::uint64_t n = i * 2654435761ULL;
    xml += "<w:p w:rsidR=\"" + std::to_string(n % 100000000) + "\"><w:r><w:rPr><w:b/></w:rPr><w:t>Paragraph " +
           std::to_string(i) + " of the quarterly report, line " + std::to_string(n % 977) + ": revenue rose by " +
           std::to_string(n % 31) + " percent.</w:t></w:r></w:p>";
  }
  xml.resize(bytes);
  return xml;
}

std::string deflated(const std::string& text) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A one-member archive: the deflated part, its directory entry, the end record.
std::string archiveOf(const std::string& name, const std::string& packed, std::uint32_t declared) {
  std::string out;
  put(out, 0x04034b50, 4);
  put(out, 20, 2);
  put(out, 0, 2);
  put(out, 8, 2);
  put(out, 0, 8);
  put(out, static_cast<std::uint32_t>(packed.size()), 4);
  put(out, declared, 4);
  put(out, static_cast<std::uint32_t>(name.size()), 2);
  put(out, 0, 2);
  out += name + packed;
  const auto directory = static_cast<std::uint32_t>(out.size());
  put(out, 0x02014b50, 4);
  put(out, 20, 2);
  put(out, 20, 2);
  put(out, 0, 2);
  put(out, 8, 2);
  put(out, 0, 8);
  put(out, static_cast<std::uint32_t>(packed.size()), 4);
  put(out, declared, 4);
  put(out, static_cast<std::uint32_t>(name.size()), 2);
  put(out, 0, 12);
  put(out, 0, 4);
  out += name;
  const auto directorySize = static_cast<std::uint32_t>(out.size()) - directory;
  put(out, 0x06054b50, 4);
  put(out, 0, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, directorySize, 4);
  put(out, directory, 4);
  put(out, 0, 2);
  return out;
}

const std::string& fiftyMegabytes() {
  static const std::string archive = [] {
    const std::string xml = documentXML(50'000'000);
    return archiveOf("word/document.xml", deflated(xml), static_cast<std::uint32_t>(xml.size()));
  }();
  return archive;
}

// Claims 100 bytes, unpacks to 200,000,000.
const std::string& overBudget() {
  static const std::string archive = archiveOf("word/document.xml", deflated(documentXML(200'000'000)), 100);
  return archive;
}

void measureFiftyMegabytePart(benchmark::State& state) {
  const std::string& data = fiftyMegabytes();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ostrin::ZipBudget::unpackedSize(data, budget, ostrin::ZipBudget::isXMLPart));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 50'000'000);
  state.counters["packedMB"] = static_cast<double>(data.size()) / 1e6;
}
BENCHMARK(measureFiftyMegabytePart)->Unit(benchmark::kMillisecond);

void unpackFiftyMegabytePart(benchmark::State& state) {
  const std::string& data = fiftyMegabytes();
  const auto member = ostrin::ZipBudget::members(data, 1).at(0);
  for (auto _ : state) {
    const std::string xml = ostrin::ZipBudget::contents(member, data, budget);
    benchmark::DoNotOptimize(xml.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 50'000'000);
}
BENCHMARK(unpackFiftyMegabytePart)->Unit(benchmark::kMillisecond);

void refuseOverBudgetPart(benchmark::State& state) {
  const std::string& data = overBudget();
  for (auto _ : state) {
    try {
      ostrin::ZipBudget::unpackedSize(data, budget, ostrin::ZipBudget::isXMLPart);
      state.SkipWithError("an over-budget part was accepted");
    } catch (const ostrin::ZipBudget::Problem& problem) {
      benchmark::DoNotOptimize(problem.limit());
    }
  }
  // What a refusal may decode at most: the budget and one chunk.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          (budget + static_cast<std::int64_t>(ostrin::ZipBudget::chunkSize)));
}
BENCHMARK(refuseOverBudgetPart)->Unit(benchmark::kMillisecond);

}  // namespace
