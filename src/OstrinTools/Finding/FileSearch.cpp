#include "OstrinTools/Finding/FileSearch.hpp"

#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Finding/DocumentReader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <unordered_set>

namespace ostrin::tools {
namespace {

using Clock = FolderWalk::Clock;

bool isInsideOrEqual(std::string_view path, std::string_view folder) {
  if (folder == "/") return path.starts_with('/');
  return path == folder || (path.starts_with(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

// The folder a listed item is in.
std::string_view folderOf(const platform::FolderItem& item) {
  std::string_view folder(item.path);
  folder.remove_suffix(std::min(item.name.size(), folder.size()));
  if (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

std::string_view toString(FileHit::Reason reason) {
  switch (reason) {
    case FileHit::Reason::name: return "name";
    case FileHit::Reason::text: return "text";
    case FileHit::Reason::attributes: return "attributes";
  }
  return "name";
}

FileSearch FileSearch::standard(std::string holding, std::int64_t ceiling, double scanTimeLimit,
                                double indexTimeLimit) {
  return FileSearch{std::move(holding), ceiling,   scanTimeLimit, indexTimeLimit, CloudFiles::standard(),
                    Spotlight::gather,  Spotlight::isIndexed, nullptr, nullptr};
}

FileSearch::Found FileSearch::run(const FileQuery& query, const std::vector<std::string>& roots,
                                  bool preferIndex) const {
  const auto deadline = after(scanTimeLimit);
  Found found;
  std::unordered_set<std::string> seen;
  for (const auto& root : roots) {
    struct stat info {};
    if (::stat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    Found part;
    bool fromDisk = true;
    if (query.isShallow) {
      part = searchShallow(query, root);
    } else if (preferIndex) {
      auto answer = searchIndex(query, root);
      if (!answer || (answer->hits.empty() && !isIndexed(root))) {
        part = searchWalking(query, root, deadline);
      } else {
        part = std::move(*answer);
        fromDisk = false;
      }
    } else {
      part = searchWalking(query, root, deadline);
      if (!part.isComplete) {
        if (auto answer = searchIndex(query, root)) {
          std::set<std::string> walked;
          for (const auto& hit : part.hits) walked.insert(hit.facts.path);
          for (auto& hit : answer->hits) {
            if (!walked.contains(hit.facts.path)) part.hits.push_back(std::move(hit));
          }
        }
      }
    }
    if (!part.isComplete) found.isComplete = false;
    found.leftInCloud += part.leftInCloud;
    found.unnamed += part.unnamed;
    if (fromDisk) found.usedDisk = true;
    for (auto& hit : part.hits) {
      if (seen.insert(hit.facts.path).second) found.hits.push_back(std::move(hit));
    }
  }
  if (static_cast<std::int64_t>(found.hits.size()) > ceiling) {
    found.hits.resize(static_cast<std::size_t>(std::max<std::int64_t>(ceiling, 0)));
    found.isComplete = false;
  }
  return found;
}

FileSearch::Found FileSearch::searchShallow(const FileQuery& query, const std::string& root) const {
  Found found;
  const auto items = platform::folderItems(root, false, &found.unnamed);
  if (!items) return found;
  const bool mayBePrivate = !mayHoldPrivate || mayHoldPrivate(root);
  for (const auto& item : *items) {
    if (item.path == holding || !item.facts) continue;
    const Considered considered = consider(query, FileFacts::from(*item.facts), root, std::nullopt, mayBePrivate);
    if (considered.leftInCloud) ++found.leftInCloud;
    if (considered.hit) found.hits.push_back(*considered.hit);
  }
  return found;
}

FileSearch::Found FileSearch::searchWalking(const FileQuery& query, const std::string& root,
                                            Clock::time_point deadline) const {
  Found found;
  FolderWalk walk{60000, deadline, holding};
  // The walk lists a folder's items one after another, so whether they may
  // be private is asked once for each folder.
  std::string folder;
  bool mayBePrivate = true;
  const bool ranToEnd = walk.walk({root}, [&](const platform::FolderItem& item) {
    if (item.facts) {
      if (const std::string_view itemFolder = folderOf(item); folder.empty() || itemFolder != folder) {
        folder = itemFolder;
        mayBePrivate = !mayHoldPrivate || mayHoldPrivate(folder);
      }
      const Considered considered = consider(query, FileFacts::from(*item.facts), root, deadline, mayBePrivate);
      if (considered.skippedForTime) found.isComplete = false;
      if (considered.leftInCloud) ++found.leftInCloud;
      if (considered.hit) found.hits.push_back(*considered.hit);
    }
    return static_cast<std::int64_t>(found.hits.size()) < ceiling;
  }, &found.unnamed);
  if (!ranToEnd) found.isComplete = false;
  return found;
}

FileSearch::Considered FileSearch::consider(const FileQuery& query, const FileFacts& item, const std::string& root,
                                            std::optional<Clock::time_point> deadline, bool mayBePrivate) const {
  Considered considered;
  if (mayBePrivate && isPrivate && isPrivate(item.path)) return considered;
  if (!query.matches(item)) return considered;
  if (query.words.empty()) {
    considered.hit = FileHit{item, FileHit::Reason::attributes};
    return considered;
  }
  if (query.nameHasWords(item.name)) {
    considered.hit = FileHit{item, FileHit::Reason::name};
    return considered;
  }
  if (item.isFolder || item.isPackage) return considered;
  if (deadline && Clock::now() >= *deadline) {
    considered.skippedForTime = true;
    return considered;
  }
  if (cloud.isPlaceholder && cloud.isPlaceholder(item.path)) {
    considered.leftInCloud = true;
    return considered;
  }
  const auto text = DocumentReader::quickText(item.path, item.type, item.size, {root});
  if (!text) return considered;
  const std::string name = Arguments::foldedName(item.name);
  const std::string body = Arguments::foldedName(*text);
  const bool allFound = std::all_of(query.words.begin(), query.words.end(), [&](const std::string& word) {
    return name.find(word) != std::string::npos || body.find(word) != std::string::npos;
  });
  if (allFound) considered.hit = FileHit{item, FileHit::Reason::text};
  return considered;
}

std::optional<FileSearch::Found> FileSearch::searchIndex(const FileQuery& query, const std::string& root) const {
  if (!index) return std::nullopt;
  auto answer = index(query.spotlightQuery(false), root, ceiling, indexTimeLimit);
  if (!answer) return std::nullopt;
  if (static_cast<std::int64_t>(answer->paths.size()) >= ceiling && query.activity) {
    if (auto again = index(query.spotlightQuery(true), root, ceiling, indexTimeLimit)) answer = std::move(again);
  }
  Found found;
  for (const auto& path : answer->paths) {
    if (FolderWalk::isSkipped(path, root)) continue;
    if (isInsideOrEqual(path, holding)) continue;
    if (isPrivate && isPrivate(path)) continue;
    const auto facts = FileFacts::read(path);
    if (!facts || !query.matches(*facts)) continue;
    FileHit::Reason reason = FileHit::Reason::text;
    if (query.words.empty()) {
      reason = FileHit::Reason::attributes;
    } else if (query.nameHasWords(facts->name)) {
      reason = FileHit::Reason::name;
    }
    found.hits.push_back(FileHit{*facts, reason});
  }
  found.isComplete = !answer->isPartial;
  return found;
}

}  // namespace ostrin::tools
