// Searching a home folder by words where most of the words are inside
// documents: a generated tree of PDFs, PNG and JPEG pictures, text files and
// Word documents in equal shares (real one-page PDFs and .docx files), side by
// side in the same run with `find -iname` (names only) and `grep -rli`
// (bytes of every file, so it misses the words packed inside a .docx).
//
// The tree holds 10,000 files by default; OSTRIN_BENCH_FILES=100000 makes the
// full-size one. About one file in a thousand has "invoice" in its name and
// about one text-bearing file in a thousand has it only in its text; the
// counter "expected" is how many items find_files should find, "found" how
// many it found and "complete" whether it finished before its deadline. The
// first search reads every document; the repeated ones find their text kept.

#include "../tests/OstrinTools/MadeArchives.hpp"
#include "../tests/Platform/MadeDocuments.hpp"
#include "OstrinTools/Finding/DocumentReader.hpp"
#include "OstrinTools/Finding/FindFilesTool.hpp"
#include "Platform/System/ChildProcess.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace ostrin;

int fileCount() {
  const char* given = std::getenv("OSTRIN_BENCH_FILES");
  const int count = given != nullptr ? std::atoi(given) : 0;
  return count > 0 ? count : 10'000;
}

// The tree, made once per run and removed at exit.
class Tree {
 public:
  Tree() {
    std::string pattern = (fs::temp_directory_path() / "ostrin-words-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    const char* roots[] = {"Desktop", "Documents", "Downloads"};
    const char* endings[] = {".pdf", ".png", ".jpg", ".txt", ".docx"};
    const int count = fileCount();
    int textBearing = 0;
    for (int i = 0; i < count; ++i) {
      // About 50 files a folder, folders in groups of 30 under each root.
      const int folderNumber = i / 50;
      const std::string folder = home_ + "/" + roots[folderNumber % 3] + "/group" + std::to_string(folderNumber / 90) +
                                 "/folder" + std::to_string(folderNumber);
      if (i % 50 == 0) fs::create_directories(folder);
      const int kind = i % 5;
      const bool named = i % 997 == 0;
      const bool hasText = kind == 0 || kind == 3 || kind == 4;
      const bool inText = hasText && !named && textBearing++ % 1000 == 500;
      if (named || inText) ++expected_;
      if (hasText) documents_.push_back(folder + "/" + (named ? "Invoice " : "file ") + std::to_string(i) + endings[kind]);
      const std::string words = "Meeting notes " + std::to_string(i) + (inText ? " with the invoice for March" : " on the budget");
      std::string bytes;
      switch (kind) {
        case 0: bytes = platform::madePDF({words}); break;
        case 1: bytes = "\x89PNG\r\n\x1a\n" + std::string(200, '\x01'); break;
        case 2: bytes = "\xFF\xD8\xFF\xE0" + std::string(200, '\x02'); break;
        case 3: bytes = words + "\n"; break;
        default: bytes = tools::madeDocx("<w:p><w:r><w:t>" + words + "</w:t></w:r></w:p>"); break;
      }
      std::ofstream(folder + "/" + (named ? "Invoice " : "file ") + std::to_string(i) + endings[kind],
                    std::ios::binary)
          << bytes;
    }
    // Files modified within the last moments are read again every time, as
    // their next change could keep their date; let the newest settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  }
  ~Tree() {
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }
  const std::string& home() const { return home_; }
  std::vector<std::string> roots() const { return {home_ + "/Desktop", home_ + "/Documents", home_ + "/Downloads"}; }
  int expected() const { return expected_; }
  // Every PDF, text file and Word document, in the order made.
  const std::vector<std::string>& documents() const { return documents_; }

 private:
  std::string home_;
  int expected_ = 0;
  std::vector<std::string> documents_;
};

const Tree& tree() {
  static const Tree made;
  return made;
}

void runFindFiles(benchmark::State& state) {
  tools::FindFilesTool tool([] { return std::chrono::system_clock::now(); }, tools::CloudFiles::standard(),
                            [] { return TimeZone{"UTC"}; }, nullptr, [](const std::string&) { return false; });
  const Scope scope(tree().home(), tree().roots(), {}, tree().home() + "/.ostrin/Holding");
  double found = 0;
  bool complete = false;
  for (auto _ : state) {
    std::stop_source stop;
    const ToolResult result = tool.run(ToolCall{"find_files", JSONValue::Object{{"words", "invoice"}}},
                                       ToolContext(UUID::random(), scope), stop.get_token());
    found = static_cast<double>(result.count.value_or(0));
    complete = result.data->member("complete")->boolValue().value_or(false);
  }
  state.counters["found"] = found;
  state.counters["expected"] = tree().expected();
  state.counters["complete"] = complete ? 1 : 0;
}

// The first search over the tree: every document's text is read.
void BM_FindFilesByWordsFirst(benchmark::State& state) {
  runFindFiles(state);
}
BENCHMARK(BM_FindFilesByWordsFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FindFilesByWordsAgain(benchmark::State& state) {
  runFindFiles(state);
}
BENCHMARK(BM_FindFilesByWordsAgain)->Unit(benchmark::kMillisecond);

void runPeer(benchmark::State& state, const std::vector<std::string>& arguments) {
  std::size_t lines = 0;
  for (auto _ : state) {
    const auto run = platform::runChild(arguments.front(), arguments, {});
    lines = static_cast<std::size_t>(std::count(run.output.begin(), run.output.end(), '\n'));
    benchmark::DoNotOptimize(lines);
  }
  state.counters["found"] = static_cast<double>(lines);
  state.counters["expected"] = tree().expected();
}

void BM_FindNamesByWords(benchmark::State& state) {
  std::vector<std::string> arguments{"/usr/bin/find"};
  for (const auto& root : tree().roots()) arguments.push_back(root);
  arguments.insert(arguments.end(), {"-iname", "*invoice*"});
  runPeer(state, arguments);
}
BENCHMARK(BM_FindNamesByWords)->Unit(benchmark::kMillisecond);

void BM_GrepFilesByWords(benchmark::State& state) {
  std::vector<std::string> arguments{"/usr/bin/grep", "-rli", "invoice"};
  for (const auto& root : tree().roots()) arguments.push_back(root);
  runPeer(state, arguments);
}
BENCHMARK(BM_GrepFilesByWords)->Unit(benchmark::kMillisecond);

// The document reader alone over the first 1,000 PDFs, as read_file reads
// them (no text kept between reads): what each PDF costs.
void BM_ReadPDFs(benchmark::State& state) {
  std::vector<std::string> pdfs;
  for (const auto& path : tree().documents()) {
    if (path.ends_with(".pdf") && pdfs.size() < 1000) pdfs.push_back(path);
  }
  std::size_t characters = 0;
  for (auto _ : state) {
    for (const auto& path : pdfs) characters += tools::DocumentReader::read(path, 400'000).text.size();
  }
  benchmark::DoNotOptimize(characters);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pdfs.size()));
}
BENCHMARK(BM_ReadPDFs)->Unit(benchmark::kMillisecond);

}  // namespace
