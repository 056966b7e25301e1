#pragma once
// Finding the items under a list of folders that answer a FileQuery, by
// walking the folders (and reading the text of files whose names lack the
// words), by asking the metadata index, or by listing the top level of each
// folder. It says why each item was found, whether the answer is complete,
// and how many files it left unread because their contents are not on this
// computer; it never causes a download. It never fails: what it cannot read
// it leaves out.

#include "OstrinTools/Finding/CloudFiles.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/FileQuery.hpp"
#include "OstrinTools/Finding/FolderWalk.hpp"
#include "OstrinTools/Finding/Spotlight.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct FileHit {
  enum class Reason { name, text, attributes };

  FileFacts facts;
  Reason reason = Reason::name;
};

// "name", "text", "attributes".
std::string_view toString(FileHit::Reason reason);

struct FileSearch {
  using Index = std::function<std::optional<Spotlight::Hits>(const std::string& query, const std::string& folder,
                                                            std::int64_t limit, double seconds)>;

  // The holding folder, which searches leave out.
  std::string holding;
  // The most hits one search returns, and answers asked of the index per folder.
  std::int64_t ceiling = 0;
  // Seconds for walking and reading text, for all folders together.
  double scanTimeLimit = 0;
  // Seconds for one question to the index.
  double indexTimeLimit = 0;
  CloudFiles cloud;
  Index index;
  std::function<bool(const std::string& folder)> isIndexed;
  // Items in private places (keys, mail, browser data) are never judged, so
  // their text is never read; none when the search has no home folder to
  // place them by.
  std::function<bool(std::string_view path)> isPrivate;
  // Whether anything inside a folder may be in a private place: the items of
  // a folder that cannot hold one are not checked one by one. None: any
  // folder may.
  std::function<bool(std::string_view folder)> mayHoldPrivate;

  struct Found {
    std::vector<FileHit> hits;
    bool isComplete = true;
    // Some folder was listed or walked on disk, not answered by the index alone.
    bool usedDisk = false;
    // Files whose text was not read because their contents are not here.
    std::int64_t leftInCloud = 0;
    // Items met whose names are not valid text, which no search matches.
    std::int64_t unnamed = 0;
  };

  // A search with the standard index and placeholder checks.
  static FileSearch standard(std::string holding, std::int64_t ceiling, double scanTimeLimit, double indexTimeLimit);

  Found run(const FileQuery& query, const std::vector<std::string>& roots, bool preferIndex) const;

  // The ways of looking, each for one root.
  Found searchShallow(const FileQuery& query, const std::string& root) const;
  Found searchWalking(const FileQuery& query, const std::string& root, FolderWalk::Clock::time_point deadline) const;
  std::optional<Found> searchIndex(const FileQuery& query, const std::string& root) const;
  // The judgement of one item met on disk. skippedForTime and leftInCloud
  // are set when the item's text was not read for that reason. An item of a
  // folder that cannot hold private places (mayBePrivate false) is not
  // checked for one. An item's text is read from the searched root without
  // following links, so a folder swapped for a link meanwhile gives no text.
  struct Considered {
    std::optional<FileHit> hit;
    bool skippedForTime = false;
    bool leftInCloud = false;
  };
  Considered consider(const FileQuery& query, const FileFacts& item, const std::string& root,
                      std::optional<FolderWalk::Clock::time_point> deadline, bool mayBePrivate = true) const;
};

}  // namespace ostrin::tools
