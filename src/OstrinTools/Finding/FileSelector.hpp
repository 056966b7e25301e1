#pragma once
// Which files a request names: the engine's file plans describe them in a
// FileSelection (where to look, how deep, which kinds, extensions and names,
// what the text must mention, a date limit, copies of a named file, what to
// leave out, which to take) and the selector answers with the files, how
// many matched before the pick, whether the look was complete, and how many
// files could not be read. It looks only inside the allowed folders and never
// changes anything.

#include "OstrinSpec/Files/FileSelecting.hpp"
#include "OstrinSpec/Files/FileSelection.hpp"
#include "OstrinSpec/Language/Locale.hpp"
#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinSpec/Files/SelectedFile.hpp"
#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct FileSelector final : FileSelecting {
  using IsPlaceholder = std::function<bool(const std::string& path)>;

  // The most items gathered in one selection (and the entry limit of a deep look).
  std::int64_t limit = 20000;
  // Seconds for the search of the mentions of one selection.
  double textTimeLimit = 8.0;
  // The largest file whose bytes are hashed for a contents key.
  std::int64_t largestCompared = 1'000'000'000;
  CloudFiles cloud;
  // The person's time zone, whose calendar reads dates in screenshot names.
  std::function<TimeZone()> zone;

  static FileSelector standard();

  // Throws Cancelled when stopped before the work starts; nothing else.
  FilesSelected select(const FileSelection& selection, const Scope& scope, bool withContents,
                       std::stop_token stop) const override;

  bool matches(const FileFacts& item, const FileSelection& selection) const;
  static bool kindMatches(FileSelection::Kind kind, const FileFacts& item);
  // The extension in lower case, then every extension its declared type lists.
  static std::vector<std::string> extensionFamily(std::string_view extension);
  std::optional<Date> dateOf(const FileFacts& item, FileSelection::DateField field) const;
  // The date and time a screenshot's name holds ("2024-03-05 at 9.41.07 PM").
  static std::optional<Date> screenshotDate(std::string_view name, const TimeZone& zone);
  // A selected folder stands for everything inside it.
  static std::vector<FileFacts> collapseFolders(std::vector<FileFacts> items);
  static std::vector<FileFacts> applyPick(const FileSelection::Pick& pick, std::vector<FileFacts> newestFirst);
  // "the kind word": folder, the type's description, "MD file", or file.
  static std::string kindWord(const FileFacts& item);

  // The file's size, "-" and the SHA-256 of its bytes; none for folders,
  // packages, links, files larger than largestCompared, placeholders and
  // files that cannot be read.
  static std::optional<std::string> contentsKey(const FileFacts& item, std::int64_t largestCompared,
                                                const IsPlaceholder& isPlaceholder);
  // The candidates holding the same bytes as a gathered file of that name.
  static std::vector<FileFacts> copies(std::string_view name, const std::vector<FileFacts>& candidates,
                                       const std::vector<FileFacts>& gathered, std::int64_t largestCompared,
                                       const IsPlaceholder& isPlaceholder);
  struct Mentioned {
    std::vector<FileFacts> kept;
    std::int64_t unread = 0;
    bool isComplete = true;
    // The line where the first mention was found, by path.
    std::map<std::string, std::string> excerpts;
  };
  // The candidates whose text holds every mention as whole words. With
  // anchors (the allowed folders), each file is reached from them without
  // following a link, so a folder swapped for a link after the candidates
  // were gathered gives no text and no excerpt.
  static Mentioned searchMentions(const std::vector<std::string>& mentions, const std::vector<FileFacts>& candidates,
                                  bool isComplete, const IsPlaceholder& isPlaceholder, double textTimeLimit,
                                  const std::vector<std::string>& anchors = {});
};

}  // namespace ostrin::tools
