#pragma once
// Whether a word is a real English word, by the system's American English
// word list (Debian's wamerican). Request mending leaves such words alone. The
// list is optional: without it no word is known, and callers carry on.
//
// The words are kept as one text in byte order, a line feed after each, and a
// word is found by a binary search over it: the system's list is sorted so
// when the program is built and sits in its read-only data, so asking about a
// word reads no file and touches only the few pages the search passes.

#include <optional>
#include <string>
#include <string_view>

namespace ostrin::platform {

class EnglishWords {
 public:
  // Where the word-list package puts its list.
  static constexpr std::string_view systemListPath = "/usr/share/dict/american-english";

  // The words of a list of one word a line, as written (proper names keep
  // their capital); none when the file cannot be read.
  static std::optional<EnglishWords> fromFile(const std::string& path);
  // The system's list as the program was built with it, the same from any
  // thread; none when the package was not installed then.
  static const EnglishWords* system();

  bool contains(std::string_view word) const;
  bool empty() const { return text().empty(); }

 private:
  std::string_view text() const { return built_.empty() ? std::string_view(owned_) : built_; }

  // A list read at run time, sorted here.
  std::string owned_;
  // The list sorted when the program was built.
  std::string_view built_;
};

}  // namespace ostrin::platform
