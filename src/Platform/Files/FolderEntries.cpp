#include "Platform/Files/FolderEntries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

namespace ostrin::platform {

namespace {

std::optional<std::vector<std::string>> entriesOf(DIR* opened) {
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opened, &::closedir);
  if (!directory) return std::nullopt;
  std::vector<std::string> names;
  while (true) {
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      if (errno != 0) return std::nullopt;
      break;
    }
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    names.emplace_back(name);
  }
  return names;
}

}  // namespace

std::optional<std::vector<std::string>> folderEntries(const std::string& folder) {
  return entriesOf(::opendir(folder.c_str()));
}

std::optional<std::vector<std::string>> folderEntriesAt(int folder, const std::string& name) {
  const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (name == "." ? 0 : O_NOFOLLOW);
  const int descriptor = ::openat(folder, name.c_str(), flags);
  if (descriptor < 0) return std::nullopt;
  DIR* directory = ::fdopendir(descriptor);
  if (directory == nullptr) {
    ::close(descriptor);
    return std::nullopt;
  }
  return entriesOf(directory);
}

}  // namespace ostrin::platform
