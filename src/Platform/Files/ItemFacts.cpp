#include "Platform/Files/ItemFacts.hpp"

#include "Platform/Files/FileOpening.hpp"
#include "Platform/Documents/TextDecoding.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

namespace ostrin::platform {
namespace {

using Clock = std::chrono::system_clock;

std::string joinedPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

std::string_view lastComponent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos || path.size() == 1) return path;
  return path.substr(slash + 1);
}

// An item named relative to an open folder (AT_FDCWD and a whole path for
// an item on its own), with its whole path for the calls that take nothing
// else.
struct ItemAt {
  int folder;
  const std::string& name;
  const std::string& path;
};

// Linux 6.13 reads extended attributes relative to an open folder, as statx
// reads the rest, which spares the kernel walking the item's whole path again
// for each attribute. Older kernels refuse the calls, and the path is used.
#if defined(__x86_64__) || defined(__aarch64__)
constexpr long getAttributeAtCall = 464;
constexpr long listAttributesAtCall = 465;
struct AttributeArguments {
  std::uint64_t value;
  std::uint32_t size;
  std::uint32_t flags;
};
std::atomic<bool> attributeAtCallsWork{true};

// The at-call's answer, or none when this kernel does not have it.
template <typename Call>
std::optional<ssize_t> atCall(Call&& call) {
  if (!attributeAtCallsWork.load(std::memory_order_relaxed)) return std::nullopt;
  long length = 0;
  do {
    length = call();
  } while (length < 0 && errno == EINTR);
  if (length >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<ssize_t>(length);
  // A kernel without the call, or a sandbox that forbids it.
  if (errno == ENOSYS) attributeAtCallsWork.store(false, std::memory_order_relaxed);
  return std::nullopt;
}
#endif

ssize_t listAttributes(const ItemAt& item, char* names, std::size_t size) {
#if defined(__x86_64__) || defined(__aarch64__)
  if (const auto length = atCall([&] {
        return ::syscall(listAttributesAtCall, item.folder, item.name.c_str(), AT_SYMLINK_NOFOLLOW, names, size);
      })) {
    return *length;
  }
#endif
  return ::llistxattr(item.path.c_str(), names, size);
}

ssize_t getAttribute(const ItemAt& item, const std::string& attribute, void* value, std::size_t size) {
#if defined(__x86_64__) || defined(__aarch64__)
  AttributeArguments arguments{reinterpret_cast<std::uintptr_t>(value), static_cast<std::uint32_t>(size), 0};
  if (const auto length = atCall([&] {
        return ::syscall(getAttributeAtCall, item.folder, item.name.c_str(), AT_SYMLINK_NOFOLLOW, attribute.c_str(),
                         &arguments, sizeof arguments);
      })) {
    return *length;
  }
#endif
  return ::lgetxattr(item.path.c_str(), attribute.c_str(), value, size);
}

// The attribute names the item carries; empty when it has none or they
// cannot be read.
std::string attributeNames(const ItemAt& item) {
  std::string names(512, '\0');
  while (true) {
    const ssize_t length = listAttributes(item, names.data(), names.size());
    if (length >= 0) {
      names.resize(static_cast<std::size_t>(length));
      return names;
    }
    if (errno != ERANGE) return {};
    const ssize_t needed = listAttributes(item, nullptr, 0);
    if (needed <= 0 || static_cast<std::size_t>(needed) > (1u << 20)) return {};
    names.assign(static_cast<std::size_t>(needed), '\0');
  }
}

bool holdsName(std::string_view names, std::string_view wanted) {
  std::size_t start = 0;
  while (start < names.size()) {
    const std::size_t end = std::min(names.find('\0', start), names.size());
    if (names.substr(start, end - start) == wanted) return true;
    start = end + 1;
  }
  return false;
}

std::optional<Clock::time_point> dateAttribute(const ItemAt& item, std::string_view name) {
  std::array<unsigned char, 16> value{};
  const ssize_t length = getAttribute(item, std::string(name), value.data(), value.size());
  if (length != static_cast<ssize_t>(value.size())) return std::nullopt;
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  std::memcpy(&seconds, value.data(), sizeof seconds);
  std::memcpy(&nanoseconds, value.data() + sizeof seconds, sizeof nanoseconds);
  if (seconds <= 0) return std::nullopt;
  // Far beyond any real date: the value is damaged, and adding it would overflow.
  if (seconds > (std::int64_t{1} << 40) || nanoseconds < -1'000'000'000'000 || nanoseconds > 1'000'000'000'000)
    return std::nullopt;
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(seconds) +
                                                                       std::chrono::nanoseconds(nanoseconds)));
}

