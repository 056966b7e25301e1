#pragma once
// The one place where a path that the model or a compiled request names
// becomes a path on disk that a file tool may touch. It reads the written
// forms (quotes, file: addresses, "~", absolute and relative paths), resolves
// the path without following the named item when it is a link, takes the
// name the disk holds when the typed one differs only in case, Unicode form
// or kind of space, keeps every act inside the allowed folders and out of the
// holding folder and the private places, finds an item by name when a
// relative path leads nowhere from the home folder, and words every refusal
// as sentences that tell the model what to do instead. Built from a run's
// Scope for each plan and each run; every operation may block on the disk.

#include "OstrinSpec/Tools/Scope.hpp"
#include "OstrinTools/Finding/FileSearch.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace ostrin {
class ToolFailure;
}

namespace ostrin::tools {

// An existing item the door accepted (PathDoor::Item).
struct PathDoorItem {
  // Every folder above it resolved; the item itself not followed.
  std::string path;
  // The item, or the target of a link, is a folder.
  bool isFolder = false;
  // A link whose target exists.
  bool isLink = false;

  bool operator==(const PathDoorItem&) const = default;
};

struct PathDoor {
  using Item = PathDoorItem;

  // What an existing item must be. A destination is a folder to move or copy
  // into; it differs from folder only in its refusal when it is missing.
  enum class Want { file, folder, item, destination };

  // Where a new item goes: an item that is already there, or the deepest
  // existing folder (links resolved) and the names still missing below it.
  struct Place {
    struct Existing {
      Item item;
      bool operator==(const Existing&) const = default;
    };
    struct Missing {
      std::string folder;
      std::vector<std::string> names;
      bool operator==(const Missing&) const = default;
    };
    std::variant<Existing, Missing> place;

    template <class Case>
    bool is() const {
      return std::holds_alternative<Case>(place);
    }
    template <class Case>
    const Case* as() const {
      return std::get_if<Case>(&place);
    }
    bool operator==(const Place&) const = default;
  };

  // A written path read into an absolute one.
  struct Reading {
    std::string path;
    // Written absolute, as "~" or from "~/"; false for a relative path.
    bool isAnchored = false;
    // The text after trimming and unquoting; a file: address's path.
    std::string given;
    bool operator==(const Reading&) const = default;
  };

  explicit PathDoor(const Scope& scope);

  std::string home;
  // In the scope's order; a root that is a link is held as its target.
  std::vector<std::string> roots;
  // Per root, its own name with its parent folders resolved, when the root
  // is a link; none otherwise.
  std::vector<std::optional<std::string>> rootLinks;
  std::vector<std::string> protectedPlaces;
  std::string holding;
  // Carried for the tools that trash items; the door does not read it.
  Scope::Trash trash;
  // Finds an item by name when a relative path leads nowhere.
  FileSearch search;

  // Throws ToolFailure.
  Item existingItem(std::string_view text, Want want) const;
  // Throws ToolFailure. A relative path is never searched for.
  Place newItemPath(std::string_view text) const;
  // Throws ToolFailure (refused) when the item is a protected folder, a root,
  // the home folder or the holding folder, or holds one of them. The verb is
  // a past participle: "renamed", "changed by undo".
  void refuseProtected(const Item& item, std::string_view verb) const;
  // Throws ToolFailure (invalid) for a name a new item may not have.
  static void checkName(std::string_view name);
  // Relative to the home folder; "the home folder" for itself; a root that
  // is a link under the link's own name.
  std::string shownPath(std::string_view path) const;
  // "Documents holds: a, b/ and c." for a folder inside the roots; empty
  // text when it cannot or may not be listed.
  std::string folderHint(const std::string& folder) const;
  // The allowed folders in words.
  std::string describeRoots() const;
  bool isInsideRoots(std::string_view path) const;

  static std::string joined(std::string_view folder, const std::vector<std::string>& names);
  // Lexical: no empty, "." or ".." component; "/" for nothing.
  static std::string standardized(std::string_view path);
  // The longest existing leading part resolved, links included; the rest as written.
  static std::string normalize(std::string_view path);
  // The path resolved, except that the item itself is not followed when it
  // is a link; its name takes the letter case the folder holds.
  static std::string resolvedPath(std::string_view path);
  // Equal to the folder or below it.
  static bool isInside(std::string_view path, std::string_view folder);

  // The steps whose order decides which refusal the model sees.
  Reading readPath(std::string_view text) const;
  struct Walked {
    std::string base;
    std::vector<std::string> missing;
    bool operator==(const Walked&) const = default;
  };
  Walked walk(const std::string& path) const;
  Item checkExisting(const std::string& path, Want want) const;
  std::optional<std::string> linkLeadingOutside(const std::string& path) const;
  ToolFailure notFound(const std::string& base, const std::vector<std::string>& missing, Want want,
                       bool isComplete) const;
  // The items under the roots whose last names fold to the given names and
  // fit the want, sorted; and whether the search was complete.
  std::pair<std::vector<std::string>, bool> searchByName(std::string_view given, Want want) const;
  // Inside a private place below the home folder (keys, mail, browser data),
  // unless it is a cloud folder reached inside the roots.
  bool isPrivatePlace(std::string_view path) const;
  static bool isPrivatePlaceIn(std::string_view path, const std::string& home, const std::vector<std::string>& roots);
  // Whether anything directly inside the folder, or further below, may be a
  // private place; when not, its items need no check of their own.
  static bool mayHoldPrivatePlacesIn(std::string_view folder, const std::string& home);
  // The path used in the examples of refusals.
  std::string examplePath() const;
};

}  // namespace ostrin::tools

template <>
struct std::hash<ostrin::tools::PathDoorItem> {
  std::size_t operator()(const ostrin::tools::PathDoorItem& value) const noexcept;
};
