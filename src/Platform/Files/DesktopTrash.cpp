#include "Platform/Files/DesktopTrash.hpp"

#include "Platform/Files/AnchoredFolders.hpp"
#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileOpening.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <vector>

namespace ostrin::platform {
namespace {

constexpr int mostCandidates = 100000;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string parentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos || slash == 0) return "/";
  return path.substr(0, slash);
}

std::string joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// A folder of ours: made when missing (0700), and never a link.
bool ensureOwnFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat facts {};
  return ::lstat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode) && facts.st_uid == ::geteuid();
}

bool ensureOwnFolders(const std::string& path) {
  std::string built;
  std::size_t start = 1;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    built += "/" + path.substr(start, end - start);
    start = end + 1;
    if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return ensureOwnFolder(path);
}

// The folder at the top of the mount that holds path: the last folder on the
// way up whose device is still the path's.
std::string mountTopOf(const std::string& path, dev_t device) {
  std::string top = path;
  while (top != "/") {
    const std::string up = parentOf(top);
    struct stat facts {};
    if (::lstat(up.c_str(), &facts) != 0 || facts.st_dev != device) break;
    top = up;
  }
  return top;
}

bool isMountTop(const std::string& folder) {
  if (folder == "/") return true;
  struct stat here {};
  struct stat up {};
  return ::lstat(folder.c_str(), &here) == 0 && S_ISDIR(here.st_mode) &&
         ::lstat(parentOf(folder).c_str(), &up) == 0 && here.st_dev != up.st_dev;
}

// The administrator's shared trash: a real folder (not a link) with the
// sticky bit, as the freedesktop trash rules demand before it may be used.
bool isSharedTrash(const std::string& folder) {
  struct stat facts {};
  return ::lstat(folder.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode) && (facts.st_mode & S_ISVTX) != 0;
}

bool isOwnRealFolder(const std::string& folder) {
  struct stat facts {};
  return ::lstat(folder.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode) && facts.st_uid == ::geteuid();
}

struct TrashPlace {
  std::string folder;
  // What the record's Path is relative to; empty for an absolute Path.
  std::string top;
};

std::optional<TrashPlace> trashFor(const std::string& home, const std::string& path, dev_t device) {
  if (ensureOwnFolders(home) && ensureOwnFolder(home + "/files") && ensureOwnFolder(home + "/info")) {
    struct stat facts {};
    if (::stat(home.c_str(), &facts) == 0 && facts.st_dev == device) return TrashPlace{home, ""};
  }
  const std::string top = mountTopOf(parentOf(path), device);
  const std::string uid = std::to_string(::geteuid());
  const std::string shared = joined(top, ".Trash");
  if (isSharedTrash(shared)) {
    const std::string own = shared + "/" + uid;
    if (ensureOwnFolder(own) && ensureOwnFolder(own + "/files") && ensureOwnFolder(own + "/info")) {
      return TrashPlace{own, top};
    }
  }
  const std::string own = joined(top, ".Trash-" + uid);
  if (ensureOwnFolder(own) && ensureOwnFolder(own + "/files") && ensureOwnFolder(own + "/info")) {
    return TrashPlace{own, top};
  }
  return std::nullopt;
}

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~' || c == '/';
}

}  // namespace

std::string trashInfoText(const std::string& recordedPath, std::chrono::system_clock::time_point when) {
  std::string encoded;
  for (const char c : recordedPath) {
    const auto byte = static_cast<unsigned char>(c);
    if (isUnreserved(byte)) {
      encoded += c;
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", byte);
      encoded += escape;
    }
  }
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  ::localtime_r(&seconds, &local);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
  return "[Trash Info]\nPath=" + encoded + "\nDeletionDate=" + date + "\n";
}

DesktopTrash::DesktopTrash(std::string homeTrash) : home_(std::move(homeTrash)) {}

std::string DesktopTrash::homeTrashFolder() {
  std::string data = environment("XDG_DATA_HOME");
  if (data.empty() || data.front() != '/') data = environment("HOME") + "/.local/share";
  return data + "/Trash";
}

DesktopTrash::Trashed DesktopTrash::trash(int folder, const std::string& name, const std::string& path,
                                          const std::function<std::string(int n)>& candidate,
                                          std::chrono::system_clock::time_point when) const {
  struct stat item {};
  if (::fstatat(folder, name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) return {"", errno};
  const auto place = trashFor(home_, path, item.st_dev);
  if (!place) return {"", EXDEV};
  const FileDescriptor files(::open((place->folder + "/files").c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  const FileDescriptor info(::open((place->folder + "/info").c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!files.isOpen() || !info.isOpen()) return {"", EACCES};
  struct stat trashFacts {};
  if (::fstat(files.get(), &trashFacts) != 0 || trashFacts.st_dev != item.st_dev) return {"", EXDEV};

  const std::string recorded =
      place->top.empty() ? path : (place->top == "/" ? path.substr(1) : path.substr(place->top.size() + 1));
  const std::string record = trashInfoText(recorded, when);
  for (int n = 1; n <= mostCandidates; ++n) {
    const std::string chosen = candidate(n);
    struct stat taken {};
    if (::fstatat(files.get(), chosen.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0) continue;
    const std::string recordName = chosen + ".trashinfo";
    FileDescriptor recordFile(::openat(info.get(), recordName.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!recordFile.isOpen()) {
      if (errno == EEXIST) continue;
      return {"", errno};
    }
    const auto bytes = std::as_bytes(std::span(record.data(), record.size()));
    int error = writeAll(recordFile, bytes);
    if (const int closed = recordFile.close(); error == 0) error = closed;
    if (error != 0) {
      ::unlinkat(info.get(), recordName.c_str(), 0);
      return {"", error};
    }
    error = ::renameat2(folder, name.c_str(), files.get(), chosen.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (error == 0) return {place->folder + "/files/" + chosen, 0};
    ::unlinkat(info.get(), recordName.c_str(), 0);
    if (error != EEXIST) return {"", error};
  }
  return {"", EEXIST};
}

std::optional<std::string> DesktopTrash::filesFolderHolding(const std::string& path) const {
  const std::string homeFiles = home_ + "/files";
  if (liesWithin(path, homeFiles) && path != homeFiles) return homeFiles;
  const std::string uid = std::to_string(::geteuid());
  // Try each ".Trash-<uid>/files" and ".Trash/<uid>/files" on the way down.
  for (std::size_t at = path.find('/'); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string top = at == 0 ? "/" : path.substr(0, at);
    for (const std::string& trash : {joined(top, ".Trash-" + uid), joined(top, ".Trash") + "/" + uid}) {
      const std::string files = trash + "/files";
      if (!liesWithin(path, files) || path == files) continue;
      if (!isMountTop(top) || !isOwnRealFolder(trash) || !isOwnRealFolder(files)) continue;
      if (trash != joined(top, ".Trash-" + uid) && !isSharedTrash(joined(top, ".Trash"))) continue;
      return files;
    }
  }
  return std::nullopt;
}

void DesktopTrash::forget(const std::string& trashedPath) const {
  const auto files = filesFolderHolding(trashedPath);
  if (!files) return;
  const std::string rest = trashedPath.substr(files->size() + 1);
  if (rest.find('/') != std::string::npos) return;
  const std::string info = files->substr(0, files->size() - std::string("files").size()) + "info/" + rest + ".trashinfo";
  struct stat facts {};
  if (::lstat(info.c_str(), &facts) == 0 && S_ISREG(facts.st_mode)) ::unlink(info.c_str());
}

}  // namespace ostrin::platform
