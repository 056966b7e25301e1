#pragma once
// Visiting the items under a few folders level by level, within a number of
// entries and a deadline, without entering what a person would not search:
// hidden items, app libraries, packages, build and dependency folders, and
// folders whose contents are not on this computer. And the same rules as a
// test of one path that other means found under a folder.

#include "Platform/Files/ItemFacts.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin::tools {

struct FolderWalk {
  using Clock = std::chrono::steady_clock;

  // The most entries visited.
  std::int64_t entryLimit = 0;
  // After it the walk stops at its next check, which comes every 256 entries.
  Clock::time_point deadline = Clock::time_point::max();
  // A path neither visited nor entered (the holding folder).
  std::optional<std::string> excluded;

  // Folders visited but never entered.
  static const std::set<std::string, std::less<>>& skippedFolderNames();
  // Extensions (lower case) of folders whose insides are never answers.
  static const std::set<std::string, std::less<>>& packageExtensions();

  // Visits the entries of the roots, then of the folders one level down, and
  // so on, each folder's entries by name; visit answers whether to go on.
  // The entry's facts are those its folder listing read (none when they could
  // not be read). True when the walk ran to its end. unnamed, when given,
  // counts the entries met whose names are not valid text, which are neither
  // visited nor entered.
  bool walk(const std::vector<std::string>& roots, const std::function<bool(const platform::FolderItem&)>& visit,
            std::int64_t* unnamed = nullptr) const;

  // Whether a path found under root is to be left out: outside the root or
  // the root itself, hidden, or inside a skipped or package-like folder.
  static bool isSkipped(std::string_view path, std::string_view root);
};

}  // namespace ostrin::tools
