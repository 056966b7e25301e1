#pragma once
// Whether a word is a real English word, by the system's American English
// word list (Debian's wamerican). Request mending leaves such words alone. The
// list is optional: without it no word is known, and callers carry on.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace ostrin::platform {

class EnglishWords {
 public:
  // Where the word-list package puts its list.
  static constexpr std::string_view systemListPath = "/usr/share/dict/american-english";

  // The words of a list of one word a line, as written (proper names keep
  // their capital); none when the file cannot be read.
  static std::optional<EnglishWords> fromFile(const std::string& path);
  // The system's list, read once on first use from any thread; none when the
  // package is not installed.
  static const EnglishWords* system();

  bool contains(std::string_view word) const;
  bool empty() const { return words_.empty(); }

 private:
  std::unordered_set<std::string> words_;
};

}  // namespace ostrin::platform
