#pragma once
// The guard against files whose contents are in the cloud and not on this
// computer, which reading would download without the network ledger showing
// it. The file tools hold one; the catalog hands every tool the same value.
// Readers and searches pass such files by; tools that act on named items
// refuse them, or a folder that holds one, with a sentence for the model.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ostrin::tools {

struct PathDoor;

struct CloudFiles {
  // The item at the path is such a file.
  std::function<bool(const std::string& path)> isPlaceholder;
  // The most items a tool looks through inside one folder for such files.
  std::int64_t walkLimit = 0;
  // The path lies where such files can occur.
  std::function<bool(const std::string& path)> mayHoldPlaceholders;

  // What a look for placeholders found.
  struct Found {
    enum class Kind { none, found, tooMany };
    Kind kind = Kind::none;
    // The first placeholder met, when found.
    std::string path;
  };

  // The on-disk checks with a walk limit of 20,000, the value every tool uses.
  static CloudFiles standard();
  static bool isPlaceholderOnDisk(const std::string& path);
  // The path holds a cloud folder's name, or the item is itself a placeholder.
  static bool mayHoldPlaceholdersOnDisk(const std::string& path);

  // The item, or for a folder that is not a link anything inside it to any
  // depth, hidden items included, within walkLimit items.
  Found findPlaceholder(const std::string& path, bool isFolder, bool isLink) const;
  // Throws ToolFailure (precondition) when findPlaceholder finds one or
  // gives up; the verb names the act ("Moving", "Zipping").
  void refusePlaceholders(const std::string& path, bool isFolder, bool isLink, const PathDoor& door,
                          std::string_view verb) const;
};

}  // namespace ostrin::tools
