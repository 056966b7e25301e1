#pragma once
// The person's file library as the engine, the pages and the menu bar reach
// it, and three listings every caller shares: a smart list's files directly
// in one folder, the newest files of a folder, and the files of a search.
// Blocking calls block the calling task until the service answers; none of
// them fails (a place that cannot be read gives fewer or no files), and a stop
// request asks the service to answer with what it has.

#include "OstrinSpec/Concurrency/AsyncStream.hpp"
#include "OstrinSpec/Files/CleanUpCard.hpp"
#include "OstrinSpec/Files/DuplicateGroup.hpp"
#include "OstrinSpec/Files/FileItem.hpp"
#include "OstrinSpec/Files/FileQuery.hpp"
#include "OstrinSpec/Files/LibrarySummary.hpp"
#include "OstrinSpec/Files/SearchResult.hpp"
#include "OstrinSpec/Files/SmartList.hpp"

#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace ostrin {

class LibraryProviding {
 public:
  // One change of the places a change stream watches.
  struct Tick {
    bool operator==(const Tick&) const = default;
  };

  virtual ~LibraryProviding();

  // The library read now.
  virtual LibrarySummary summary(std::stop_token stop) = 0;
  // The summary kept from the last reading; none from a service that keeps none.
  virtual std::optional<LibrarySummary> keptSummary();
  virtual std::vector<CleanUpCard> cleanUpCards(std::stop_token stop) = 0;
  // At most limit groups; none for a limit of 0 or less.
  virtual std::vector<SourceGroup> sources(std::int64_t limit, std::stop_token stop) = 0;
  virtual std::vector<FileItem> smartListItems(SmartList list, std::int64_t limit, std::stop_token stop) = 0;
  // The list's files among the folder's direct entries.
  virtual std::vector<FileItem> placeItems(SmartList list, const std::string& folder, std::int64_t limit,
                                           std::stop_token stop) = 0;
  virtual std::vector<FileItem> kindItems(LibraryKind kind, FileQuery::Sort sort, std::int64_t limit,
                                          std::stop_token stop) = 0;
  // Files from the folder.
  virtual std::vector<FileItem> periodItems(const std::string& folder, std::int64_t limit, std::stop_token stop) = 0;
  // The folder's own entries, read from the disk.
  virtual std::vector<FileItem> folderItems(const std::string& folder, std::int64_t limit, std::stop_token stop) = 0;
  // Files that came from one download source.
  virtual std::vector<FileItem> sourceItems(const std::string& key, std::int64_t limit, std::stop_token stop) = 0;
  // At most limit groups.
  virtual std::vector<DuplicateGroup> duplicates(std::int64_t limit, std::stop_token stop) = 0;
  // At most limit groups and whether the comparison is complete; force asks
  // for a new comparison. A service without its own answers duplicates()
  // for the limit, complete, whatever force says.
  virtual DuplicateLook refreshDuplicates(std::int64_t limit, bool force, std::stop_token stop);
  virtual SearchResult search(const std::string& words, std::stop_token stop) = 0;
  // The search with its limit replaced when one is given. A service without
  // its own answers search() for the words and ignores the limit.
  virtual SearchResult searchReading(const std::string& words, std::optional<std::int64_t> limit, std::stop_token stop);
  virtual ParsedSearch parseSearch(const std::string& words) = 0;
  // A quick look for files whose names match the words.
  virtual std::vector<FileItem> runQuery(const std::string& words, std::int64_t limit, std::stop_token stop) = 0;
  // Which of the paths are library files that match the words.
  virtual std::vector<FileItem> matchingItems(const std::vector<std::string>& paths,
                                              const std::optional<std::string>& words, std::stop_token stop) = 0;
  // One tick when the library's places change. A service without its own
  // answers a stream that never ticks: a reader waits on it until it is
  // stopped (the stream ends when the service goes away).
  virtual AsyncStream<Tick> changes();
  // One tick when the folder changes.
  virtual AsyncStream<Tick> folderChanges(const std::string& folder) = 0;
  // Forgets what the service has cached.
  virtual void invalidate() = 0;

  // The files of a smart list that sit directly in the folder (not in its
  // subfolders), in the service's order, at most limit (below 0 counts as
  // 0). Only the files the service gives for a request of at least 2000 are
  // considered.
  std::vector<FileItem> smartListItemsInFolder(SmartList list, std::string folder, std::int64_t limit,
                                               std::stop_token stop);
  // The folder's newest-added files, from the 2000 the service gives at most.
  std::vector<FileItem> newestInFolder(const std::string& folder, std::int64_t limit, std::stop_token stop);
  // The first limit files of a search; its total and note are dropped.
  std::vector<FileItem> searchItems(const std::string& words, std::int64_t limit, std::stop_token stop);

 private:
  // The producers of the streams that never tick, kept so that the streams
  // do not end while the service lives.
  std::mutex silentLock_;
  std::vector<AsyncStream<Tick>::Continuation> silent_;
};

}  // namespace ostrin
