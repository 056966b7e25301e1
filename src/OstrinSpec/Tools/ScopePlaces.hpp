#pragma once
// The door every file tool passes: it turns a path written by the person or
// the model into a real path inside the allowed folders, or refuses it with a
// sentence the model can act on; and it places, names and writes new files
// without ever replacing an item that exists. Built from a run's Scope when a
// tool needs it. Every operation makes blocking file-system calls.
//
// Paths are texts. A normalized path starts with "/" and has no empty, "." or
// ".." component and no trailing "/". A standardized path is a normalized path
// whose longest existing leading part has its symbolic links resolved. Paths
// compare exactly, byte for byte, as the file system tells names apart: two
// names that differ only in Unicode composition are two different items here.

#include "OstrinSpec/Tools/Scope.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ostrin {

struct ScopePlaces {
  // The deepest existing leading part of a path and the components after it
  // that were not found.
  struct ExistingPrefix {
    std::string existing;
    std::vector<std::string> missing;
    bool operator==(const ExistingPrefix&) const = default;
  };

  // The scope's home folder, allowed folders and holding folder, standardized.
  explicit ScopePlaces(const Scope& scope);

  std::string home;
  std::vector<std::string> roots;
  std::string holding;

  // A written path as a normalized absolute path, not yet judged against the
  // places: unquoted, "~" and "file:" addresses read, relative paths taken
  // inside the home folder. Throws ToolFailure (invalid).
  std::string plainPath(std::string_view text) const;
  // The real path of an existing item inside the allowed places, links
  // resolved and judged both where they lie and where they lead. Throws
  // ToolFailure.
  std::string existingPath(std::string_view text) const;
  // The real path of an ordinary file of at most maximumBytes whose contents
  // are on this computer. Throws ToolFailure.
  std::string existingFile(std::string_view text, std::int64_t maximumBytes) const;
  // The real path of an existing folder. Throws ToolFailure.
  std::string existingFolder(std::string_view text) const;
  // Walks a normalized path from "/", matching a missing name loosely (case,
  // accents, width and spacing ignored) against the entries of folders in the
  // home folder. Throws ToolFailure (permission) when a folder on the way
  // cannot be looked into.
  ExistingPrefix existingPrefix(const std::string& path) const;
  // Within one of the roots and not within the holding folder.
  bool contains(std::string_view path) const;
  // Throws ToolFailure (refused) unless the path may be used: not in the
  // holding folder, not in a private place, inside the allowed places.
  // Messages name `named`.
  void checkAllowed(const std::string& path, const std::string& named) const;
  // The path as the person reads it: relative to the home folder, or "the
  // home folder" itself.
  std::string shownPath(std::string_view path) const;
  // The allowed folders in words ("Desktop, Documents and Downloads").
  std::string describe() const;
  // An example path for messages.
  std::string examplePath() const;
  // A sentence naming what an allowed folder holds (hidden names left out);
  // empty for a folder that may not be used or cannot be listed.
  std::string listing(const std::string& folder) const;

  // The path of a file that does not exist yet, in an existing allowed
  // folder, with a good name and one of the given extensions (lowercase,
  // without the dot); a name without extension gets the default one. A name
  // that differs from an existing one only in letter case counts as taken.
  // Throws ToolFailure.
  std::string newFilePath(std::string_view text, const std::set<std::string>& kinds,
                          const std::optional<std::string>& defaultExtension) const;

  // The lexical normal form; never touches the disk.
  static std::string normalized(std::string_view path);
  static std::string standardized(std::string_view path);
  // The non-empty components between slashes.
  static std::vector<std::string> componentsOf(std::string_view path);
  // Everything before the last slash; "/" for a name at the root or without
  // a slash.
  static std::string parentOf(std::string_view path);
  // The name of the item a path names: everything after the last slash,
  // trailing slashes ignored ("/a/b/" is "b"); "/" for the root, "" for "".
  static std::string lastComponentOf(std::string_view path);
  // Every link resolved (realpath); none when that fails.
  static std::optional<std::string> resolvedPath(const std::string& path);
  // Equal to the folder or below it.
  static bool isWithin(std::string_view path, std::string_view folder);
  // The item, links followed, is a folder.
  static bool isFolder(const std::string& path);
  // The item exists and its contents are not on this computer.
  static bool isCloudOnly(const std::string& path);
  // Throws ToolFailure (invalid) for a name that is empty, "." or "..", holds
  // "/" or ":", starts with a dot, is longer than 255 bytes or holds
  // characters that cannot be shown.
  static void checkName(std::string_view name);
  // Creates the file and writes the bytes; an item already at the path, even
  // a dangling link, is never opened. A failed write leaves no file behind.
  // Throws ToolFailure.
  static void writeNewFile(const std::string& path, std::span<const std::byte> bytes);
  // The folder's first entry whose name equals the name ignoring letter case.
  static std::optional<std::string> entryNamed(std::string_view name, const std::string& folder);
  static std::string joined(std::string_view folder, std::string_view name);

  bool operator==(const ScopePlaces&) const = default;
};

// The text holds the scalar U+0000.
bool containsNul(std::string_view text);

}  // namespace ostrin
