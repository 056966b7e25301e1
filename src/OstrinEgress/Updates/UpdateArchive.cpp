#include "OstrinEgress/Updates/UpdateArchive.hpp"

#include "Platform/Files/FileDescriptor.hpp"
#include "Platform/Files/FileOpening.hpp"

#include <charconv>
#include <cstddef>
#include <span>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrin::egress {

namespace {

constexpr std::string_view magic = "OSTRIN-UPDATE-ARCHIVE 1\n";
constexpr std::string_view ending = "end\n";

std::vector<std::string_view> pieces(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

template <class Number>
bool readNumber(std::string_view text, Number& out, int base = 10) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool isSafeArchivePath(std::string_view path) {
  if (path.empty() || path.size() > 4096 || path.front() == '/') return false;
  for (const std::string_view piece : pieces(path)) {
    if (piece.empty() || piece == "." || piece == ".." || piece.size() > 255) return false;
    for (const char c : piece) {
      if (c == '\0' || c == '\n') return false;
    }
  }
  return true;
}

std::optional<std::vector<ArchiveEntry>> readArchive(std::string_view bytes) {
  if (bytes.substr(0, magic.size()) != magic) return std::nullopt;
  std::size_t at = magic.size();
  std::vector<ArchiveEntry> entries;
  std::vector<std::string> folders;
  const auto declaredFolder = [&](std::string_view path) {
    for (const std::string& folder : folders) {
      if (folder == path) return true;
    }
    return false;
  };
  const auto declared = [&](std::string_view path) {
    for (const ArchiveEntry& entry : entries) {
      if (entry.path == path) return true;
    }
    return false;
  };
  while (true) {
    if (bytes.substr(at) == ending) return entries;
    const std::size_t lineEnd = bytes.find('\n', at);
    if (lineEnd == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(at, lineEnd - at);
    at = lineEnd + 1;
    // "<kind> <mode> <size> <path length>"
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
      const std::size_t space = line.find(' ', start);
      fields.push_back(line.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
      if (space == std::string_view::npos) break;
      start = space + 1;
    }
    if (fields.size() != 4 || fields[0].size() != 1 || fields[1].size() != 3) return std::nullopt;
    ArchiveEntry entry;
    if (fields[0] == "d") {
      entry.kind = ArchiveEntry::Kind::folder;
    } else if (fields[0] == "f") {
      entry.kind = ArchiveEntry::Kind::file;
    } else {
      return std::nullopt;
    }
    std::uint64_t size = 0;
    std::uint64_t pathLength = 0;
    if (!readNumber(fields[1], entry.mode, 8) || entry.mode > 0777 || !readNumber(fields[2], size) ||
        !readNumber(fields[3], pathLength)) {
      return std::nullopt;
    }
    if (entry.kind == ArchiveEntry::Kind::folder && size != 0) return std::nullopt;
    if (pathLength > bytes.size() - at) return std::nullopt;
    entry.path = std::string(bytes.substr(at, pathLength));
    at += pathLength;
    if (size > bytes.size() - at) return std::nullopt;
    entry.bytes = std::string(bytes.substr(at, size));
    at += size;
    if (!isSafeArchivePath(entry.path) || declared(entry.path)) return std::nullopt;
    const std::size_t slash = entry.path.rfind('/');
    if (slash != std::string::npos && !declaredFolder(std::string_view(entry.path).substr(0, slash))) {
      return std::nullopt;
    }
    if (entry.kind == ArchiveEntry::Kind::folder) folders.push_back(entry.path);
    entries.push_back(std::move(entry));
  }
}

bool unpackArchive(std::string_view bytes, const std::string& folder) {
  const auto entries = readArchive(bytes);
  if (!entries) return false;
  const platform::FileDescriptor root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root.isOpen()) return false;
  for (const ArchiveEntry& entry : *entries) {
    // Walk to the parent through folders this unpacking made, never a link.
    const auto path = pieces(entry.path);
    platform::FileDescriptor parent(::dup(root.get()));
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      const std::string name(path[i]);
      parent = platform::FileDescriptor(
          ::openat(parent.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (!parent.isOpen()) return false;
    }
    const std::string name(path.back());
    if (entry.kind == ArchiveEntry::Kind::folder) {
      if (::mkdirat(parent.get(), name.c_str(), entry.mode | 0700) != 0) return false;
      continue;
    }
    platform::FileDescriptor file(::openat(parent.get(), name.c_str(),
                                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, entry.mode));
    if (!file.isOpen()) return false;
    if (platform::writeAll(file, std::as_bytes(std::span(entry.bytes.data(), entry.bytes.size()))) != 0) return false;
    if (file.close() != 0) return false;
  }
  return true;
}

}  // namespace ostrin::egress
