#include "OstrinTools/Finding/FileQuery.hpp"

#include "OstrinTools/Catalog/Arguments.hpp"
#include "OstrinTools/Finding/FileFacts.hpp"
#include "OstrinTools/Finding/Spotlight.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace ostrin::tools {
namespace {

// "$time.iso(2026-10-01T00:00:00Z)": the date in UTC, whole seconds.
std::string timeValue(Date date) {
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(date));
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return "$time.iso(" + std::string(text) + ")";
}

}  // namespace

bool FileQuery::isEmpty() const {
  return words.empty() && !name && !kind && !activity && !minimumBytes;
}

bool FileQuery::matches(const FileFacts& item) const {
  const bool isFolderLike = item.isFolder || item.isPackage;
  if (filesOnly && isFolderLike) return false;
  if (name && Arguments::foldedName(item.name) != *name) return false;
  if (kind && !kind->matches(item)) return false;
  if (activity) {
    if (activity->is<DateFilter::Before>() && isFolderLike) return false;
    if (!activity->matches(item)) return false;
  }
  if (minimumBytes && (item.isFolder || item.size < *minimumBytes)) return false;
  return true;
}

bool FileQuery::nameHasWords(std::string_view name) const {
  if (words.empty()) return true;
  const std::string folded = Arguments::foldedName(name);
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return folded.find(word) != std::string::npos; });
}

std::string FileQuery::spotlightQuery(bool fullDates) const {
  std::vector<std::string> clauses;
  for (const auto& word : words) {
    const std::string e = Spotlight::escape(word);
    clauses.push_back("(kMDItemFSName == \"*" + e + "*\"cd || kMDItemTextContent == \"" + e + "*\"cdw)");
  }
  if (name) {
    std::string pattern = Spotlight::escape(*name);
    std::replace(pattern.begin(), pattern.end(), ' ', '*');
    clauses.push_back("kMDItemFSName == \"" + pattern + "\"cd");
  }
  if (kind) clauses.push_back(kind->spotlightClause());
  if (minimumBytes) clauses.push_back("kMDItemFSSize >= " + std::to_string(*minimumBytes));
  if (activity) {
    const std::string t = timeValue(activity->date());
    if (activity->is<DateFilter::Before>()) {
      clauses.push_back("kMDItemFSContentChangeDate < " + t);
      if (fullDates) {
        clauses.push_back("(kMDItemDateAdded < " + t + " || kMDItemDateAdded != *) && (kMDItemLastUsedDate < " + t +
                          " || kMDItemLastUsedDate != *)");
      }
    } else if (fullDates || clauses.empty()) {
      clauses.push_back("(kMDItemFSContentChangeDate >= " + t + " || kMDItemDateAdded >= " + t +
                        " || kMDItemLastUsedDate >= " + t + ")");
    }
  }
  std::string query;
  for (std::size_t i = 0; i < clauses.size(); ++i) query += (i > 0 ? " && " : "") + clauses[i];
  return query;
}

}  // namespace ostrin::tools
