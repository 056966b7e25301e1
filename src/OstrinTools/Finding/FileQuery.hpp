#pragma once
// What a file search of the tools looks for: words in a name or text, a
// whole name, a kind, a limit on the latest activity, a smallest size, and
// whether only files and only the top level count. The search tests each
// item it meets against it and turns it into a metadata query text.

#include "OstrinTools/Finding/DateFilter.hpp"
#include "OstrinTools/Finding/FileKind.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct FileFacts;

struct FileQuery {
  // Each must be found in the item's folded name or, for a file, its folded
  // text; so a maker passes them folded.
  std::vector<std::string> words;
  // The item's folded name must equal it.
  std::optional<std::string> name;
  std::optional<FileKind> kind;
  std::optional<DateFilter> activity;
  std::optional<std::int64_t> minimumBytes;
  // Folders and packages never match.
  bool filesOnly = false;
  // Only the direct contents of each folder searched.
  bool isShallow = false;

  // No words, name, kind, activity or size; the two flags do not count.
  bool isEmpty() const;
  // Every condition but the words.
  bool matches(const FileFacts& item) const;
  // Every word is a plain substring of the folded name.
  bool nameHasWords(std::string_view name) const;
  // The metadata query text; fullDates adds the clauses of the added and
  // last-used dates.
  std::string spotlightQuery(bool fullDates) const;
};

}  // namespace ostrin::tools
