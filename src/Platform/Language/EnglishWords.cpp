#include "Platform/Language/EnglishWords.hpp"

#include <fstream>

namespace ostrin::platform {

std::optional<EnglishWords> EnglishWords::fromFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  EnglishWords words;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.words_.insert(line);
  }
  if (file.bad()) return std::nullopt;
  return words;
}

const EnglishWords* EnglishWords::system() {
  static const std::optional<EnglishWords> list = fromFile(std::string(systemListPath));
  return list ? &*list : nullptr;
}

bool EnglishWords::contains(std::string_view word) const {
  return words_.contains(std::string(word));
}

}  // namespace ostrin::platform
