#include "Platform/Language/EnglishWords.hpp"

#include <algorithm>
#include <fstream>
#include <vector>

namespace ostrin::platform {

// The system's list, sorted by the build (EnglishWordTable.cmake).
extern const std::string_view builtEnglishWords;

std::optional<EnglishWords> EnglishWords::fromFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  std::vector<std::string> words;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.push_back(std::move(line));
  }
  if (file.bad()) return std::nullopt;
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  EnglishWords list;
  for (const auto& word : words) {
    list.owned_ += word;
    list.owned_ += '\n';
  }
  return list;
}

const EnglishWords* EnglishWords::system() {
  static const std::optional<EnglishWords> list = [] {
    std::optional<EnglishWords> made;
    if (builtEnglishWords.empty()) return made;
    made.emplace();
    made->built_ = builtEnglishWords;
    return made;
  }();
  return list ? &*list : nullptr;
}

bool EnglishWords::contains(std::string_view word) const {
  if (word.empty() || word.find('\n') != std::string_view::npos) return false;
  const std::string_view words = text();
  // lo is always the start of a line; every line before it is below the
  // word and every line from hi on is above it.
  std::size_t lo = 0;
  std::size_t hi = words.size();
  while (lo < hi) {
    std::size_t start = lo + (hi - lo) / 2;
    while (start > lo && words[start - 1] != '\n') --start;
    const std::size_t end = words.find('\n', start);
    const std::string_view line = words.substr(start, end - start);
    const int order = line.compare(word);
    if (order == 0) return true;
    if (order < 0) {
      lo = end + 1;
    } else {
      hi = start;
    }
  }
  return false;
}

}  // namespace ostrin::platform
