#pragma once
// A small request reader for clause tests: the usual three roots under a
// made-up home, one known folder that is not a root and one known file. Paths
// are only names here; nothing touches the disk.

#include "OstrinEngine/Reader/Reader.hpp"

#include <string>
#include <vector>

namespace ostrin::engine::testing {

inline const std::string clauseHome = "/tmp/clause-reader-home";

inline Reader clauseReader() {
  Reader reader;
  reader.roots = {{"Desktop", clauseHome + "/Desktop", true},
                  {"Documents", clauseHome + "/Documents", true},
                  {"Downloads", clauseHome + "/Downloads", true}};
  reader.folders = {{"Tax Returns", clauseHome + "/Documents/Tax Returns", false}};
  reader.known = {{"Tax Returns", clauseHome + "/Documents/Tax Returns", true},
                  {"report.pdf", clauseHome + "/Documents/report.pdf", false}};
  reader.calendar = Calendar{TimeZone{"UTC"}, Locale{"en_US"}};
  return reader;
}

// The words' texts joined by single spaces, to compare with what a test expects.
inline std::string textOf(const std::vector<Word>& words) {
  std::string text;
  for (const auto& word : words) {
    text += (text.empty() ? "" : " ") + word.text;
  }
  return text;
}

}  // namespace ostrin::engine::testing
