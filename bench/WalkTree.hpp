#pragma once
// A made-up home folder for the file benchmarks: small files spread over
// about one folder in fifty under Desktop, Documents and Downloads, PDF, PNG,
// JPEG, plain text and Word files in equal shares, a few names outside ASCII
// and a few screenshots among the pictures. 10,000 files by default; set
// OSTRIN_BENCH_FILES=100000 for the full size. Made once per run and removed
// at exit.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <stdlib.h>

namespace ostrin::bench {

class WalkTree {
 public:
  static const WalkTree& shared() {
    static const WalkTree made(fileCountAsked());
    return made;
  }

  explicit WalkTree(int files) : files_(files) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "ostrin-bench-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    static constexpr const char* roots[] = {"Desktop", "Documents", "Downloads"};
    static constexpr const char* kinds[][2] = {
        {"report ", ".pdf"}, {"photo ", ".png"}, {"scan ", ".jpg"}, {"notes ", ".txt"}, {"letter ", ".docx"}};
    // Ten parts to a project; one leaf folder for every fifty files.
    const int folders = std::max(files / 50, 1);
    for (int i = 0; i < files; ++i) {
      const int leaf = i % folders;
      const std::string folder = home_ + "/" + roots[leaf % 3] + "/project " + std::to_string(leaf / 3 / 10) +
                                 "/part " + std::to_string(leaf / 3 % 10);
      if (i < folders) fs::create_directories(folder);
      const auto& kind = kinds[i % 5];
      std::string stem = kind[0];
      if (i % 5 == 1 && i % 45 == 1) stem = "Screenshot 2026-10-01 at 09.12.";
      if (i % 5 == 3 && i % 40 == 3) stem = "Caf\u00e9 menu ";
      std::ofstream(folder + "/" + stem + std::to_string(i) + kind[1]) << "contents of file " << i << "\n";
    }
  }
  ~WalkTree() {
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
  }
  WalkTree(const WalkTree&) = delete;
  WalkTree& operator=(const WalkTree&) = delete;

  const std::string& home() const { return home_; }
  int files() const { return files_; }
  std::vector<std::string> roots() const { return {home_ + "/Desktop", home_ + "/Documents", home_ + "/Downloads"}; }

 private:
  static int fileCountAsked() {
    const char* asked = std::getenv("OSTRIN_BENCH_FILES");
    const int count = asked ? std::atoi(asked) : 0;
    return count > 0 ? count : 10'000;
  }

  int files_;
  std::string home_;
};

}  // namespace ostrin::bench
