#pragma once
// The desktop's trash as the freedesktop.org Trash specification lays it out,
// written here so that the tools learn where each item went and undo can
// bring it back. Items of the home folder's disk go to the home trash
// ($XDG_DATA_HOME/Trash); items of another mount go to that mount's trash
// ($topdir/.Trash/$uid when the administrator made a sticky .Trash there,
// else $topdir/.Trash-$uid), never copied between disks. Each item's record
// in info/ is created exclusively before the item is renamed into files/
// without replacing anything, so two programs trashing at once never take
// the same name.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace ostrin::platform {

class DesktopTrash {
 public:
  // The home trash folder; tests give one of their own.
  explicit DesktopTrash(std::string homeTrash);

  // $XDG_DATA_HOME/Trash, or ~/.local/share/Trash when that is not set.
  static std::string homeTrashFolder();

  struct Trashed {
    // Where the item lies now, in files/ of a trash.
    std::string path;
    // 0, or the error number (EXDEV when its mount has no usable trash).
    int error = 0;
  };

  // Moves the entry `name` of the open folder `folder` (the item at `path`,
  // an absolute path) into the trash of its mount. Its name there is the
  // first that `candidate` gives for n = 1, 2, 3… that is free both as an
  // item and as a record.
  Trashed trash(int folder, const std::string& name, const std::string& path,
                const std::function<std::string(int n)>& candidate,
                std::chrono::system_clock::time_point when) const;

  // The files/ folder of a real trash (the home trash, or a trash at the top
  // of a mount that passes the freedesktop trash checks) that path lies
  // strictly inside; none otherwise.
  std::optional<std::string> filesFolderHolding(const std::string& path) const;

  // Removes the record of the item that lay at trashedPath, once it has been
  // put back; anything else is left alone.
  void forget(const std::string& trashedPath) const;

  const std::string& homeTrash() const { return home_; }

 private:
  std::string home_;
};

// The record of a trashed item: the original path (absolute for the home
// trash, relative to the mount's top otherwise) percent-encoded, and the
// local time of deletion.
std::string trashInfoText(const std::string& recordedPath, std::chrono::system_clock::time_point when);

}  // namespace ostrin::platform
