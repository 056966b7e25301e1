#pragma once
// Case and blanks of the plain-ASCII texts tools compare byte by byte: file
// name endings, archive names and the lines of the system's type lists.
// Letters outside ASCII are left as they are.

#include <string>
#include <string_view>

namespace ostrin::tools {

// "A" to "Z" made "a" to "z"; every other byte unchanged.
inline std::string lowercasedASCII(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Without spaces and tabs at either end.
inline std::string_view trimmedSpacesAndTabs(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace ostrin::tools