// A file without an ending is a program when it starts like one: an ELF
// image or a "#!" script. Read only for files someone may run.
bool startsLikeAProgram(int folder, const std::string& name) {
  const Opened opened = openRegularFileToRead(folder, name);
  if (opened.error != 0) return false;
  std::array<char, 4> head{};
  ssize_t length = 0;
  do {
    length = ::read(opened.descriptor.get(), head.data(), head.size());
  } while (length < 0 && errno == EINTR);
  if (length >= 4 && std::memcmp(head.data(), "\x7f" "ELF", 4) == 0) return true;
  return length >= 2 && head[0] == '#' && head[1] == '!';
}

std::optional<ItemFacts> factsAt(int folder, const std::string& nameInFolder, std::string path, std::string name) {
  if (!isValidUTF8(name)) return std::nullopt;
  struct statx info {};
  int result = 0;
  do {
    result = ::statx(folder, nameInFolder.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                     STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_MTIME, &info);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return std::nullopt;

  ItemFacts facts;
  facts.path = std::move(path);
  facts.name = std::move(name);
  const auto type = info.stx_mode & S_IFMT;
  facts.isDirectory = type == S_IFDIR;
  facts.isSymbolicLink = type == S_IFLNK;
  if (info.stx_mask & STATX_MTIME) {
    facts.changed = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds(info.stx_mtime.tv_sec) + std::chrono::nanoseconds(info.stx_mtime.tv_nsec)));
  }
  const std::string_view extension = filenameExtension(facts.name);
  if (facts.isDirectory) {
    const auto declared = extension.empty() ? std::nullopt : ContentType::forFilenameExtension(extension);
    facts.isPackage = declared && !declared->isDynamic() && declared->conforms(ContentType::package());
    facts.contentType = facts.isPackage ? *declared : ContentType::folder();
  } else if (facts.isSymbolicLink) {
    facts.contentType = ContentType::symbolicLink();
  } else if (type == S_IFREG) {
    facts.size = static_cast<std::int64_t>(info.stx_size);
    if (!extension.empty()) {
      facts.contentType = ContentType::forFilenameExtension(extension);
    } else if ((info.stx_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0 && startsLikeAProgram(folder, nameInFolder)) {
      facts.contentType = ContentType::unixExecutable();
    } else {
      facts.contentType = ContentType::data();
    }
  }

  const ItemAt item{folder, nameInFolder, facts.path};
  const std::string names = attributeNames(item);
  if (!names.empty()) {
    if (holdsName(names, lastUsedDateAttribute)) facts.opened = dateAttribute(item, lastUsedDateAttribute);
    if (holdsName(names, dateAddedAttribute)) facts.added = dateAttribute(item, dateAddedAttribute);
    if (holdsName(names, screenCaptureAttribute)) {
      facts.hasScreenCaptureMark = getAttribute(item, std::string(screenCaptureAttribute), nullptr, 0) > 0;
    }
  }
  return facts;
}

}  // namespace

std::string_view filenameExtension(std::string_view name) {
  const auto dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

std::optional<ItemFacts> itemFacts(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return factsAt(AT_FDCWD, path, path, std::string(lastComponent(path)));
}

std::optional<std::vector<FolderItem>> folderItems(const std::string& folder, bool includeHidden,
                                                   std::int64_t* unnamed) {
  int descriptor = -1;
  do {
    descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return std::nullopt;
  DIR* opened = ::fdopendir(descriptor);
  if (opened == nullptr) {
    ::close(descriptor);
    return std::nullopt;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> directory(opened, &::closedir);
  std::vector<FolderItem> items;
  while (true) {
    errno = 0;
    const dirent* entry = ::readdir(directory.get());
    if (entry == nullptr) {
      if (errno != 0) return std::nullopt;
      break;
    }
    const std::string name(entry->d_name);
    if (name == "." || name == "..") continue;
    if (!includeHidden && name.front() == '.') continue;
    if (!isValidUTF8(name)) {
      if (unnamed != nullptr) ++*unnamed;
      continue;
    }
    std::string path = joinedPath(folder, name);
    auto facts = factsAt(::dirfd(directory.get()), name, path, name);
    items.push_back({std::move(path), name, std::move(facts)});
  }
  return items;
}

}  // namespace ostrin::platform
